#pragma once
#include <string>

#include "platform/Routine.h"
#include "platform/SingletonBehaviour.h"

namespace platform {
class Button;
class Text;
}

namespace Scripts::Key {
class Toggle;
}

namespace Scripts::Manager {

// The settings popup "Settings": the theme and notification switches, the
// support mail, the game's link share and the maker's social profile.
class SettingsManager : public platform::SingletonBehaviour<SettingsManager> {
public:
    static constexpr const char* kPopupId = "Settings";

    Key::Toggle* themeToggle = nullptr;
    Key::Toggle* notiToggle = nullptr;
    Key::Toggle* highContrastToggle = nullptr;
    Key::Toggle* hardModeToggle = nullptr;
    Key::Toggle* reducedMotionToggle = nullptr;
    // The note that hard mode waits for the level under way to end.
    platform::Text* hardModeLockedText = nullptr;
    platform::Button* OtherShareButton = nullptr;
    platform::Button* WhatsappShareButton = nullptr;
    platform::Button* TwitterShareButton = nullptr;
    std::string sharedApp;
    bool _bTwitterButtonPressed = false;
    bool _leftApp = false;

    // Deployment settings, read when the manager is created.
    std::string supportMail, socialHandle, socialWebPage, playLink, hashtagLine;

    void OpenSettings();
    void Init();
    void ToggleTheme(bool state);
    void ToggleNotification(bool state);
    // Hard mode changes only between levels: not while a level has saved guesses.
    static bool HardModeLocked();
    void SendMail();
    void ShareLink(const std::string& package);
    void OpenURL(const std::string& url);
    void OnClick_TwitterButton();
    void SendAnalyticsData(bool shared, const std::string& shareTarget);

    // The mail link the support button opens.
    std::string MailLink() const;
    // Form-style URL encoding in which a space is "%20", never "+".
    static std::string EscapeForMail(const std::string& text);

    void Start() override;

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    platform::Routine TwitterFallback();
    platform::RoutineHandle twitter_;
    int pauseListener_ = -1;
};

}  // namespace Scripts::Manager
