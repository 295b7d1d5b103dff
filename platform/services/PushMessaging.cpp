#include "platform/services/PushMessaging.h"

namespace platform {

PushMessaging& PushMessaging::Current() {
    static PushMessaging service;
    return service;
}

}  // namespace platform
