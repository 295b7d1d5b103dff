#pragma once
#include "platform/Math.h"
#include "platform/ui/Sprite.h"

namespace Scripts::Theme {

using platform::Color;
using platform::Sprite;

// The named colours and pictures that tiles, keys and buttons take.
struct Theme {
    Color tileNotFoundColor;
    Color tileNotFoundColorForMain;
    Color tileFoundWrongPositionColor;
    Color tileFoundRightPositionColor;
    Color tileOpenedTextColor;
    Color tileCurrentLine;
    Color tileIdleBorderColor;
    Color tileIdleBackgroundColor;
    Color keyboardKeyDefaultColor;
    Color keyboardKeyInActiveColor;
    Color keyboardKeyTextDefault;
    Color keyboardKeyTextNotFound;
    Color keyboardKeyTextWrongPosition;
    Color keyboardKeyTextRightPosition;
    Color redColor;
    Color blueColor;
    Color tileCharColor;
    Color tileCharDefaultColor;
    Sprite defaultSprite;
    Sprite keyboardFoundWrongPosition;
    Sprite keyboardRightPosition;
    Sprite keyboardWrong;
};

}  // namespace Scripts::Theme
