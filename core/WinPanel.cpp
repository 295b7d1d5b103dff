#include "core/WinPanel.h"

#include "core/LevelEvents.h"
#include "core/GameManager.h"
#include "core/Languages.h"
#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/Utf.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "ui/PlayerOptions.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Controller {

namespace {
constexpr float kReferenceHeight = 1920;  // layout units of the portrait canvas

std::string AnswerText() {
    auto* gm = Manager::GameManager::instance;
    return gm ? platform::Utf::ToUtf8(gm->answer) : std::string();
}
}  // namespace

void WinPanel::SetPanel(int32_t score, int32_t wordsFoundsCount, int32_t currentStreak, int32_t bestStreak) {
    if (scoreText) scoreText->SetText(Util::Languages::Text("your_score") + " " + std::to_string(score));
    if (wordFoundsText) wordFoundsText->SetText(std::to_string(wordsFoundsCount));
    if (currentStreakText) currentStreakText->SetText(std::to_string(currentStreak));
    if (bestStreakText) bestStreakText->SetText(std::to_string(bestStreak));
    if (word)
        word->SetText(Util::Languages::Text("the_word_was") + "<br> <font=\"" + kBoldFont + "\">" + AnswerText() +
                      "</font>");
    // With reduced motion there is no confetti and the texts fade in where they stand.
    if (!Manager::PlayerOptions::ReducedMotion())
        for (auto* effect : confetti)
            if (effect) effect->Play();
    MoveEffectYouWinText();
    MoveEffectScoreText();
}

void WinPanel::SetPanelPassToFriend() {
    if (word)
        word->SetText(Util::Languages::Text("the_word_was") + " <font=\"" + kBoldFont + "\">" + AnswerText() + "</font>");
}

void WinPanel::BackHome() { PelmoUI::PelmoUIManager::Open("Main", PelmoUI::UIType::Page); }

void WinPanel::BackHomePasstoFriend() {
    Manager::LevelEvents::Announce(&Manager::LevelEvents::interstitialDue);
    PelmoUI::PelmoUIManager::Open("Main", PelmoUI::UIType::Page);
}

void WinPanel::TakeShareWinPage() {
    if (photoPos) Manager::LevelEvents::Announce(&Manager::LevelEvents::resultShared, *photoPos, std::string("Others"));
}

void WinPanel::NextLevel() {
    if (auto* gm = Manager::GameManager::instance) gm->NextWord();
}

void WinPanel::FadeIn(platform::Text& text, float y) {
    auto& e = text.element();
    e.anchoredPosition.y = y;
    e.localScale = platform::Vector3::One();
    scene().tweens().Kill(text.id());
    const platform::Color shown = text.color.WithAlpha(1);
    text.color = shown.WithAlpha(0);
    platform::tweens::Color(text, shown, kFadeInSeconds);
}

void WinPanel::MoveEffectYouWinText() {
    if (!successText) return;
    auto& title = successText->element();
    scene().tweens().Kill(title.id());
    if (Manager::PlayerOptions::ReducedMotion()) return FadeIn(*successText, scoreTextAnimationYPosition);
    title.anchoredPosition.y = 1.5f * kReferenceHeight;
    platform::tweens::AnchorPosY(title, scoreTextAnimationYPosition, scoreTextAnimationDuration).SetEase(successTextEase);
}

void WinPanel::MoveEffectScoreText() {
    if (!scoreText) return;
    auto& score = scoreText->element();
    scene().tweens().Kill(score.id());
    if (Manager::PlayerOptions::ReducedMotion()) return FadeIn(*scoreText, score.anchoredPosition.y);
    score.localScale = {0, 0, 0};
    platform::tweens::Scale(score, platform::Vector3::One(), scoreTextAnimationDuration).SetEase(scoreTextEase);
}

}  // namespace Scripts::Controller
