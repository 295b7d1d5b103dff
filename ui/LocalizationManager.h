#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Culture.h"
#include "platform/Routine.h"
#include "platform/SingletonBehaviour.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Scripts::Manager {

// Holds the current language, loads its text table and answers look-ups by
// key. Also runs the logic of the language popup "LanguageSelect" and the
// change of language (word lists, texts, keyboard). The popup's elements and
// the other managers are reached through the fields and hooks below, which
// the screen builder and the game assembly fill in.
class LocalizationManager : public platform::SingletonBehaviour<LocalizationManager> {
public:
    static constexpr const char* kLanguageKey = "language";
    static constexpr const char* kDefaultLanguage = "en";
    static constexpr const char* kLanguagePopupId = "LanguageSelect";
    static constexpr float kConfirmTypeSeconds = 0.35f;

    // --- popup elements (null until the popup is built)
    platform::Text* selectLanguageText = nullptr;
    platform::Text* languageLabelText = nullptr;
    platform::Text* ConfirmButtonText = nullptr;
    platform::Button* confirmButton = nullptr;

    // --- layout data, one entry per language in the order shown
    std::vector<std::string> languageShortNames;
    std::vector<std::string> languageNativeNames;
    std::vector<std::string> selectLanguageTranslations;
    std::vector<std::string> languageLabelTranslations;
    std::vector<std::string> confirmLabelTranslations;

    // --- state
    std::string language;        // current code; empty until the manager starts
    int32_t languageIndex = -1;  // index of `language` in languageShortNames
    std::unordered_map<std::string, std::string> localizedText;
    bool isdictready = false;    // false only while a table loads
    int32_t tableVersion = 0;    // counts the tables loaded (labels follow a new one)

    // --- hooks to the rest of the game (each may be empty)
    // Change of language, step 1: reload the word lists; the change waits for the routine.
    std::function<platform::Routine()> reloadWordLists;
    // Change of language, step 3: rebuild the keyboard for the new language.
    std::function<void()> rebuildKeyboard;
    // After the popup's confirm: clear the running level's guesses, reload the statistics.
    std::function<void()> clearLevelGuesses;
    std::function<void()> reloadStatistics;
    // Opening and closing the popup "LanguageSelect" through the page framework.
    std::function<void()> openLanguagePopup;
    std::function<void()> closeLanguagePopup;
    // The popup's buttons: (re)make one per language, and mark the chosen one
    // (index in languageShortNames; the others take the plain colour).
    std::function<void()> makeLanguageButtons;
    std::function<void(int)> highlightLanguageButton;
    // Called after every change of language, once all texts show the new one.
    std::vector<std::function<void()>> languageChanged;

    LocalizationManager();

    // The text of `key` in the current language; empty when the key is missing.
    std::string GetLocalizedValue(std::string_view key) const;

    // The culture of the current language (the device's for an unknown one).
    platform::Culture GetCultureInfo() const;
    // The culture of `lang`; the device's for a code the game does not know.
    static platform::Culture GetCultureInfo(std::string_view lang);
    // `number` with the current culture's group separators, no decimals.
    std::string FormatNumbers(int64_t number) const;
    // Replaces {0}, {1}, ... in `text` by the arguments, in one pass; other
    // braces stay as they are.
    static std::string Format(std::string_view text, const std::vector<std::string>& args);
    static std::string Format(std::string_view text, std::initializer_list<std::string_view> args);

    // First start (the splash runs this before anything else): when no
    // language is stored yet, store the one the device language picks.
    static void SetDefaultLanguageIfMissing(std::string_view deviceLanguage);
    static void SetDefaultLanguageIfMissing();  // device language from the device's culture

    // Reads the stored language into `language` and `languageIndex`. An empty
    // value is "en"; a code without a table falls back to "en" with a warning.
    void SetLanguage();
    // Stores `selectLanguage` (flushed at once), then SetLanguage().
    void SetLanguage(std::string_view selectLanguage);

    // Loads the current language's table at once.
    void LoadLocalizationDataLoad();
    // The same as a step that first waits one frame.
    platform::Routine LoadLocalizationData();

    // --- language popup
    void OpenLanguagePanel();
    void InitLanguagePanel();
    void SetLanguageButtons();
    void OnClickLanguageButton(std::string_view languagep);
    void CloseLanguagePanelWithChaging();
    platform::Routine CloseLanguagePanelCoroutine();
    platform::Routine ChangeLanguageCoroutine();
    void CloseLanguagePanel();

    // Language chosen in the popup and not applied yet; empty when none.
    const std::string& preselectedLanguage() const { return _preselectedlanguage; }
    // True while the confirm sequence runs (a second confirm is ignored).
    bool isChangingLanguage() const { return closing_; }

    void OnDisable() override;

protected:
    void OnAwake() override;

private:
    void ShowPopupTitles(int index);
    platform::Routine TypeConfirmLabel(std::string label);

    std::string _preselectedlanguage;
    bool closing_ = false;
    platform::RoutineHandle typing_;
};

}  // namespace Scripts::Manager
