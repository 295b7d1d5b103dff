// A challenge word's whole road on the real backend server: cipher, short
// link made by the server, the short link opened and followed to the long
// link, the query read back and deciphered, in all seven languages.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "BackendServerProcess.h"
#include "online/DynamicLinksService.h"
#include "online/EncryptionHelper.h"
#include "platform/Settings.h"
#include "platform/Utf.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/services/HttpDeepLinkService.h"
#include "platform/services/LinkInbox.h"

namespace {

using Scripts::Service::DynamicLinksService;
using Scripts::Util::EncryptionHelper;

TEST(ChallengeRoundTripTest, EveryLanguagesWordComesBackThroughTheServer) {
    testing_support::BackendServerProcess server;
    ASSERT_TRUE(server.Start()) << server.error;
    platform::LinkInbox::Take();
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port);
    platform::CurlHttpClient http;
    platform::HttpDeepLinkService links(http, {"http", "127.0.0.1", server.port, server.kServerKey});
    std::vector<std::string> received;
    links.SetLinkReceivedHandler([&received](const std::string& url) { received.push_back(url); });
    auto pollUntil = [&links](const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            links.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    };

    struct Case { const char* language; const char* word; };
    const Case cases[] = {{"tr", "ÇĞIİÖ"}, {"tr", "ŞÜKÜR"}, {"de", "ÄÖÜSS"}, {"es", "NIÑOS"},
                          {"en", "CRANE"}, {"fr", "ARBRE"}, {"it", "PIZZA"}, {"pt", "LIVRO"}};
    for (const auto& c : cases) {
        const auto word = platform::Utf::ToUtf16(c.word);
        const std::string longLink =
            base + "/askfriend?veilword=" + EncryptionHelper::Encrypt(word) + "&languageWord=" + c.language;
        std::optional<platform::ShortLinkResult> made;
        links.CreateShortLink({longLink, {{"androidPackageName", "com.pelmostudio.wordveil"}}, true},
                              [&made](const platform::ShortLinkResult& r) { made = r; });
        ASSERT_TRUE(pollUntil([&made] { return made.has_value(); })) << c.word;
        ASSERT_EQ(made->status, platform::ShortLinkResult::Status::Success) << made->error;
        ASSERT_EQ(made->url.rfind(base + "/l/", 0), 0u) << made->url;
        EXPECT_GE(made->url.size() - (base.size() + 3), 17u) << "an unguessable code";

        received.clear();
        ASSERT_TRUE(platform::LinkInbox::Push(made->url));
        ASSERT_TRUE(pollUntil([&received] { return !received.empty(); })) << c.word;
        EXPECT_EQ(received[0], longLink);
        const auto query = DynamicLinksService::ParseQueryString2(received[0].substr(received[0].find('?') + 1));
        ASSERT_TRUE(query);
        EXPECT_EQ(query->at("languageWord"), c.language);
        EXPECT_EQ(EncryptionHelper::Decrypt(query->at("veilword")), word) << c.word;
    }

    // A code the server does not know is reported as an unknown link, not delivered.
    std::vector<std::pair<std::string, platform::DeepLinkService::LinkFailure>> failed;
    links.SetLinkFailedHandler([&failed](const std::string& url, platform::DeepLinkService::LinkFailure why) {
        failed.emplace_back(url, why);
    });
    received.clear();
    ASSERT_TRUE(platform::LinkInbox::Push(base + "/l/NoSuchCode12345678"));
    ASSERT_TRUE(pollUntil([&failed] { return !failed.empty(); }));
    EXPECT_EQ(failed[0].first, base + "/l/NoSuchCode12345678");
    EXPECT_EQ(failed[0].second, platform::DeepLinkService::LinkFailure::Unknown);
    EXPECT_TRUE(received.empty());
}

}  // namespace
