#include "core/Tile.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/KeyboardManager.h"
#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/Utf.h"
#include "core/ThemeGameTileController.h"
#include "ui/PlayerOptions.h"
#include "ui/ThemeManager.h"

namespace Scripts::Controller {

using platform::Ease;
using platform::LoopType;
using platform::Vector3;
namespace tw = platform::tweens;

namespace {
const Theme::Theme& T() { return Theme::ActiveTheme(); }
const Vector3 kCollapsed{1, 0, 0};
// With reduced motion, movement gives way to a fade this long (or the
// movement's own length when that is shorter).
constexpr float kMotionFadeSeconds = 0.2f;

bool ReducedMotion() { return Scripts::Manager::PlayerOptions::ReducedMotion(); }
}  // namespace

bool Tile::IsHintUsed() const {
    auto* gm = Manager::GameManager::instance;
    if (!gm) return false;
    auto& cols = gm->revealedColumns;
    return std::find(cols.begin(), cols.end(), charIndexInWord) != cols.end();
}

char16_t Tile::AnswerLetter() const {
    auto* gm = Manager::GameManager::instance;
    if (!gm || charIndexInWord < 0 || charIndexInWord >= static_cast<int>(gm->answer.size())) return 0;
    return gm->answer[charIndexInWord];
}

void Tile::KillOwnTweens() { scene().tweens().Kill(element().id()); }

void Tile::SetLetter(char16_t c) {
    char_ = c;
    charText->text = c ? platform::Utf::ToUtf8(std::u16string(1, c)) : std::string();
}

void Tile::ChangeStatus(TileStatus newStatus, float delay, char16_t c) {
    charText->color = T().tileCharDefaultColor;
    status = newStatus;
    switch (newStatus) {
    case TileStatus::NotPlayed:
        SetNotPlayed();
        break;
    case TileStatus::PlayingWithoutLetter:
        if (IsHintUsed()) SetHintUsed(delay, AnswerLetter());
        else SetPlayingWithoutLetter();
        break;
    case TileStatus::PlayingWithLetter:
        if (IsHintUsed() && c == AnswerLetter()) SetHintUsedAfterType(delay, c);
        else SetPlayingWithLetter(c);
        break;
    case TileStatus::NotFound:
    case TileStatus::FoundWrongPosition:
    case TileStatus::FoundRightPosition:
        SetLetter(c);
        if (newStatus == TileStatus::NotFound) SetNotFound(delay);
        else if (newStatus == TileStatus::FoundWrongPosition) SetFoundWrongPosition(delay);
        else SetFoundRightPosition(delay);
        if (auto* keyboard = Manager::KeyboardManager::instance) keyboard->UpdateKey(c, newStatus);
        break;
    case TileStatus::None:
        break;
    }
}

void Tile::Idle() {
    element().localScale = Vector3::One();
    filledBackground->element().localScale = kCollapsed;
    background->color = T().tileIdleBackgroundColor;
    borders->element().SetActive(true);
}

void Tile::SetNotPlayed() {
    Idle();
    element().localEulerAngles = {0, 0, 0};
    charText->text.clear();
    char_ = 0;
    borders->color = T().tileIdleBorderColor;
}

void Tile::SetPlayingWithoutLetter() {
    charText->text.clear();
    background->color = T().tileIdleBackgroundColor;
    filledBackground->element().localScale = kCollapsed;
    borders->element().SetActive(true);
}

void Tile::PopLetter() {
    auto& letter = charText->element();
    scene().tweens().Kill(letter.id());
    if (ReducedMotion()) {
        letter.localScale = Vector3::One();
        return;
    }
    letter.localScale = {1.5f, 1.5f, 1.5f};
    tw::Scale(letter, Vector3::One(), 0.35f).SetDelay(0.01f).SetEase(Ease::OutBack);
}

void Tile::SetPlayingWithLetter(char16_t c) {
    Idle();
    SetLetter(c);
    PopLetter();
}

void Tile::SetHintUsed(float delay, char16_t c) {
    SetLetter(c);
    scene().tweens().Kill(background->id());
    tw::Color(*background, T().tileIdleBackgroundColor, animTime).SetDelay(delay).SetEase(Ease::InQuint);
}

void Tile::SetHintUsedAfterType(float delay, char16_t c) {
    SetLetter(c);
    scene().tweens().Kill(background->id());
    background->color = T().tileIdleBackgroundColor;
    tw::Color(*background, T().tileFoundRightPositionColor, animTime).SetDelay(delay).SetEase(Ease::InQuint);
}

void Tile::Reveal(platform::Color fill, float delay, bool rightPlace) {
    element().localScale = Vector3::One();
    filledBackground->color = fill;
    auto& fillElement = filledBackground->element();
    scene().tweens().Kill(charText->id());
    scene().tweens().Kill(fillElement.id());
    auto text = tw::Color(*charText, T().tileOpenedTextColor, animTime).SetDelay(delay);
    if (rightPlace) text.SetEase(Ease::InQuint);
    platform::Image* border = borders;
    if (ReducedMotion()) {
        // No flip: the colour fades in over the tile.
        fillElement.localScale = Vector3::One();
        filledBackground->color = fill.WithAlpha(0);
        tw::Color(*filledBackground, fill, std::min(kMotionFadeSeconds, animTime)).SetDelay(delay).OnComplete([border] {
            border->element().SetActive(false);
        });
        return;
    }
    fillElement.localScale = kCollapsed;
    tw::Scale(fillElement, Vector3::One(), animTime).SetDelay(delay).OnComplete([border] {
        border->element().SetActive(false);
    });
}

void Tile::SetNotFound(float delay) { Reveal(T().tileNotFoundColor, delay, false); }
void Tile::SetFoundWrongPosition(float delay) { Reveal(T().tileFoundWrongPositionColor, delay, false); }
void Tile::SetFoundRightPosition(float delay) { Reveal(T().tileFoundRightPositionColor, delay, true); }

void Tile::AnimateForFocusPlaying(float delay) {
    KillOwnTweens();
    auto& tweens = scene().tweens();
    auto seq = tweens.Sequence().SetTarget(element().id());
    seq.AppendInterval(delay);
    seq.Append(tw::Color(*borders, T().tileCurrentLine, 0.2f));
    // The row takes letters at the same moment with or without the pulse.
    if (ReducedMotion()) seq.AppendInterval(0.3f);
    else seq.Append(tw::Scale(element(), {1.1f, 1.1f, 1.1f}, 0.15f).SetLoops(2, LoopType::Yoyo));
    seq.AppendCallback([this] { ChangeStatus(TileStatus::PlayingWithoutLetter, 0, 0); });
}

void Tile::FlashBorder(float delay) {
    scene().tweens().Kill(borders->id());
    const platform::Color was = borders->color;
    auto seq = scene().tweens().Sequence().SetTarget(borders->id());
    seq.AppendInterval(delay);
    seq.Append(tw::Color(*borders, T().redColor, kMotionFadeSeconds / 2));
    seq.Append(tw::Color(*borders, was, kMotionFadeSeconds / 2));
}

void Tile::WarnForShortAnswer(float delay) {
    KillOwnTweens();
    if (ReducedMotion()) return FlashBorder(delay);
    auto seq = scene().tweens().Sequence().SetTarget(element().id());
    seq.AppendInterval(delay);
    seq.Append(tw::Scale(element(), {1.2f, 1.2f, 1.2f}, 0.15f).SetLoops(2, LoopType::Yoyo));
    seq.AppendCallback([this] { element().localScale = Vector3::One(); });
}

void Tile::WarnForNotMeaningWord() {
    KillOwnTweens();
    if (ReducedMotion()) return FlashBorder(0);
    if (_firstPositionX == std::numeric_limits<float>::denorm_min()) _firstPositionX = element().localPosition().x;
    float x0 = _firstPositionX;
    auto seq = scene().tweens().Sequence().SetTarget(element().id());
    seq.Append(tw::LocalMoveX(element(), x0 - 20, 0.15f).SetEase(Ease::InOutBounce));
    seq.Append(tw::LocalMoveX(element(), x0 + 20, 0.15f).SetEase(Ease::InOutBounce).SetLoops(2, LoopType::Yoyo));
    seq.Append(tw::LocalMoveX(element(), x0, 0.15f).SetEase(Ease::InOutBounce));
}

void Tile::SetTutorial(char16_t c) {
    status = TileStatus::PlayingWithoutLetter;
    Idle();
    SetLetter(c);
    charText->color = T().tileCharColor;
    PopLetter();
}

void Tile::InitStatusForHowToPlay(char16_t c) {
    SetLetter(c);
    switch (status) {
    case TileStatus::NotFound: filledBackground->color = T().tileNotFoundColor; break;
    case TileStatus::FoundWrongPosition: filledBackground->color = T().tileFoundWrongPositionColor; break;
    case TileStatus::FoundRightPosition: filledBackground->color = T().tileFoundRightPositionColor; break;
    default: return;
    }
    charText->color = T().tileOpenedTextColor;
}

void Tile::InitStatusForMain() {
    charText->text.clear();
    SetNotPlayed();
}

void Tile::ChangeStatusForMain(float delay) {
    SetLetter(char_);
    switch (status) {
    case TileStatus::None: element().localScale = {0, 0, 0}; break;
    case TileStatus::NotFound: Reveal(T().tileNotFoundColorForMain, delay, false); break;
    case TileStatus::FoundWrongPosition: SetFoundWrongPosition(delay); break;
    case TileStatus::FoundRightPosition: SetFoundRightPosition(delay); break;
    default: break;
    }
}

void Tile::AnimateForWin(float delay) {
    if (ReducedMotion()) return;  // the revealed row says it already
    float y = element().anchoredPosition.y;
    auto seq = scene().tweens().Sequence().SetTarget(element().id());
    seq.AppendInterval(delay);
    seq.Append(tw::AnchorPosY(element(), y + 60, 0.3f).SetEase(Ease::OutCubic));
    seq.AppendInterval(0.2f);
    seq.Append(tw::AnchorPosY(element(), y, 0.3f).SetEase(Ease::OutBounce));
}

Tile& Tile::Create(platform::Element& e, float size) {
    using platform::Sprite;
    e.SetSize({size, size});
    float radius = size * 0.12f;
    auto& bg = e.AddChild("Background");
    bg.Stretch();
    auto& bgImage = bg.AddComponent<platform::Image>(T().tileIdleBackgroundColor, Sprite::Rounded("tile", radius));
    auto& fill = e.AddChild("Fill");
    fill.Stretch();
    fill.localScale = kCollapsed;
    auto& fillImage = fill.AddComponent<platform::Image>(T().tileNotFoundColor, Sprite::Rounded("tile", radius));
    fillImage.raycastTarget = false;
    auto& border = e.AddChild("Border");
    border.Stretch();
    auto& borderImage =
        border.AddComponent<platform::Image>(T().tileIdleBorderColor, Sprite::Outline("tile-border", radius, 5));
    borderImage.raycastTarget = false;
    auto& letter = e.AddChild("Char");
    letter.Stretch();
    auto& text = letter.AddComponent<platform::Text>("", size * 0.55f, T().tileCharDefaultColor);
    text.bold = true;
    auto& tile = e.AddComponent<Tile>();
    tile.background = &bgImage;
    tile.filledBackground = &fillImage;
    tile.borders = &borderImage;
    tile.charText = &text;
    e.AddComponent<Theme::ThemeGameTileController>();
    return tile;
}

}  // namespace Scripts::Controller
