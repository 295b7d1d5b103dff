#include "platform/Time.h"

#include "platform/Scene.h"

namespace platform {

Time& Time::Current() {
    static Time detached;
    Scene* scene = Scene::Current();
    return scene ? scene->time() : detached;
}

}  // namespace platform
