#include "core/TutorialManager.h"

#include "core/GameManager.h"
#include "core/KeyboardManager.h"
#include "core/Languages.h"
#include "core/SubmitNotificationCheck.h"
#include "core/Tile.h"
#include "core/TutorialThis.h"
#include "core/WarningManager.h"
#include "platform/Log.h"
#include "platform/Utf.h"
#include "ui/LocalizationManager.h"
#include "ui/PlayerOptions.h"
#include "core/TutorialPopupPanel.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Manager {

namespace {
constexpr const char* kBoldOpen = " <font=\"Bariol_Bold_Default\">";
constexpr const char* kBoldClose = "</font>";
}  // namespace

void TutorialManager::OnAwake() { LoadRecords(); }

void TutorialManager::Start() {
    // A change of language during the tutorial starts it again in the new
    // language: the old script's letters may not be on the new keyboard.
    if (auto* l10n = LocalizationManager::instance)
        l10n->languageChanged.push_back([this] {
            if (GameManager::instance && GameManager::instance->isTutorial) StartTutorial();
        });
}

void TutorialManager::LoadRecords() {
    tutorialDatas.clear();
    for (auto code : Util::Languages::kCodes)
        if (auto record = TutorialData::Load(code)) tutorialDatas.push_back(std::move(*record));
}

void TutorialManager::InitTutorial() {
    std::string code = Util::Languages::Current();
    for (auto& record : tutorialDatas)
        if (record.languageShortCode == code) {
            activeTutorialData = record;
            return;
        }
    // A language without a record plays the first one shipped rather than
    // a tutorial without words.
    platform::Log::Warning("no tutorial record for " + code);
    if (!tutorialDatas.empty()) activeTutorialData = tutorialDatas.front();
}

std::u16string TutorialManager::ExpectedWord(int row) const {
    switch (row) {
    case 0: return activeTutorialData.firstWord;
    case 1: return activeTutorialData.secondWord;
    case 2: return activeTutorialData.thirdWord;
    case 3: return activeTutorialData.answer;
    default: return {};
    }
}

// ------------------------------------------------------------------ start

void TutorialManager::StartTutorial() {
    auto* gm = GameManager::instance;
    if (!gm) return;
    CloseTutorialPanel();
    for (auto& [id, panel] : popupPanels)
        if (auto* popup = PelmoUI::PelmoUIManager::GetPopup(id); popup && popup->element().activeSelf()) popup->Close();
    if (auto* warning = WarningManager::instance) warning->CloseNotification();
    InitTutorial();
    // The grid, the header at level 1, the keyboard (every key dimmed until
    // the first word step), the game page, and the first popup after it.
    gm->StartGame(activeTutorialData.answer, true);
}

// ----------------------------------------------------------------- popups

void TutorialManager::OpenPanel(const std::string& popupId, const std::string& textKey) {
    auto it = popupPanels.find(popupId);
    if (it != popupPanels.end() && it->second) it->second->SetPanel(Util::Languages::Text(textKey));
    PelmoUI::PelmoUIManager::Open(popupId, PelmoUI::UIType::Popup);
}

void TutorialManager::TutorialStartPanelOpen() { OpenPanel("TutorialStart", "tutorial_description"); }
void TutorialManager::TutorialSecondPanelOpen() { OpenPanel("Tutorial1", "tutorial_second_description"); }

// ------------------------------------------------------------- word steps

void TutorialManager::WordStep(const std::u16string& word, const std::string& detailKey, bool showWord) {
    std::string banner = Util::Languages::Text(detailKey);
    if (showWord) banner += kBoldOpen + platform::Utf::ToUtf8(word) + kBoldClose;
    if (auto* warning = WarningManager::instance) warning->OpenNotification(banner);
    if (auto* gm = GameManager::instance) {
        if (gm->submitNotificationCheck) gm->submitNotificationCheck->ResetText();
        if (auto* row = gm->currentWord())
            for (size_t col = 0; col < row->size() && col < word.size(); ++col) (*row)[col]->SetTutorial(word[col]);
    }
    if (auto* keyboard = KeyboardManager::instance) {
        keyboard->ResetKeyBoard();
        keyboard->ShowWordKeyButton(word);
        keyboard->ShowEnter();
    }
}

void TutorialManager::SetTutorialFirstWord() { WordStep(activeTutorialData.firstWord, "tutorial_first_detail", true); }
void TutorialManager::SetTutorialSecondWord() { WordStep(activeTutorialData.secondWord, "tutorial_second_detail", true); }
void TutorialManager::SetTutorialThirdWord() { WordStep(activeTutorialData.thirdWord, "tutorial_third_detail", true); }
void TutorialManager::SetTutorialFourthWord() { WordStep(activeTutorialData.answer, "tutorial_fourth_detail", false); }

bool TutorialManager::TutorialStateControl(int guessesCount, const std::u16string& currentGuessesWord) {
    const auto& d = activeTutorialData;
    if (currentGuessesWord == d.answer) {
        OpenPanel("TutorialFinish", "tutorial_finish");
        if (auto* warning = WarningManager::instance) warning->CloseNotification();
        return true;
    }
    // With the high-contrast colours the rules name orange and blue.
    if (guessesCount == 1 && currentGuessesWord == d.firstWord)
        OpenPanel("Tutorial", PlayerOptions::HighContrast() ? "tutorial_first_description_contrast"
                                                            : "tutorial_first_description");
    else if (guessesCount == 2 && currentGuessesWord == d.secondWord) OpenPanel("Tutorial2", "tutorial_third_description");
    else if (guessesCount == 3 && currentGuessesWord == d.thirdWord) OpenPanel("Tutorial3", "tutorial_fourth_description");
    return false;
}

// -------------------------------------------------------------- spotlight

void TutorialManager::TutorialThis(platform::Element& objectToMakeTutorial, const std::string& tuttoText,
                                   std::function<void()> action) {
    if (spotlight) spotlight->Show(objectToMakeTutorial, tuttoText, std::move(action));
}

void TutorialManager::AnimatePointer(platform::Element& toMove) {
    if (spotlight) spotlight->AnimatePointer(toMove);
}

void TutorialManager::CloseTutorialPanel() {
    if (spotlight) spotlight->CloseTutorialPanel();
}

}  // namespace Scripts::Manager
