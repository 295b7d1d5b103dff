#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/SingletonBehaviour.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace Scripts::Manager {

// Asks for a star rating at a few level numbers (the remote configuration's
// rate levels), in the popup "RateUs". Four or five stars lead to the store's
// review; the prompt ends for good after a five-star rating or the third
// submitted rating.
class RateManager : public platform::SingletonBehaviour<RateManager> {
public:
    static constexpr const char* kPopupId = "RateUs";
    static constexpr const char* kShowCountKey = "RateUsShowCount";
    static constexpr const char* kShownKey = "rate_us_shown";
    static constexpr const char* kGaveStarKeys[3] = {"last_rateus_gave_star_count_1", "last_rateus_gave_star_count_2",
                                                     "last_rateus_gave_star_count_3"};

    platform::Button* closeButton = nullptr;  // the builder gives it Close as its click action
    std::vector<platform::Color> FullStarColors, EmptyStarColors;  // one per theme
    platform::Button* submitButton = nullptr;
    std::vector<platform::Button*> stars;
    std::vector<platform::Image*> starImages;
    platform::Sprite starEmpty, starFull;
    int32_t curStar = 0;
    bool _isReviewReadyToLunch = false;
    // Runs after a submission (the popup's wiring closes it there).
    std::function<void()> onSubmitted;

    // Before every regular level: may open the popup.
    void DecideAndShowRatePanel();
    void RateUsShowCount();
    void Open();
    void Init();
    void SelectStar(int32_t star);
    void SubmitStar();
    // The close button: counts a close without a rating, unless this
    // showing was already rated.
    void Close();

    // The stored ratings, first to third (0 where none was given).
    std::vector<int32_t> GivenStars() const;
    bool Finished() const;

private:
    platform::Routine PrepareReviewObject();
    platform::Routine LaunchReview();
    void ShowStars(int32_t filled);
    void OpenStorePage();
    platform::RoutineHandle prepare_, launch_;
    bool submitted_ = false;  // this showing was rated
};

}  // namespace Scripts::Manager
