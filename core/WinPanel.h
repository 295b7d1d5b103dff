#pragma once
#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/tween/Ease.h"

namespace platform {
class Button;
class Element;
class ParticleSystem;
class Text;
}  // namespace platform

namespace Scripts::Controller {

// The win page "Win": the hidden word, the score and the three figures of
// the statistics, the title flying in, the score growing, confetti, and the
// buttons home and to the next level.
class WinPanel : public platform::Behaviour {
public:
    static constexpr const char* kBoldFont = "Bariol_Bold_Default";

    platform::Element* photoPos = nullptr;  // the area captured for sharing
    platform::Text* word = nullptr;
    platform::Text* scoreText = nullptr;
    platform::Text* wordFoundsText = nullptr;
    platform::Text* currentStreakText = nullptr;
    platform::Text* bestStreakText = nullptr;
    std::vector<platform::ParticleSystem*> confetti;
    platform::Text* successText = nullptr;
    float scoreTextAnimationYPosition = 400;
    float scoreTextAnimationDuration = 0.5f;
    platform::Ease scoreTextEase = platform::Ease::OutBack;
    platform::Ease successTextEase = platform::Ease::OutCubic;
    platform::Button* nextButton = nullptr;
    platform::Button* homeButton = nullptr;

    void SetPanel(int32_t score, int32_t wordsFoundsCount, int32_t currentStreak, int32_t bestStreak);
    // The friend modes' win page: only the word, on the title's line.
    void SetPanelPassToFriend();
    void BackHome();
    // Home from the friend-mode win page, with an interstitial first.
    void BackHomePasstoFriend();
    // Starts the next regular level at the level counter on the game page.
    void NextLevel();
    void MoveEffectYouWinText();
    void MoveEffectScoreText();
    // Reduced motion: the text stands at `y` and fades in.
    static constexpr float kFadeInSeconds = 0.3f;
    void FadeIn(platform::Text& text, float y);
    // Shares a picture of the photo area with the player's pick of target.
    void TakeShareWinPage();
};

}  // namespace Scripts::Controller
