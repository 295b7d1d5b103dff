#include "core/ThemeGameTileController.h"

#include "core/GameManager.h"
#include "core/Tile.h"
#include "platform/Element.h"
#include "platform/Scene.h"
#include "ui/ThemeManager.h"

namespace Scripts::Theme {

namespace {
// The revealed letter of a bulb column, typed over with that same letter.
bool TypedRevealedLetter(const Controller::Tile& tile) {
    auto* gm = Manager::GameManager::instance;
    const int col = tile.charIndexInWord;
    return tile.IsHintUsed() && gm && col >= 0 && col < static_cast<int>(gm->answer.size()) &&
           tile.char_ == gm->answer[col];
}
}  // namespace

void ThemeGameTileController::UpdateColor() {
    if (!tile) tile = element().GetComponent<Controller::Tile>();
    if (!tile || !tile->background) return;
    const Theme& t = ActiveTheme();
    // A colour still easing towards the old theme's would undo the switch.
    scene().tweens().Kill(tile->background->id());
    tile->background->color = t.tileIdleBackgroundColor;
    const platform::Color previousLetter = tile->charText->color;
    if (!tile->charText->text.empty()) tile->charText->color = t.tileCharDefaultColor;  // by status below
    switch (tile->status) {
    case TileStatus::None:
        tile->borders->color = t.tileCurrentLine;  // a zero-length colour tween
        break;
    case TileStatus::NotPlayed:
        tile->borders->color = t.tileIdleBorderColor;
        break;
    case TileStatus::PlayingWithoutLetter:
        tile->borders->color = t.tileCurrentLine;
        // A revealed letter takes the typing colour; the tutorial's pale one its own.
        if (!tile->IsHintUsed() && !tile->charText->text.empty()) tile->charText->color = t.tileCharColor;
        break;
    case TileStatus::PlayingWithLetter:
        tile->borders->color = t.tileCurrentLine;
        if (TypedRevealedLetter(*tile)) tile->background->color = t.tileFoundRightPositionColor;
        break;
    case TileStatus::NotFound:
    case TileStatus::FoundWrongPosition:
    case TileStatus::FoundRightPosition: {
        tile->filledBackground->color = tile->status == TileStatus::NotFound ? t.tileNotFoundColor
                                        : tile->status == TileStatus::FoundWrongPosition ? t.tileFoundWrongPositionColor
                                                                                          : t.tileFoundRightPositionColor;
        // A finished reveal shows the scored letter colour; a running one eases there itself.
        const bool revealing = scene().tweens().IsTweening(tile->charText->id());
        tile->charText->color = revealing ? previousLetter : t.tileOpenedTextColor;
        break;
    }
    }
}

}  // namespace Scripts::Theme
