#include "economy/BulbBoosterController.h"

#include "core/GameManager.h"
#include "core/Tile.h"
#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Utf.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"

namespace Scripts::Booster {

namespace tw = platform::tweens;
using platform::Ease;
using platform::Vector3;

namespace {
constexpr std::u16string_view kAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kLeadLetters = 9;
constexpr int kLastStart = 11;  // the lead letters start somewhere from A to L
}  // namespace

void BulbBoosterController::Awake() {
    if (!letterScroller) letterScroller = &element();
    home_ = letterScroller->parent();
}

platform::Routine BulbBoosterController::AnimateCoroutine(int tileIndex) {
    auto* gm = Manager::GameManager::instance;
    auto* row = gm ? gm->currentWord() : nullptr;
    if (!row || tileIndex < 0 || tileIndex >= static_cast<int>(row->size()) ||
        tileIndex >= static_cast<int>(gm->answer.size()) || letterTexts.size() < kCells)
        co_return;
    Controller::Tile* tile = (*row)[tileIndex];
    char16_t letter = gm->answer[tileIndex];

    int start = platform::Random::Shared().Range(0, kLastStart + 1);
    chars = std::u16string(kAlphabet.substr(start, kLeadLetters)) + letter;

    auto& tweens = scene().tweens();
    Cancel();  // a strip still running elsewhere goes home first
    tile_ = &tile->element();
    letterScroller->SetParent(tile_);
    letterScroller->localScale = Vector3::One();
    letterScroller->SetActive(true);
    letterScroller->Stretch();
    letterScroller->SetAsLastSibling();
    running_ = true;
    float h = tile_->size().y;
    for (int i = 0; i < kCells; ++i) {
        letterTexts[i]->text = platform::Utf::ToUtf8(std::u16string(1, chars[i]));
        letterTexts[i]->color = tile->charText->color;
        letterTexts[i]->fontSize = tile->charText->fontSize;
        letterTexts[i]->bold = tile->charText->bold;
        letterRTs[i]->localScale = Vector3::One();
        letterRTs[i]->SetPosition({0, h});
    }

    tweens.Kill(tile_->id());
    tw::Scale(*tile_, Vector3::One() * kTileScale, kGrowSeconds);
    co_await platform::WaitSeconds(kLeadSeconds);

    auto seq = tweens.Sequence().SetTarget(letterScroller->id());
    for (int i = 0; i + 1 < kCells; ++i) {
        seq.Append(tw::AnchorPos(*letterRTs[i], {0, 0}, kStepSeconds).SetEase(Ease::InOutSine));
        seq.Append(tw::AnchorPos(*letterRTs[i], {0, -h}, kStepSeconds).SetEase(Ease::InOutSine));
        seq.Join(tw::AnchorPos(*letterRTs[i + 1], {0, 0}, kStepSeconds).SetEase(Ease::InOutSine));
    }
    seq.Append(tw::Scale(letterTexts[kCells - 1]->element(), Vector3::One() * kTileScale, kPulseSeconds)
                   .SetLoops(2, platform::LoopType::Yoyo));
    seq.AppendCallback([tile, letter] { tile->ChangeStatus(TileStatus::PlayingWithoutLetter, 0, letter); });
    seq.Append(tw::Scale(*tile_, Vector3::One(), kGrowSeconds));
    seq.OnComplete([this] { ParkStrip(); });
    sequence_ = seq;
    co_await platform::NextFrame();
}

void BulbBoosterController::ParkStrip() {
    running_ = false;
    letterScroller->localScale = Vector3{};
    letterScroller->SetActive(false);
    if (home_) letterScroller->SetParent(home_);
    tile_ = nullptr;
}

void BulbBoosterController::Cancel() {
    if (!running_) return;
    sequence_.Kill();
    if (tile_) {
        scene().tweens().Kill(tile_->id());
        tile_->localScale = Vector3::One();
    }
    ParkStrip();
}

}  // namespace Scripts::Booster
