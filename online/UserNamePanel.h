#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Behaviour.h"

namespace platform {
class Element;
class TextInput;
}  // namespace platform

namespace Scripts::Controller {

// The popup "UserName": the player picks the display name shown on the
// boards. An empty name shakes the input; a name another player holds shows
// the taken notification; a refusal of the server shakes. Once the name is
// set the scores go up and the all-time board opens.
class UserNamePanel : public platform::Behaviour {
public:
    static constexpr float kNotificationSeconds = 0.5f;

    platform::TextInput* userName = nullptr;
    platform::Element* notificationText = nullptr;
    // The shake of the name input (the builder's effect).
    std::function<void()> shakeInput;

    void SendUserName();
    void ShowNotification();
    void NotificationUserName();
    bool busy() const { return busy_; }

    void Start() override;
    void OnEnable() override;

private:
    void HideNotification();
    void Finish(bool ok);
    bool busy_ = false;  // a name is with the server: further presses wait
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // watched by the server's answers
};

}  // namespace Scripts::Controller
