#pragma once
#include <string>

#include "platform/SingletonBehaviour.h"

namespace Scripts::Manager {

// The scripted first level. Until it is built, it knows no scripted words
// (every word is accepted as typed) and shows nothing.
class TutorialManager : public platform::SingletonBehaviour<TutorialManager> {
public:
    // The word expected on row `row` (0..3); empty when there is no script.
    std::u16string ExpectedWord(int row) const;
    void SetTutorialFirstWord() {}
    void SetTutorialSecondWord() {}
    void SetTutorialThirdWord() {}
    void SetTutorialFourthWord() {}
    void TutorialStateControl(int guessesCount, const std::u16string& word);
};

}  // namespace Scripts::Manager
