#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SingletonBehaviour.h"
#include "platform/services/DeepLinkService.h"
#include "platform/services/PlatformServices.h"

namespace Scripts::Service {

// Challenge deep links. When it is set up it asks the platform whether its
// services are available; only when they are does link reception start,
// do analytics events flow (AnalyticsService) and does the remote
// configuration start (RemoteConfigService). Otherwise all three stay off
// for this run.
//
// A challenge link is <page>/askfriend?veilword=<cipher>&languageWord=<code>;
// opening one starts that word as a challenge level in that language.
class DynamicLinksService : public platform::SingletonBehaviour<DynamicLinksService> {
public:
    static constexpr const char* kDomainSetting = "deepLink.domain";
    static constexpr const char* kPageSetting = "deepLink.page";
    static constexpr const char* kPreviewImageSetting = "deepLink.previewImage";
    static constexpr const char* kAppIdSetting = "appId";
    static constexpr const char* kAppStoreIdSetting = "appStoreId";
    static constexpr const char* kFromLinkKey = "Player_Pref_From_Link";
    // Longest query a link may carry; a challenge needs about 60 bytes.
    static constexpr size_t kMaxQueryLength = 1024;

    std::string _lastLinkUrl;
    platform::PlatformServicesStatus dependencyStatus = platform::PlatformServicesStatus::UnavailableOther;
    std::string kDomainUriPrefix;  // from the settings

    struct DynamicLinkComponents {
        std::string longLink;
        std::map<std::string, std::string> params;  // domain prefix, app ids, preview
    };
    struct ShortLink {
        std::string url;
        std::vector<std::string> warnings;
    };

    void UsePlatformServices(std::shared_ptr<platform::PlatformServices> services) { services_ = std::move(services); }
    void UseDeepLinks(std::shared_ptr<platform::DeepLinkService> links) { links_ = std::move(links); }

    DynamicLinkComponents CreateDynamicLinkComponents(const std::string& answer) const;
    // Asks for an unguessable short link of the challenge link of `answer`;
    // `done` gets nothing when the link service failed or cancelled (logged).
    void CreateAndDisplayUnguessableShortLinkAsync(const std::string& answer,
                                                   std::function<void(std::optional<ShortLink>)> done);

    // Link reception on (called once the platform services are confirmed).
    void InitializeService();
    // The handler of the link service's link-received event; only while
    // reception is on. A bad link is logged and changes nothing.
    void OnDynamicLinkReceived(const std::string& url);
    bool linkReceptionEnabled() const { return receiving_; }
    // True once the platform check has answered.
    bool platformCheckDone() const { return checkDone_; }

    // Key to URL-decoded value for every "key=value" of a query (a leading
    // "?" is skipped); nothing when a key repeats.
    static std::optional<std::map<std::string, std::string>> ParseQueryString2(const std::string& query);

    void Start() override;
    void Update() override;

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    void OnPlatformChecked(platform::PlatformServicesStatus status);
    void HandleLink(const std::string& url);

    std::shared_ptr<platform::PlatformServices> services_;
    std::shared_ptr<platform::DeepLinkService> links_;
    bool receiving_ = false;
    bool checkDone_ = false;
    std::shared_ptr<DynamicLinksService*> alive_ = std::make_shared<DynamicLinksService*>(this);
};

}  // namespace Scripts::Service
