#include "economy/BrushBoosterController.h"

#include "core/GameManager.h"
#include "core/Tile.h"
#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Dissolve.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ThemeManager.h"

namespace Scripts::Booster {

namespace tw = platform::tweens;
using Controller::Tile;
using Manager::GameManager;
using platform::Ease;
using platform::Vector3;

namespace {
// Where the brush rests beside a copy: a little below its top edge.
Vector3 Beside(platform::Vector2 corner, float h, float below) { return {corner.x, corner.y - below * h, 0}; }
}  // namespace

platform::Routine BrushBoosterController::AnimateCoroutine() {
    auto* gm = GameManager::instance;
    GameManager::Row* row = gm ? gm->GetPreGuessTiles() : nullptr;
    if (!row || !GamePlay || !BrushBoosterButton) co_return;
    running_ = true;
    wiped_ = false;
    const float m = moveToTileDuration;
    auto& tweens = scene().tweens();

    // 1. The copies stand in for the row; the row being typed is emptied and
    // takes no letters until the deletion gives the player the row back.
    std::vector<Tile*> copies = gm->GetAnimateDeletedLastGuess(*GamePlay);
    rowTiles_ = *row;
    copies_.clear();
    for (auto* copy : copies) copies_.push_back(&copy->element());
    for (auto* tile : rowTiles_) tile->element().localScale = Vector3{};
    gm->OnClickForClear();
    if (auto* current = gm->currentWord())
        for (auto* tile : *current) tile->ChangeStatus(TileStatus::NotPlayed, 0, 0);
    gm->currentTile = nullptr;

    auto& brush = element();
    brush.SetParent(GamePlay, true);
    brush.SetAsLastSibling();
    for (auto it = copies.rbegin(); it != copies.rend(); ++it)
        tw::Scale((*it)->element(), Vector3::One() * kCopyScale, m);
    auto lastCorners = copies.back()->element().GetWorldCorners();
    float h = lastCorners[1].y - lastCorners[0].y;
    tweens.Kill(brush.id());
    tw::Scale(brush, Vector3::One(), m).SetEase(Ease::OutQuint);
    tw::Move(brush, Beside(lastCorners[2], h, 0.4f), m).SetEase(Ease::OutQuint);
    co_await platform::WaitSeconds(m);

    // 2. The row's own tiles are emptied while hidden.
    for (auto* tile : rowTiles_) tile->ChangeStatus(TileStatus::NotPlayed, 0, 0);

    // 3. Each copy, right to left, is wiped and dissolves.
    for (auto it = copies.rbegin(); it != copies.rend(); ++it) co_await WipeCopy(*it, h);

    // 4. The brush flies home.
    tw::Scale(brush, Vector3{}, m).SetEase(Ease::InQuint);
    tw::Move(brush, BrushBoosterButton->position(), m).SetEase(Ease::InQuint);
    co_await platform::WaitSeconds(m);
    GoHome();

    // 5. The guess is taken back.
    DeleteLastGuess();
    wiped_ = true;

    // 6. The row settles into focus.
    co_await platform::WaitSeconds(kSettleSeconds);
    running_ = false;
}

platform::Routine BrushBoosterController::WipeCopy(Tile* copy, float h) {
    const float f = flipDuration;
    auto corners = copy->element().GetWorldCorners();
    platform::Vector2 left = corners[1], right = corners[2];
    auto& brush = element();
    auto& fill = *copy->filledBackground;
    auto& dissolve = fill.element().AddComponent<platform::Dissolve>(0.0f, fill.color, true);
    dissolve.texture = _dissolve;
    platform::Dissolve* d = &dissolve;

    auto& tweens = scene().tweens();
    auto seq = tweens.Sequence().SetTarget(copy->element().id());
    seq.Append(tw::Color(*copy->charText, Theme::ActiveTheme().tileIdleBackgroundColor, 2 * f));
    seq.Join(tweens.To<float>(0.0f, 1.0f, 4 * f, [d](float v) { d->SetFactor(v); })
                 .SetTarget(fill.id())
                 .SetEase(Ease::InQuart));
    seq.Join(tw::Move(brush, Beside(left, h, 0.5f), f).SetEase(Ease::Linear));
    seq.Insert(4 * f, tw::Move(brush, Beside(right, h, 0.4f), f).SetEase(Ease::Linear));
    seq.Insert(5 * f, tw::Move(brush, Beside(left, h, 0.5f), f).SetEase(Ease::Linear));
    platform::Element* e = &copy->element();
    // Gone from sight at the end; the copy itself is removed a moment later.
    seq.AppendInterval(kCopyRemoveDelay);
    seq.AppendCallback([this, e] {
        std::erase(copies_, e);
        scene().Destroy(*e);
    });
    sequence_ = seq;
    co_await platform::WaitSeconds(6 * f);
}

void BrushBoosterController::DeleteLastGuess() {
    auto* gm = GameManager::instance;
    if (!gm || gm->guesses.empty()) return;
    gm->UpdateKeyboardAfterDeletedGuess();
    int row = static_cast<int>(gm->guesses.size()) - 1;
    for (auto* tile : rowTiles_) tile->element().localScale = Vector3::One();
    gm->currentRow = row;
    gm->collectedWord.clear();
    gm->guesses.pop_back();
    // The saved level follows, so a restart does not bring the wiped guess back.
    gm->SaveGuessesWord();
    gm->AnimateCurrentGuess(0);
    gm->MoveCursorToRow(row);
    rowTiles_.clear();
}

void BrushBoosterController::GoHome() {
    if (BrushBoosterButton) element().SetParent(BrushBoosterButton, true);
    element().localScale = Vector3{};
}

void BrushBoosterController::Cancel() {
    auto& tweens = scene().tweens();
    sequence_.Kill();
    tweens.Kill(element().id());
    for (auto* e : copies_) {
        tweens.Kill(e->id());
        scene().Destroy(*e);
    }
    copies_.clear();
    for (auto* tile : rowTiles_) tile->element().localScale = Vector3::One();
    rowTiles_.clear();
    GoHome();
    running_ = false;
}

}  // namespace Scripts::Booster
