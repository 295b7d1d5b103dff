/*
 * Keeps the play button's level line current and runs the page's small animations. Showing the
 * page refreshes the line, restarts the logo and starts the button pulses. Each update then
 * compares the shown number and label with the current ones and rewrites the text only when they
 * differ.
 */
#include "shell/mainpage/MainPage.h"

#include "core/DictionaryManager.h"
#include "core/Languages.h"
#include "platform/ElementTweens.h"
#include "platform/ui/Text.h"
#include "shell/mainpage/MainScreenLogoAnimation.h"
#include "platform/Scene.h"
#include "shell/mainpage/UIShakeEffect.h"

namespace Scripts::Controller {

namespace tw = platform::tweens;

void MainPage::ShowLevel() {
    auto* dict = Manager::DictionaryManager::instance;
    if (!levelText || !dict) return;
    // The line names the next level: with 4 active words it shows 5.
    shownLevel_ = dict->ActiveWordCount() + 1;
    shownLabel_ = Util::Languages::Text("level_no");
    levelText->text = shownLabel_ + " " + std::to_string(shownLevel_);
}

void MainPage::Update() {
    auto* dict = Manager::DictionaryManager::instance;
    // A level given up or won, or a change of language (once its table is in), changes the line.
    if (dict && (dict->ActiveWordCount() + 1 != shownLevel_ || Util::Languages::Text("level_no") != shownLabel_))
        ShowLevel();
}

void MainPage::OnEnable() {
    ShowLevel();
    if (logo) logo->Animate();
    PlayShake();
}

void MainPage::Start() {
    if (comingSoonBubble) tw::Scale(*comingSoonBubble, {0, 0, 0}, duration);
}

void MainPage::Open() {
    if (!comingSoonBubble) return;
    scene().tweens().Kill(comingSoonBubble->id());
    // Tagged with the bubble's id so that the Kill above finds this sequence when Open is called
    // again midway.
    auto seq = scene().tweens().Sequence().SetTarget(comingSoonBubble->id());
    seq.Append(tw::Scale(*comingSoonBubble, {1, 1, 1}, duration));
    seq.AppendInterval(waitingDuration);
    seq.Append(tw::Scale(*comingSoonBubble, {0, 0, 0}, duration));
}

void MainPage::PlayShake() { (void)StartRoutine(Shakes()); }

platform::Routine MainPage::Shakes() {
    for (size_t i = 0; i < shakeEffects.size(); ++i) {
        // The wait comes before each pulse, so three effects start at 0.15, 0.30 and 0.45 s.
        co_await platform::WaitSeconds(kShakeStep);
        shakeEffects[i]->PlayEffect();
    }
}

}  // namespace Scripts::Controller
