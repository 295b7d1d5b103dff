#pragma once
#include <functional>

#include "platform/tween/SequenceCore.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

// Weak handle to a sequence: a timeline of tweens, intervals and callbacks.
// Append places after everything so far; Join at the start of the item added
// last; Insert at a time. Tweens added are owned by the sequence (they no
// longer run on their own). Build a sequence before it first updates and
// before nesting it: adding to a started or nested sequence is refused with
// a warning. Its ease (Linear unless
// set) shapes the whole timeline; Incremental loops play like Restart.
class Sequence : public TweenHandle<Sequence> {
public:
    using TweenHandle::TweenHandle;

    Sequence Append(const Tween& tween) const { return Add(tween.Live(), &SequenceCore::Append); }
    Sequence Append(const Sequence& sequence) const { return Add(sequence.Live(), &SequenceCore::Append); }
    Sequence Join(const Tween& tween) const { return Add(tween.Live(), &SequenceCore::Join); }
    Sequence Join(const Sequence& sequence) const { return Add(sequence.Live(), &SequenceCore::Join); }
    Sequence Insert(float atTime, const Tween& tween) const;
    Sequence Insert(float atTime, const Sequence& sequence) const;
    Sequence AppendInterval(float seconds) const;
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(TweenCallback callback) const;
    Sequence JoinCallback(TweenCallback callback) const;
    Sequence InsertCallback(float atTime, TweenCallback callback) const;

private:
    std::shared_ptr<SequenceCore> Core() const;
    Sequence Add(std::shared_ptr<TweenCore> tween,
                 bool (SequenceCore::*place)(std::shared_ptr<TweenCore>)) const;
};

}  // namespace platform
