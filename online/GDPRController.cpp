#include "online/GDPRController.h"

#include <algorithm>

#include "services/AnalyticsService.h"
#include "online/ConsentTexts.h"
#include "services/Events.h"
#include "platform/Device.h"
#include "platform/Element.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/net/HttpAuth.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Scripts::Service {

namespace {
constexpr double kGeoTimeoutSeconds = 10.0;

void Store(int value) {
    auto& prefs = platform::PreferenceStore::Current();
    prefs.SetInt(GDPRController::kDecidedKey, value);
    prefs.Save();
}
}  // namespace

bool GDPRController::Decided() { return platform::PreferenceStore::Current().GetInt(kDecidedKey, 0) != 0; }

bool GDPRController::Showing() const { return GDPRPanel && GDPRPanel->activeSelf(); }

void GDPRController::OnAwake() {
    if (GDPRPanel) GDPRPanel->SetActive(false);
}

void GDPRController::Start() {
    if (Decided()) return;
    if (acceptButton) {
        acceptButton->RemoveAllListeners();
        acceptButton->AddListener([this] { AcceptAndContinue(); });
    }
    check_ = StartRoutine(CheckGdpr());
}

platform::Routine GDPRController::GetCountryInfoFromIp(std::shared_ptr<std::optional<nlohmann::json>> answer) {
    if (!http || geoUrl.empty()) {
        platform::Log::Warning("consent: no geolocation address set");
        co_return;
    }
    auto done = std::make_shared<bool>(false);
    platform::HttpRequest request;
    request.url = geoUrl;
    request.connectTimeoutSeconds = kGeoTimeoutSeconds;
    request.totalTimeoutSeconds = kGeoTimeoutSeconds;
    if (!serverKey.empty()) request.headers.push_back(platform::HttpAuth::Basic(serverKey, ""));
    http->Send(request, [answer, done](const platform::HttpResponse& response) {
        *done = true;
        if (!response.error.empty() || response.status != 200) {
            platform::Log::Warning("consent: geolocation failed (" +
                                   (response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error) +
                                   ")");
            return;
        }
        auto parsed = nlohmann::json::parse(response.body, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            platform::Log::Warning("consent: the geolocation answer is not a JSON object");
            return;
        }
        *answer = std::move(parsed);
    });
    // The client is polled only while the answer is awaited, not every frame.
    auto http = this->http;
    auto finished = [done, http] {
        http->Poll();
        return *done;
    };
    co_await platform::WaitUntil(finished);
}

platform::Routine GDPRController::CheckGdpr() {
    auto answer = std::make_shared<std::optional<nlohmann::json>>();
    co_await GetCountryInfoFromIp(answer);
    if (!*answer || !(*answer)->contains("country") || !(**answer)["country"].is_string()) {
        platform::Log::Warning("consent: no country in the geolocation answer; asking again at the next launch");
        co_return;
    }
    const std::string country = (**answer)["country"].get<std::string>();
    const auto& region = (**answer).contains("region") ? (**answer)["region"] : nlohmann::json();
    const std::string regionName = region.is_string() ? region.get<std::string>() : "";
    try {
        const bool inArea = std::find(listCountryCodeGdpr.begin(), listCountryCodeGdpr.end(), country) !=
                                listCountryCodeGdpr.end() ||
                            (country == "US" && regionName == "California");
        if (inArea) {
            OpenGdprScreen();
        } else {
            platform::Log::Info("consent: the device is outside the consent area (" + country + ")");
            Store(1);
        }
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("ipden ulke ararken hata olustu: ") + e.what());
    }
}

void GDPRController::Init() {
    const auto& texts = ConsentTexts::For(platform::Device::Current().SystemLanguage());
    if (textHeader) textHeader->SetText(texts.header);
    if (textDescription) textDescription->SetText(texts.Description(termsUrl, privacyUrl));
    if (textAcceptButton) textAcceptButton->SetText(texts.button);
}

void GDPRController::OpenGdprScreen() {
    Init();
    scene().time().SetTimeScale(0);
    if (GDPRPanel) GDPRPanel->SetActive(true);
}

void GDPRController::AcceptAndContinue() {
    scene().time().SetTimeScale(1);
    Store(1);
    if (GDPRPanel) GDPRPanel->SetActive(false);
    if (auto* analytics = AnalyticsService::instance) analytics->SendAnalyticsEvent(Events::kAllowConsent);
}

}  // namespace Scripts::Service
