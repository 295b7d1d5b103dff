#include "platform/tween/Sequence.h"

namespace platform {

std::shared_ptr<SequenceCore> Sequence::Core() const {
    return std::static_pointer_cast<SequenceCore>(Live());
}

Sequence Sequence::Add(std::shared_ptr<TweenCore> tween,
                       bool (SequenceCore::*place)(std::shared_ptr<TweenCore>)) const {
    if (auto s = Core()) ((*s).*place)(std::move(tween));
    return *this;
}

Sequence Sequence::Insert(float atTime, const Tween& tween) const {
    if (auto s = Core()) s->Insert(atTime, tween.Live());
    return *this;
}

Sequence Sequence::Insert(float atTime, const Sequence& sequence) const {
    if (auto s = Core()) s->Insert(atTime, sequence.Live());
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (auto s = Core()) s->AppendInterval(seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (auto s = Core()) s->PrependInterval(seconds);
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
    if (auto s = Core()) s->AppendCallback(std::move(callback));
    return *this;
}

Sequence Sequence::JoinCallback(TweenCallback callback) const {
    if (auto s = Core()) s->JoinCallback(std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float atTime, TweenCallback callback) const {
    if (auto s = Core()) s->InsertCallback(atTime, std::move(callback));
    return *this;
}

}  // namespace platform
