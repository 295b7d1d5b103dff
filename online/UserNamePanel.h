#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Behaviour.h"

namespace platform {
struct BackendError;
class Element;
class TextInput;
}  // namespace platform

namespace Scripts::Manager {
class LocalizedText;
}

namespace Scripts::Controller {

// The popup "UserName": the player picks the display name shown on the
// boards. The field takes only what the backend allows in a name (a refused
// character shakes it and says why); an empty name shakes the input and asks
// for one; a name another player holds shows the taken notification; a
// refusal of the server shakes and says why. Once the name is set the scores
// go up and the all-time board opens.
class UserNamePanel : public platform::Behaviour {
public:
    static constexpr float kNotificationSeconds = 0.5f;

    platform::TextInput* userName = nullptr;
    platform::Element* notificationText = nullptr;
    // The notification's text: taken, or why the name is refused.
    Manager::LocalizedText* notificationLabel = nullptr;
    // The shake of the name input (the builder's effect).
    std::function<void()> shakeInput;

    void SendUserName();
    void ShowNotification();
    // Shows the notification with the text of `key`.
    void ShowReason(const char* key);
    // A character the field did not take.
    void Refused(char32_t c);
    void NotificationUserName();
    bool busy() const { return busy_; }

    void Start() override;
    void OnEnable() override;

private:
    void HideNotification();
    void Finish(bool ok);
    void Refuse(const char* key);
    static const char* ReasonOf(const platform::BackendError& error);
    bool busy_ = false;  // a name is with the server: further presses wait
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // watched by the server's answers
};

}  // namespace Scripts::Controller
