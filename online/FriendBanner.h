#pragma once
#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace platform {
class Element;
class Sequence;
}  // namespace platform

namespace Scripts::Controller {

// What the two friend-mode banners share: the panel that drops in from
// above the screen and leaves upwards again, and the one routine that plays
// the banner.
class FriendBanner : public platform::Behaviour {
public:
    platform::Element* Panel = nullptr;

    bool isPlaying() const { return routine_.IsRunning(); }

protected:
    // Starts `routine` in place of a running one.
    void Restart(platform::Routine routine);
    // The panel parked above the screen at its normal size.
    void ParkPanel(float hideY);
    // A sequence on the panel that opens with its drop-in to `showY`.
    platform::Sequence DropIn(float showY, float seconds);
    // Ends `seq` with the panel leaving upwards and waits until it is done.
    platform::Routine LeaveAndWait(platform::Sequence seq, float seconds);

private:
    platform::RoutineHandle routine_;
    bool finished_ = false;
};

}  // namespace Scripts::Controller
