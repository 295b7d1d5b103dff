#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Routine.h"
#include "platform/SingletonBehaviour.h"

namespace platform {
class Button;
class Element;
class HttpClient;
class Text;
}  // namespace platform

namespace Scripts::Service {

// Shows, once per install, the consent panel to players whose network
// location is in the consent area (the countries below, and California).
// The location comes from the backend's geolocation answer; the texts follow
// the device's system language. While the panel shows, game time stands still.
class GDPRController : public platform::SingletonBehaviour<GDPRController> {
public:
    static constexpr const char* kDecidedKey = "Gdpr_Control";

    platform::Element* GDPRPanel = nullptr;
    platform::Button* acceptButton = nullptr;
    platform::Text* textHeader = nullptr;
    platform::Text* textDescription = nullptr;
    platform::Text* textAcceptButton = nullptr;
    std::vector<std::string> listCountryCodeGdpr = {
        "BE", "BG", "CZ", "DK", "DE", "EE", "IE", "GR", "ES", "FR", "HR", "IT", "CY", "LV", "LT", "LU", "HU",
        "MT", "NL", "AT", "PL", "PT", "RO", "SI", "SK", "FI", "SE", "IS", "TR", "LI", "NO", "CH", "GB"};

    // Set by the scene builder: the HTTP client, the geolocation address and
    // the server key it is asked with, and the two pages the texts link to.
    std::shared_ptr<platform::HttpClient> http;
    std::string geoUrl, serverKey, termsUrl, privacyUrl;

    platform::Routine CheckGdpr();
    // The geolocation answer, or nothing when it could not be had.
    platform::Routine GetCountryInfoFromIp(std::shared_ptr<std::optional<nlohmann::json>> answer);
    void OpenGdprScreen();
    void Init();
    void AcceptAndContinue();

    bool Showing() const;
    static bool Decided();

    void Start() override;

protected:
    void OnAwake() override;

private:
    platform::RoutineHandle check_;
};

}  // namespace Scripts::Service
