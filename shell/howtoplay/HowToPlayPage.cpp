#include "shell/howtoplay/HowToPlayPage.h"

#include "core/GameManager.h"
#include "core/Languages.h"
#include "core/Tile.h"
#include "core/TutorialManager.h"
#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationManager.h"
#include "ui/PlayerOptions.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Controller {

namespace {
void Fill(std::vector<Tile*>& tiles, const std::u16string& word) {
    for (size_t col = 0; col < tiles.size(); ++col) {
        Tile* tile = tiles[col];
        tile->SetNotPlayed();
        tile->status = TileStatus::NotPlayed;
        tile->InitStatusForHowToPlay(col < word.size() ? word[col] : 0);
    }
}

void SetText(platform::Text* text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

void HowToPlayPage::SetPanel() {
    if (!tutorialManager) return;
    tutorialManager->InitTutorial();
    const auto& d = tutorialManager->activeTutorialData;
    SetText(tutorialGuessInfo, d.tutorialGuessInfo);
    SetText(exampleFirstInfo, d.exampleFirstInfo);
    // With the high-contrast colours the hints name orange and blue.
    const bool contrast = Manager::PlayerOptions::HighContrast();
    SetText(secondWordInfo, contrast ? Util::Languages::Text("how_to_play_colours_contrast") : d.secondWordInfo);
    SetText(thirdWordInfo, contrast ? Util::Languages::Text("how_to_play_solved_contrast") : d.thirdWordInfo);
    SetText(endText, d.endText);
    auto letter = [&](size_t i) {
        return i < d.firstWord.size() ? platform::Utf::ToUtf8(d.firstWord[i]) : std::string();
    };
    SetText(mainInfo, Manager::LocalizationManager::Format(d.mainInfo, {letter(1), letter(4), letter(0)}));

    // The second scripted word is not shown: the rows are the first, the third and the answer.
    Fill(firstWordTiles, d.firstWord);
    Fill(secondWordTiles, d.thirdWord);
    Fill(thirdWordTiles, d.answer);
    TilesSet(d.answer, firstWordTiles);
    TilesSet(d.answer, secondWordTiles);
    TilesSet(d.answer, thirdWordTiles);
}

void HowToPlayPage::TilesSet(const std::u16string& answer, std::vector<Tile*>& currentWord) {
    std::u16string typed;
    for (auto* tile : currentWord) typed.push_back(tile->char_);
    auto result = Manager::GameManager::Score(typed, answer);
    for (size_t col = 0; col < currentWord.size() && col < result.size(); ++col) {
        Tile* tile = currentWord[col];
        tile->status = result[col];
        const float delay = kRevealDelay;
        switch (result[col]) {
        case TileStatus::FoundRightPosition: tile->SetFoundRightPosition(delay); break;
        case TileStatus::FoundWrongPosition: tile->SetFoundWrongPosition(delay); break;
        default: tile->SetNotFound(delay); break;
        }
    }
}

void HowToPlayPage::OpenFromSettings() {
    PelmoUI::PelmoUIManager::Open(kPopupId, PelmoUI::UIType::Popup);
    if (auto* popup = PelmoUI::PelmoUIManager::GetPopup(kPopupId))
        if (auto* page = popup->element().GetComponent<HowToPlayPage>()) page->SetPanel();
}

}  // namespace Scripts::Controller
