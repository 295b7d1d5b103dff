#include "online/DynamicLinksService.h"

#include <regex>
#include <set>
#include <sstream>
#include <utility>

#include "core/GameManager.h"
#include "core/Languages.h"
#include "services/AnalyticsService.h"
#include "online/ChallengeFrinedAnimaton.h"
#include "online/EncryptionHelper.h"
#include "services/RemoteConfigService.h"
#include "online/ShareFriendPanelController.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/Utf.h"
#include "platform/crypto/CryptoError.h"
#include "ui/pelmoui/FullScreenPanel.h"
#include "ui/pelmoui/GeneralPopUp.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Service {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "+" is a space, %XX that byte; anything else stays as it is.
std::string UrlDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The letters of a language's shipped keyboard (one key per blank-separated
// entry; the two function keys are not letters).
std::set<char16_t> KeyboardLetters(const std::string& code) {
    std::set<char16_t> letters;
    auto result = platform::Resources::LoadText("Data/" + code + "/keyboard_" + code);
    if (!result) return letters;
    std::istringstream keys(result.text);
    for (std::string key; keys >> key;) {
        const auto text = platform::Utf::ToUtf16(key);
        if (text.size() == 1) letters.insert(text[0]);
    }
    return letters;
}

// A challenge word must be playable: five letters of the language's keyboard.
bool Playable(const std::u16string& word, const std::string& language) {
    if (word.size() != 5) return false;
    const auto letters = KeyboardLetters(language);
    for (char16_t c : word)
        if (!letters.count(c)) return false;
    return true;
}

}  // namespace

void DynamicLinksService::OnAwake() { kDomainUriPrefix = platform::Settings::Current().String(kDomainSetting); }

void DynamicLinksService::Start() {
    if (!services_) {
        platform::Log::Error("Platform services could not be checked: none on this build");
        return;
    }
    services_->CheckAvailability([self = std::weak_ptr(alive_)](platform::PlatformServicesStatus status) {
        if (auto alive = self.lock()) (*alive)->OnPlatformChecked(status);
    });
}

void DynamicLinksService::OnPlatformChecked(platform::PlatformServicesStatus status) {
    if (checkDone_) return;
    checkDone_ = true;
    dependencyStatus = status;
    if (status != platform::PlatformServicesStatus::Available) {
        platform::Log::Error("Could not resolve all platform dependencies: " + platform::ToString(status));
        return;
    }
    InitializeService();
    if (auto* analytics = AnalyticsService::instance) analytics->isServiceInitialized = true;
    if (auto* config = RemoteConfigService::instance) config->InitializeService();
}

void DynamicLinksService::InitializeService() {
    receiving_ = true;
    if (!links_) return;
    links_->SetLinkReceivedHandler([self = std::weak_ptr(alive_)](const std::string& url) {
        if (auto alive = self.lock()) (*alive)->OnDynamicLinkReceived(url);
    });
    links_->SetLinkFailedHandler(
        [self = std::weak_ptr(alive_)](const std::string& url, platform::DeepLinkService::LinkFailure why) {
            auto alive = self.lock();
            if (!alive || !(*alive)->receiving_) return;
            const bool unknown = why == platform::DeepLinkService::LinkFailure::Unknown;
            (*alive)->Refuse("Link refused: " + url + (unknown ? " is not known" : " could not be opened"),
                             unknown ? kInvalidLinkKey : kUnreachableLinkKey);
            (*alive)->DeliverWhenClear();
        });
}

DynamicLinksService::DynamicLinkComponents DynamicLinksService::CreateDynamicLinkComponents(
    const std::string& answer) const {
    const auto& settings = platform::Settings::Current();
    const std::string appId = settings.String(kAppIdSetting);
    DynamicLinkComponents out;
    // The cipher text goes in as it is: the receiving side reads a "+" turned
    // into a space back as "+".
    out.longLink = settings.String(kPageSetting) + "/askfriend?veilword=" + answer +
                   "&languageWord=" + Util::Languages::Current();
    out.params = {
        {"domainUriPrefix", kDomainUriPrefix},
        {"iosBundleId", appId},
        {"iosAppStoreId", settings.String(kAppStoreIdSetting)},
        {"androidPackageName", appId},
        {"socialTitle", Util::Languages::Text("game_name")},
        {"socialDescription", Util::Languages::Text("link_share_text")},
        {"socialImageLink", settings.String(kPreviewImageSetting)},
    };
    return out;
}

void DynamicLinksService::CreateAndDisplayUnguessableShortLinkAsync(
    const std::string& answer, std::function<void(std::optional<ShortLink>)> done) {
    if (!links_) {
        platform::Log::Error("Short link creation failed no link service");
        if (done) done(std::nullopt);
        return;
    }
    const auto components = CreateDynamicLinkComponents(answer);
    links_->CreateShortLink({components.longLink, components.params, true},
                            [self = std::weak_ptr(alive_), done](const platform::ShortLinkResult& result) {
                                if (!self.lock()) return;
                                using Status = platform::ShortLinkResult::Status;
                                if (result.status == Status::Cancelled) {
                                    platform::Log::Error("Short link creation canceled");
                                    if (done) done(std::nullopt);
                                    return;
                                }
                                if (result.status == Status::Failure) {
                                    platform::Log::Error("Short link creation failed " + result.error);
                                    if (done) done(std::nullopt);
                                    return;
                                }
                                platform::Log::Info("Generated short link " + result.url);
                                if (!result.warnings.empty()) {
                                    std::string lines = "Warnings:";
                                    for (const auto& w : result.warnings) lines += "\n  " + w;
                                    platform::Log::Info(lines);
                                }
                                if (done) done(ShortLink{result.url, result.warnings});
                            });
}

