// The quick reader of plain bodies must never disagree with the full JSON
// parser: whatever it reads, the parser reads the same way; whatever it is
// unsure of, it leaves to the parser.
#include "server/src/FlatJsonObject.h"
#include "server/src/JsonBody.h"
#include "server/src/RpcHandlers.h"

#include <gtest/gtest.h>

namespace server::test {
namespace {

TEST(FlatJsonObject, ReadsOnlyWhatTheFullParserReadsTheSameWay) {
    struct Case {
        const char* body;
        bool plain;
    };
    const Case cases[] = {
        {R"({"a":1,"b":"x"})", true},
        {" {\r\n\t\"a\" : -12 , \"b\" : \"\" }\n", true},
        {"{}", true},
        {R"({"a":-0})", true},
        {R"({"a":123456789012345678})", true},
        {R"({"a":1234567890123456789})", false},  // past 18 digits
        {R"({"a":01})", false},                   // malformed: the parser refuses
        {R"({"a":1.0})", false},
        {R"({"a":1e2})", false},
        {R"({"a":true})", false},
        {R"({"a":null})", false},
        {R"({"a":{"b":1}})", false},
        {R"({"a":[1]})", false},
        {R"({"a":"x\"y"})", false},
        {R"({"a":"\u0041"})", false},
        {"{\"a\":\"\xC3\xA9\"}", false},  // UTF-8 is checked by the parser
        {"{\"a\":\"\xC3\"}", false},
        {"{\"a\":\"x\ty\"}", false},  // a raw control character
        {R"({"a":1,"a":2})", false},  // the parser refuses repeated keys
        {R"({"a":1,})", false},
        {R"({"a":1} x)", false},
        {R"({"a" 1})", false},
        {R"({"a":1)", false},
        {R"([1])", false},
        {R"("a")", false},
        {"", false},
    };
    std::vector<FlatJsonObject::Member> members;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        ASSERT_EQ(FlatJsonObject::Read(c.body, members), c.plain);
        if (!c.plain) continue;
        auto full = JsonBody::ParseObject(c.body);
        ASSERT_TRUE(full);
        ASSERT_EQ(full->size(), members.size());
        for (const auto& m : members) {
            std::string key(m.key);
            if (m.isText) EXPECT_EQ(JsonBody::String(*full, key.c_str()), std::string(m.text));
            else EXPECT_EQ(JsonBody::Integer(*full, key.c_str()), m.integer);
        }
    }
}

// A score payload reads the same, and fails with the same message, whichever
// reader takes it.
TEST(FlatJsonObject, ScorePayloadsGiveTheSameAnswerThroughEitherReader) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"lifetimeScore":5,"periodicScore":1,"displayName":"Ada","avatarIndex":2,"regionSuffix":"en"})", ""},
        {R"({"lifetimeScore":5,"periodicScore":1,"displayName":"Ad\u0061","avatarIndex":2,"regionSuffix":"en"})", ""},
        {R"({"lifetimeScore":"5","periodicScore":1,"displayName":"Ada","avatarIndex":2,"regionSuffix":"en"})",
         "lifetimeScore must be an integer from 0 to 10000000"},
        {R"({"lifetimeScore":5.5,"periodicScore":1,"displayName":"Ada","avatarIndex":2,"regionSuffix":"en"})",
         "lifetimeScore must be an integer from 0 to 10000000"},
        {R"({"lifetimeScore":5,"periodicScore":3,"displayName":"Ada","avatarIndex":2,"regionSuffix":"en"})",
         "periodicScore must be an integer from 0 to 2"},
        {R"({"lifetimeScore":5,"periodicScore":1,"displayName":7,"avatarIndex":2,"regionSuffix":"en"})",
         "displayName must be a text of at most 64 characters"},
        {R"({"lifetimeScore":5,"periodicScore":1,"displayName":"Ada","avatarIndex":-1,"regionSuffix":"en"})",
         "avatarIndex must be a non-negative integer"},
        {R"({"lifetimeScore":5,"periodicScore":1,"displayName":"Ada","avatarIndex":2,"regionSuffix":"xx"})",
         "regionSuffix must be one of en, tr, es, de, fr, it, pt"},
        {R"({"lifetimeScore":5,"lifetimeScore":6,"periodicScore":1,"displayName":"Ada","avatarIndex":2,"regionSuffix":"en"})",
         "payload must be a JSON object"},
    };
    for (const auto& [body, expected] : cases) {
        SCOPED_TRACE(body);
        std::string error;
        auto submission = RpcHandlers::ParseScorePayload(body, error);
        EXPECT_EQ(error, expected);
        ASSERT_EQ(submission.has_value(), error.empty());
        if (submission) {
            EXPECT_EQ(submission->lifetimeScore, 5);
            EXPECT_EQ(submission->displayName, "Ada");
            EXPECT_EQ(submission->regionSuffix, "en");
        }
    }
}

}  // namespace
}  // namespace server::test
