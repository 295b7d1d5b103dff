#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/TutorialData.h"
#include "platform/SingletonBehaviour.h"

namespace platform {
class Element;
class Sequence;
class Text;
}  // namespace platform

namespace Scripts::Controller {
class TutorialPopupPanel;
class TutorialThis;
}  // namespace Scripts::Controller

namespace Scripts::Manager {

// The scripted first level (level counter 0): four rows, each pre-filled
// pale with the word to type, with popups between them that explain the
// colours; the fourth row is the tutorial's hidden word. Also the spotlight
// that introduces a button (the boosters use it).
class TutorialManager : public platform::SingletonBehaviour<TutorialManager> {
public:
    static constexpr int kRows = 4;

    std::vector<TutorialData> tutorialDatas;  // one record per language that ships one
    TutorialData activeTutorialData;
    // The spotlight overlay and its parts (set by the overlay's builder).
    Controller::TutorialThis* spotlight = nullptr;
    // The tutorial popups by id, each with its text (set by their builder).
    std::unordered_map<std::string, Controller::TutorialPopupPanel*> popupPanels;

    // Picks the record of the current language.
    void InitTutorial();
    // The tutorial level's start: the record, isTutorial, the grid and the
    // game page; the first popup half a second later.
    void StartTutorial();

    void TutorialStartPanelOpen();
    void TutorialSecondPanelOpen();
    void SetTutorialFirstWord();
    void SetTutorialSecondWord();
    void SetTutorialThirdWord();
    void SetTutorialFourthWord();
    // After each accepted row: opens the popup that follows it; true once the
    // hidden word is found.
    bool TutorialStateControl(int guessesCount, const std::u16string& currentGuessesWord);

    // The word expected on row `row` (0..3); empty outside the script.
    std::u16string ExpectedWord(int row) const;

    // Spotlight for one button (see TutorialThis).
    void TutorialThis(platform::Element& objectToMakeTutorial, const std::string& tuttoText,
                      std::function<void()> action = {});
    void AnimatePointer(platform::Element& toMove);
    void CloseTutorialPanel();

    void OnAwake() override;
    void Start() override;

private:
    void LoadRecords();
    void OpenPanel(const std::string& popupId, const std::string& textKey);
    void WordStep(const std::u16string& word, const std::string& detailKey, bool showWord);
};

}  // namespace Scripts::Manager
