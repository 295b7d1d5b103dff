#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakeDevice.h"
#include "FakeHttpClient.h"
#include "TestGame.h"
#include "online/ConsentTexts.h"
#include "online/GDPRController.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using Scripts::Service::ConsentTexts;
using Scripts::Service::GDPRController;
using testing_support::TestGame;

GDPRController& C() { return *GDPRController::instance; }

// Runs the check against a geolocation that answers `status` and `body`.
void CheckWith(TestGame& game, int status, const std::string& body) {
    auto http = std::make_shared<platform::FakeHttpClient>();
    http->SetHandler([status, body](const platform::HttpRequest& request) {
        platform::HttpResponse r;
        r.status = status;
        r.body = body;
        EXPECT_EQ(request.url, GDPRController::instance->geoUrl);
        EXPECT_FALSE(request.headers.empty()) << "the geolocation is asked with the server key";
        return r;
    });
    C().http = http;
    C().geoUrl = "http://127.0.0.1:1/v1/geo";
    C().serverKey = "key";
    auto routine = C().StartRoutine(C().CheckGdpr());
    (void)routine;
    game.Advance(0.2f);
}

TEST(Consent, TheConsentAreaSeesThePanelAndOthersAreMarkedDone) {
    struct Case {
        const char* answer;
        bool shows;
    };
    for (const Case c : {Case{R"({"country":"TR","region":"Istanbul"})", true}, Case{R"({"country":"CH"})", true},
                         Case{R"({"country":"NO"})", true}, Case{R"({"country":"GB"})", true},
                         Case{R"({"country":"US","region":"California"})", true},
                         Case{R"({"country":"US","region":"Texas"})", false}, Case{R"({"country":"JP"})", false}}) {
        TestGame game;
        CheckWith(game, 200, c.answer);
        EXPECT_EQ(C().Showing(), c.shows) << c.answer;
        EXPECT_EQ(GDPRController::Decided(), !c.shows) << c.answer;
        EXPECT_EQ(game.scene().time().timeScale(), c.shows ? 0.0f : 1.0f) << c.answer;
    }
}

TEST(Consent, AcceptingResumesTimeStoresTheDecisionAndSendsTheEvent) {
    TestGame game;
    CheckWith(game, 200, R"({"country":"DE","region":"Berlin"})");
    ASSERT_TRUE(C().Showing());
    game.Advance(1.0f);
    C().acceptButton->Click();
    EXPECT_FALSE(C().Showing());
    EXPECT_EQ(game.scene().time().timeScale(), 1.0f);
    EXPECT_EQ(game.store().GetInt(GDPRController::kDecidedKey, 0), 1);
    const auto& events = game.services().analytics->events;
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) { return e.name == "ce_allow_consent"; }));
}

TEST(Consent, NoAnswerLeavesTheDecisionToTheNextLaunch) {
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
             {503, R"({"error":{"code":"unknown"}})"}, {200, "not json"}, {200, R"({"region":"Bavaria"})"}}) {
        TestGame game;
        CheckWith(game, status, body);
        EXPECT_FALSE(C().Showing()) << body;
        EXPECT_FALSE(GDPRController::Decided()) << body;
    }
}

TEST(Consent, TextsFollowTheSystemLanguageNotTheGamesLanguage) {
    EXPECT_EQ(ConsentTexts::For("fr").header, "Bienvenue\u00A0!");
    EXPECT_EQ(ConsentTexts::For("ru").button, "ПРИНЯТЬ И ПРОДОЛЖИТЬ");
    EXPECT_EQ(ConsentTexts::For("vi").tail, " của chúng tôi.");
    EXPECT_EQ(ConsentTexts::For("tr").termsLabel, "Kullanım Şartlarımızı");
    EXPECT_EQ(ConsentTexts::For("ja").header, "Welcome!");
    EXPECT_EQ(ConsentTexts::For("de").Description("T", "P"),
              "Indem du auf „Akzeptieren und fortfahren“ tippst, bestätigst du, dass du unsere "
              "<link=\"T\"><color=#5FBB46>Nutzungsbedingungen</color></link> und "
              "<link=\"P\"><color=#5FBB46>Datenschutzerklärung</color></link> akzeptierst.");

    TestGame game;  // English game, French device
    auto device = std::make_shared<platform::FakeDevice>();
    device->systemLanguage = "fr";
    platform::Device::SetCurrent(device);
    CheckWith(game, 200, R"({"country":"FR"})");
    EXPECT_EQ(C().textHeader->text, "Bienvenue\u00A0!");
    EXPECT_EQ(C().textAcceptButton->text, "ACCEPTER ET CONTINUER");
    platform::Device::SetCurrent(nullptr);
}

TEST(Consent, ADecidedInstallIsNeverAskedAgain) {
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    store->SetInt(GDPRController::kDecidedKey, 1);
    TestGame::Options options;
    options.store = store;
    TestGame game(options);
    auto& fake = static_cast<platform::FakeHttpClient&>(*C().http);
    EXPECT_TRUE(fake.Requests().empty());
}

}  // namespace
