#include "core/ThemeGameTileController.h"

#include "core/Tile.h"
#include "platform/Element.h"
#include "ui/ThemeManager.h"

namespace Scripts::Theme {

void ThemeGameTileController::UpdateColor() {
    if (!tile) tile = element().GetComponent<Controller::Tile>();
    if (!tile || !tile->background) return;
    const Theme& t = ActiveTheme();
    switch (tile->status) {
    case TileStatus::None:
        tile->background->color = t.tileIdleBackgroundColor;
        tile->borders->color = t.tileCurrentLine;  // a zero-length colour tween
        break;
    case TileStatus::NotPlayed:
        tile->background->color = t.tileIdleBackgroundColor;
        tile->borders->color = t.tileIdleBorderColor;
        break;
    case TileStatus::PlayingWithoutLetter:
        tile->borders->color = t.tileCurrentLine;
        tile->background->color = t.tileIdleBackgroundColor;
        break;
    case TileStatus::PlayingWithLetter:
        tile->background->color = t.tileIdleBackgroundColor;
        break;
    case TileStatus::NotFound:
        tile->filledBackground->color = t.tileNotFoundColor;
        tile->charText->color = t.tileCharDefaultColor;
        break;
    case TileStatus::FoundWrongPosition:
        tile->filledBackground->color = t.tileFoundWrongPositionColor;
        tile->charText->color = t.tileCharDefaultColor;
        break;
    case TileStatus::FoundRightPosition:
        tile->filledBackground->color = t.tileFoundRightPositionColor;
        tile->charText->color = t.tileCharDefaultColor;
        break;
    }
}

}  // namespace Scripts::Theme
