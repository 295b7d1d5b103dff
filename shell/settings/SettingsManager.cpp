#include "shell/settings/SettingsManager.h"

#include <cstdio>
#include <utility>

#include "core/SavedGuesses.h"
#include "services/AnalyticsService.h"
#include "services/Events.h"
#include "online/NotificationManager.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/settings/Toggle.h"
#include "ui/LocalizationManager.h"
#include "ui/PlayerOptions.h"
#include "ui/ThemeManager.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Manager {

namespace {
constexpr float kSocialFallbackSeconds = 1.0f;

std::string Localized(const char* key) {
    return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : key;
}
}  // namespace

void SettingsManager::OnAwake() {
    const auto& settings = platform::Settings::Current();
    supportMail = settings.String("support.mail");
    socialHandle = settings.String("social.handle");
    socialWebPage = settings.String("social.webPage");
    playLink = settings.String("deepLink.domain") + "/play";
    hashtagLine = settings.String("share.hashtags");
    pauseListener_ = platform::Device::Current().AddPauseListener([this](bool paused) {
        _leftApp = true;
        if (!paused) _bTwitterButtonPressed = false;
    });
}

void SettingsManager::OnDestroyed() {
    if (pauseListener_ >= 0) platform::Device::Current().RemovePauseListener(pauseListener_);
    pauseListener_ = -1;
}

void SettingsManager::Start() {
    if (themeToggle) themeToggle->OnValueChanged.push_back([this](bool on) { ToggleTheme(on); });
    if (notiToggle) notiToggle->OnValueChanged.push_back([this](bool on) { ToggleNotification(on); });
    using Option = PlayerOptions::Option;
    for (auto [toggle, option] : {std::pair{highContrastToggle, Option::HighContrast},
                                  std::pair{hardModeToggle, Option::HardMode},
                                  std::pair{reducedMotionToggle, Option::ReducedMotion}})
        if (toggle) toggle->OnValueChanged.push_back([o = option](bool on) { PlayerOptions::Set(o, on); });
    if (OtherShareButton) OtherShareButton->AddListener([this] { ShareLink("Others"); });
    if (WhatsappShareButton) WhatsappShareButton->AddListener([this] { ShareLink("com.whatsapp"); });
    if (TwitterShareButton) {
        TwitterShareButton->AddListener([this] { OnClick_TwitterButton(); });
        TwitterShareButton->element().SetActive(true);
    }
}

void SettingsManager::OpenSettings() {
    Init();
    PelmoUI::PelmoUIManager::Open(kPopupId, PelmoUI::UIType::Popup);
}

void SettingsManager::Init() {
    if (themeToggle) themeToggle->Init(Theme::ActiveThemeIndexOrDefault() == 0);
    if (notiToggle) notiToggle->Init(NotificationManager::Allowed());
    if (highContrastToggle) highContrastToggle->Init(PlayerOptions::HighContrast());
    if (reducedMotionToggle) reducedMotionToggle->Init(PlayerOptions::Get(PlayerOptions::Option::ReducedMotion));
    const bool locked = HardModeLocked();
    if (hardModeToggle) {
        hardModeToggle->Init(PlayerOptions::HardMode());
        if (locked) hardModeToggle->Disable();
        else hardModeToggle->Enable();
    }
    if (hardModeLockedText) hardModeLockedText->element().SetActive(locked);
}

bool SettingsManager::HardModeLocked() {
    const std::string saved = platform::PreferenceStore::Current().GetString(SavedGuesses::kGuessesKey);
    return !saved.empty() && saved != "[]";
}

void SettingsManager::ToggleTheme(bool state) {
    if (auto* themes = Theme::ThemeManager::instance) themes->SetTheme(state ? 0 : 1);
}

void SettingsManager::ToggleNotification(bool state) {
    if (auto* n = NotificationManager::Instance) n->ToggleNotification(state ? 1 : 0);
    else {
        auto& prefs = platform::PreferenceStore::Current();
        prefs.SetInt(NotificationManager::kAllowKey, state ? 1 : 0);
        prefs.Save();
    }
}

std::string SettingsManager::EscapeForMail(const std::string& text) {
    std::string out;
    for (const unsigned char c : text) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '*';
        if (keep) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string SettingsManager::MailLink() const {
    const auto& device = platform::Device::Current();
    const std::string subject = Localized("mail_subject");
    const std::string body = Localized("settings_email_text") +
                             "\n\n\n\n________\n\nPlease Do Not Modify This\n\nModel: " + device.Model() +
                             "\n\nOS: " + device.OperatingSystem() + "\n\n________";
    return "mailto:" + supportMail + "?subject=" + EscapeForMail(subject) + "&body=" + EscapeForMail(body);
}

void SettingsManager::SendMail() { OpenURL(MailLink()); }

void SettingsManager::ShareLink(const std::string& package) {
    sharedApp = package;
    const std::string text = Localized("link_share_text") + "\n " + playLink + "\n " + hashtagLine;
    platform::ShareContent content;
    content.subject = "Subject";
    content.text = text;
    if (package != "Others") content.targetApp = package;
    platform::ShareSheet::Current().Share(content, [this](platform::ShareResult result, const std::string& target) {
        SendAnalyticsData(result == platform::ShareResult::Shared, target);
    });
}

void SettingsManager::SendAnalyticsData(bool, const std::string& shareTarget) {
    // Every answer of the sheet is counted, with the target it names.
    if (auto* analytics = Service::AnalyticsService::instance)
        analytics->SendAnalyticsEvent(Service::Events::SettingsShared(shareTarget.empty() ? sharedApp : shareTarget));
}

void SettingsManager::OpenURL(const std::string& url) {
    if (!platform::UrlOpener::Current().Open(url)) platform::Log::Warning("settings: could not open " + url);
}

void SettingsManager::OnClick_TwitterButton() {
    if (_bTwitterButtonPressed) return;
    _bTwitterButtonPressed = true;
    _leftApp = false;
    OpenURL("twitter:///user?screen_name=" + socialHandle);
    StopRoutine(twitter_);
    twitter_ = StartRoutine(TwitterFallback());
}

platform::Routine SettingsManager::TwitterFallback() {
    co_await platform::WaitSecondsRealtime(kSocialFallbackSeconds);
    if (!_leftApp) OpenURL(socialWebPage);
    _bTwitterButtonPressed = false;
}

}  // namespace Scripts::Manager
