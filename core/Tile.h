#pragma once
#include <limits>

#include "core/TileStatus.h"
#include "platform/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Scripts::Controller {

// One letter cell of the guess grid (also used by the how-to-play rows and
// the main page's logo). Its status decides its look; game play changes it
// only through ChangeStatus.
class Tile : public platform::Behaviour {
public:
    int id = 0;
    platform::Text* charText = nullptr;
    platform::Image* borders = nullptr;
    platform::Image* background = nullptr;
    platform::Image* filledBackground = nullptr;
    TileStatus status = TileStatus::NotPlayed;
    char16_t char_ = 0;
    float animTime = 5.0f;
    int charIndexInWord = 0;
    float _firstPositionX = std::numeric_limits<float>::denorm_min();

    bool IsHintUsed() const;

    void ChangeStatus(TileStatus newStatus, float delay, char16_t c);
    void ResetTile() { SetNotPlayed(); }
    void WarnForShortAnswer(float delay);
    void WarnForNotMeaningWord();
    void AnimateForFocusPlaying(float delay);
    void SetTutorial(char16_t c);

    void InitStatusForHowToPlay(char16_t c);
    void SetNotFound(float delay);
    void SetFoundWrongPosition(float delay);
    void SetFoundRightPosition(float delay);

    void InitStatusForMain();
    void ChangeStatusForMain(float delay);
    void AnimateForWin(float delay);

    void SetNotPlayed();
    void SetPlayingWithoutLetter();
    void SetPlayingWithLetter(char16_t c);
    void SetHintUsed(float delay, char16_t c);
    void SetHintUsedAfterType(float delay, char16_t c);

    // Builds a tile's elements (background, fill, border, letter) under `element`.
    static Tile& Create(platform::Element& element, float size);

private:
    void Idle();
    void Reveal(platform::Color fill, float delay, bool rightPlace);
    void PopLetter();
    void SetLetter(char16_t c);
    void KillOwnTweens();
    // Reduced motion's stand-in for a shake or a pulse: the border flashes red.
    void FlashBorder(float delay);
    char16_t AnswerLetter() const;
};

}  // namespace Scripts::Controller
