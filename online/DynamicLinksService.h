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
// opening one starts that word as a challenge level in that language, from
// any screen: a full-screen panel that can be left is closed for it, and one
// that must not be left (the splash, the welcome page of a first start,
// consent, a full-screen ad) keeps the level waiting until it is gone. A
// link that cannot be played is refused and the player told so.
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
    // The notices of a refused link and of a short link that could not be asked about.
    static constexpr const char* kInvalidLinkKey = "link_invalid";
    static constexpr const char* kUnreachableLinkKey = "link_unreachable";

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
    // A received friend's level or notice still waits for the screen to clear.
    bool holdsLink() const { return pending_.has_value() || !noticeKey_.empty(); }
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
    struct Challenge {
        std::u16string word;
        std::string language;
    };
    void OnPlatformChecked(platform::PlatformServicesStatus status);
    void HandleLink(const std::string& url);
    // Logs why a link is refused; the player is told by the notice of `noticeKey`.
    void Refuse(const std::string& why, const char* noticeKey = kInvalidLinkKey);
    // Starts the waiting level, or shows the waiting notice, once no
    // full-screen panel holds links.
    void DeliverWhenClear();
    void StartChallenge(const Challenge& challenge);
    void ShowNotice(const std::string& key);

    std::shared_ptr<platform::PlatformServices> services_;
    std::shared_ptr<platform::DeepLinkService> links_;
    std::optional<Challenge> pending_;
    std::string noticeKey_;
    bool receiving_ = false;
    bool checkDone_ = false;
    std::shared_ptr<DynamicLinksService*> alive_ = std::make_shared<DynamicLinksService*>(this);
};

}  // namespace Scripts::Service
