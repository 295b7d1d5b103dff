#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "pelmolibs/SafeBool.h"
#include "pelmolibs/SafeInt.h"
#include "pelmolibs/SafeLong.h"
#include "pelmolibs/SerializationExtensions.h"

using namespace Pelmo::PelmoLibs;
using Json = nlohmann::ordered_json;

namespace {

template <typename S>
S Reread(const S& value) {
    return SerializationExtensions::Deserialize<S>(SerializationExtensions::Serialize(value));
}

template <typename S>
S FromJson(const Json& j) {
    return SerializationHelper<S>::Deserialize(j.dump(), false);
}

TEST(SafeValue, StoredWrappersReadBackAsTheSameValue) {
    for (std::int32_t v : {0, 1, -1, 250, INT_MIN, INT_MAX}) EXPECT_EQ(Reread(SafeInt(v)).Value(), v);
    for (std::int64_t v : {std::int64_t{0}, INT64_MIN, INT64_MAX, std::int64_t{1} << 40})
        EXPECT_EQ(Reread(SafeLong(v)).Value(), v);
    EXPECT_TRUE(Reread(SafeBool(true)).Value());
    EXPECT_FALSE(Reread(SafeBool(false)).Value());
}

TEST(SafeValue, CountsLikeAPlainInteger) {
    SafeInt count;
    EXPECT_EQ(count, 0);
    ++count;
    count += 10;
    count -= 2;
    EXPECT_EQ(count, 9);
    EXPECT_TRUE(count > 8);
    SafeInt top = INT_MAX;
    ++top;  // wraps instead of overflowing
    EXPECT_EQ(top, INT_MIN);
}

TEST(SafeValue, EditedMembersReadAsZero) {
    const Json good = SafeInt(77);
    ASSERT_EQ(FromJson<SafeInt>(good).Value(), 77);
    for (const char* member : {"masked", "mask", "check"}) {
        Json edited = good;
        edited[member] = edited[member].get<std::uint64_t>() ^ 1;
        EXPECT_EQ(FromJson<SafeInt>(edited).Value(), 0) << member;
        EXPECT_FALSE(FromJson<SafeInt>(edited).IsValid()) << member;
        Json missing = good;
        missing.erase(member);
        EXPECT_EQ(FromJson<SafeInt>(missing).Value(), 0) << member;
    }
    EXPECT_EQ(FromJson<SafeInt>(Json::object()).Value(), 0);
    Json flag = SafeBool(true);
    flag["check"] = 0;
    EXPECT_FALSE(FromJson<SafeBool>(flag).Value());
}

TEST(SafeValue, AValueOutsideTheTypesRangeFailsItsCheck) {
    // A well-formed wrapper of another width does not pass for this one.
    EXPECT_EQ(FromJson<SafeInt>(Json(SafeLong(std::int64_t{1} << 40))).Value(), 0);
    EXPECT_FALSE(FromJson<SafeBool>(Json(SafeInt(2))).Value());
    EXPECT_EQ(FromJson<SafeInt>(Json(SafeLong(-5))).Value(), -5);
}

TEST(SafeValue, JsonThatIsNoWrapperThrows) {
    EXPECT_THROW(FromJson<SafeInt>(Json(5)), nlohmann::json::exception);
    EXPECT_THROW(FromJson<SafeInt>(Json{{"masked", "x"}}), nlohmann::json::exception);
}

}  // namespace
