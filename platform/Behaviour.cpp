#include "platform/Behaviour.h"

#include "platform/Element.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace platform {

Behaviour::~Behaviour() = default;

Scene& Behaviour::scene() const { return element_->scene(); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (element_ && awoken_) scene().OnActiveChanged(*this, element_->activeInHierarchy());
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && element_ && element_->activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        Log::Warning("routine not started: '" + (element_ ? element_->name() : std::string("?")) +
                     "' is hidden");
        return {};
    }
    return RoutineHandle(scene().routines().Start(this, std::move(routine)));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    if (handle && element_) scene().routines().Stop(handle.id());
    handle.Clear();
}

void Behaviour::StopAllRoutines() {
    if (element_) scene().routines().StopAll(this);
}

}  // namespace platform
