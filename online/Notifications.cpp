#include "online/Notifications.h"

#include "platform/Log.h"
#include "platform/services/PushMessaging.h"

namespace Scripts::Service {

void Notifications::Start() {
    auto& push = platform::PushMessaging::Current();
    push.OnTokenReceived([](const std::string&) { platform::Log::Info("Hazır mesaj geldi"); });
    push.OnMessageReceived([](const std::string&) { platform::Log::Info("Mesaj geldi"); });
}

void Notifications::OnDestroy() { platform::PushMessaging::Current().Clear(); }

}  // namespace Scripts::Service
