#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/LevelHook.h"
#include "platform/Math.h"
#include "platform/SingletonBehaviour.h"

namespace platform {
class Element;
}

namespace Scripts::Manager {

// The moments of play that features above the puzzle (ads, boosters, coins,
// sharing, the rate prompt, the leaderboards) act on. The puzzle names none
// of them: it announces the moment here and whoever is connected acts. The
// game scene connects the economy's and the online features' handlers once.
class LevelEvents : public platform::SingletonBehaviour<LevelEvents> {
public:
    // A share sheet's answer: result ("shared", "cancelled", "failed") and target.
    using ShareAnswer = std::function<void(const std::string& result, const std::string& target)>;
    // A picture of a screen area offered with a text and the play link.
    struct PictureShare {
        std::string path;
        platform::Rect area;
        std::string text;
        std::string link;
    };

    // A regular level is about to start (the rate prompt may open).
    LevelHook<> regularLevelStarting;
    // Between levels or on leaving one, once the pacing allows an interstitial.
    LevelHook<> interstitialDue;
    // The level's booster buttons come in after `delay` seconds (a fresh
    // level's boosters start unused), or leave.
    LevelHook<float> boostersShown;
    LevelHook<> boostersHidden;
    // The cursor is on a new row: the boosters' looks follow what is usable.
    LevelHook<> rowFocused;
    // A wrong guess left rows to play.
    LevelHook<> guessMissed;
    // A level end's score; `answered` runs once the submission has its
    // answer, whatever it is. Unconnected, the step ends at once.
    LevelHook<int32_t, int32_t, std::function<void()>> scoreSubmitted;
    // The player shares a picture of a level end's panel (`target` "Others":
    // the player picks where).
    LevelHook<platform::Element&, const std::string&> resultShared;
    // The statistics page shares its picture; unconnected, `answered` is never called.
    LevelHook<const PictureShare&, ShareAnswer> pictureShared;
    // A share earned the day's coins.
    LevelHook<int32_t> shareRewarded;

    // Emits `hook` of the scene's events, if there are any.
    template <typename Hook, typename... Args>
    static void Announce(Hook LevelEvents::*hook, Args&&... args) {
        if (instance) (instance->*hook).Emit(std::forward<Args>(args)...);
    }
    template <typename Hook>
    static bool Heard(Hook LevelEvents::*hook) {
        return instance && (instance->*hook).Connected();
    }
};

}  // namespace Scripts::Manager
