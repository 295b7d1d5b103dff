#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Scripts::Manager {

// One language's tutorial script and how-to-play texts, as shipped in
// Data/<code>/tutorial_<code>.json. Words are upper case.
struct TutorialData {
    std::string languageShortCode = "en";
    std::u16string firstWord;
    std::u16string secondWord;
    std::u16string thirdWord;
    std::u16string answer;
    std::string tutorialGuessInfo;
    std::string exampleFirstInfo;
    std::string mainInfo;  // format text with {0}, {1}, {2}
    std::string secondWordInfo;
    std::string thirdWordInfo;
    std::string endText;

    // Reads one record from JSON text. Nothing when the text is not an object
    // with every field as a string, or a word is not five letters long.
    static std::optional<TutorialData> Parse(std::string_view json);
    // Reads "Data/<code>/tutorial_<code>" from the game's resources (logs a failure).
    static std::optional<TutorialData> Load(std::string_view code);
};

}  // namespace Scripts::Manager
