/*
 * Empties the logo tiles, waits, restores each letter and status for a randomly delayed reveal,
 * then makes the answer row hop. Start and Animate both save the layout before emptying the tiles,
 * since the letters would otherwise be lost.
 */
#include "shell/mainpage/MainScreenLogoAnimation.h"

#include "platform/Random.h"

#include "core/Tile.h"

namespace Scripts::Controller {

void MainScreenLogoAnimation::KeepLayout() {
    // Once saved, the layout is kept; copying again would pick up emptied tiles.
    if (statuses_.size() == tiles.size()) return;
    statuses_.clear();
    letters_.clear();
    for (auto* tile : tiles) {
        statuses_.push_back(static_cast<int>(tile->status));
        letters_.push_back(tile->char_);
    }
}

void MainScreenLogoAnimation::Start() {
    KeepLayout();
    for (auto* tile : tiles) tile->InitStatusForMain();
}

void MainScreenLogoAnimation::Animate() {
    KeepLayout();
    // Ends an earlier run, so two never drive the same tiles.
    StopAllRoutines();
    for (auto* tile : tiles) tile->InitStatusForMain();
    running_ = StartRoutine(Play());
}

platform::Routine MainScreenLogoAnimation::Play() {
    co_await platform::WaitSeconds(kStartWait);
    auto& random = platform::Random::Shared();
    for (size_t i = 0; i < tiles.size(); ++i) {
        // The not-played look cleared the letter; the reveal needs the laid-out one.
        tiles[i]->status = static_cast<TileStatus>(statuses_[i]);
        tiles[i]->char_ = letters_[i];
        tiles[i]->ChangeStatusForMain(random.Range(0.0f, kMaxRevealDelay));
    }
    co_await platform::WaitSeconds(kWinWait);
    // The hops are staggered: four tiles start at 0, 0.1, 0.2 and 0.3 s.
    for (size_t i = 0; i < answers.size(); ++i) answers[i]->AnimateForWin(kHopStep * static_cast<float>(i));
}

}  // namespace Scripts::Controller