std::optional<std::map<std::string, std::string>> DynamicLinksService::ParseQueryString2(const std::string& query) {
    static const std::regex entry("([^?=&]+)(=([^&]*))?");
    std::map<std::string, std::string> out;
    for (auto it = std::sregex_iterator(query.begin(), query.end(), entry); it != std::sregex_iterator(); ++it) {
        const std::string key = (*it)[1].str();
        if (!out.emplace(key, UrlDecode((*it)[3].str())).second) {
            platform::Log::Error("Link query refused: the key \"" + key + "\" is repeated");
            return std::nullopt;
        }
    }
    return out;
}

void DynamicLinksService::OnDynamicLinkReceived(const std::string& url) {
    if (!receiving_) return;
    platform::Log::Info("Received dynamic link " + url);
    platform::Log::Info("Dynamic link event received");
    _lastLinkUrl = url;
    platform::Log::Info("Received dynamic link " + url);
    HandleLink(url);
}

void DynamicLinksService::HandleLink(const std::string& url) {
    const auto mark = url.find('?');
    const std::string query = mark == std::string::npos ? "" : url.substr(mark + 1);
    platform::Log::Info("Received dynamic link query " + query);
    if (query.size() > kMaxQueryLength)
        return Refuse("Link refused: its query is " + std::to_string(query.size()) + " bytes long");
    auto values = ParseQueryString2(query);
    if (!values) return Refuse("Link refused: its query cannot be read");
    auto cipher = values->find("veilword");
    if (cipher == values->end()) {
        // A plain link to the game opens it; a challenge link without its word is broken.
        const std::string path = url.substr(0, mark);
        if (path.size() >= 9 && path.compare(path.size() - 9, 9, "askfriend") == 0)
            return Refuse("Challenge link refused: it carries no word");
        platform::Log::Info("Link without a challenge word; nothing to start");
        return;
    }
    std::u16string word;
    try {
        word = Util::EncryptionHelper::Decrypt(cipher->second);
    } catch (const platform::CryptoError& error) {
        return Refuse(std::string("Challenge link refused: ") + error.what());
    }
    auto language = values->find("languageWord");
    const std::string code = language == values->end() ? "en" : language->second;
    if (Util::Languages::IndexOf(code) < 0)
        return Refuse("Challenge link refused: the game has no language \"" + code + "\"");
    if (!Playable(word, code))
        return Refuse("Challenge link refused: its word is not five letters of the \"" + code + "\" keyboard");
    pending_ = Challenge{word, code};
    noticeKey_.clear();
    // The welcome page's play button now leaves the level to the link.
    auto& store = platform::PreferenceStore::Current();
    store.SetInt(kFromLinkKey, 1);
    store.Save();
    DeliverWhenClear();
}

void DynamicLinksService::Refuse(const std::string& why, const char* noticeKey) {
    platform::Log::Error(why);
    noticeKey_ = noticeKey;
}

void DynamicLinksService::DeliverWhenClear() {
    if (!holdsLink() || PelmoUI::FullScreenPanel::HoldsLinks(scene())) return;
    if (auto challenge = std::exchange(pending_, std::nullopt)) StartChallenge(*challenge);
    if (!noticeKey_.empty()) ShowNotice(std::exchange(noticeKey_, std::string()));
}

void DynamicLinksService::StartChallenge(const Challenge& challenge) {
    // The friend's level is what the player sees: what lies over the pages goes.
    PelmoUI::FullScreenPanel::LeaveAll(scene());
    for (const auto& id : PelmoUI::PelmoUIManager::ActivePopupIds())
        if (auto* popup = PelmoUI::PelmoUIManager::GetPopup(id)) popup->Close();
    if (auto* panel = Controller::ShareFriendPanelController::instance) panel->puzzleType = PuzzleType::ChallengeAFriend;
    if (auto* game = Manager::GameManager::instance)
        game->StartGameForChallengeFriend(challenge.word, PuzzleType::ChallengeAFriend, challenge.language);
    if (auto* banner = Controller::ChallengeFrinedAnimaton::instance) banner->Play(challenge.language);
}

void DynamicLinksService::ShowNotice(const std::string& key) {
    auto* message = PelmoUI::GeneralPopUp::instance;
    if (!message) return;
    message->SetMessage(Util::Languages::Text(key)).SetIsConfirm(false).Open();
}

void DynamicLinksService::Update() {
    if (services_) services_->Poll();
    if (links_) links_->Poll();
    DeliverWhenClear();
}

void DynamicLinksService::OnDestroyed() {
    receiving_ = false;
    if (links_) {
        links_->SetLinkReceivedHandler({});
        links_->SetLinkFailedHandler({});
    }
    alive_.reset();
}

}  // namespace Scripts::Service
