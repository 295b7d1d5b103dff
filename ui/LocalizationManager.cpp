#include "ui/LocalizationManager.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/LanguageInfo.h"
#include "ui/LocalizedText.h"
#include "ui/TextTable.h"

namespace Scripts::Manager {

using platform::Culture;
using platform::Log;
using platform::PreferenceStore;
using platform::Routine;
using Scripts::Util::LanguageInfo;

namespace {

// Characters a text shows, rich-text tags not counted (a UTF-8 code point
// is one character).
int VisibleCharacters(std::string_view text) {
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos && text.find('<', i + 1) > close) {
                i = close;
                continue;
            }
        }
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::string TablePath(std::string_view code) {
    return "Data/" + std::string(code) + "/localdata_" + std::string(code);
}

}  // namespace

LocalizationManager::LocalizationManager() {
    for (const auto& info : LanguageInfo::All()) {
        languageShortNames.emplace_back(info.code);
        languageNativeNames.emplace_back(info.nativeName);
        selectLanguageTranslations.emplace_back(info.selectTitle);
        languageLabelTranslations.emplace_back(info.labelTitle);
        confirmLabelTranslations.emplace_back(info.confirmLabel);
    }
}

void LocalizationManager::OnAwake() {
    SetLanguage();
    LoadLocalizationDataLoad();
    if (confirmButton) confirmButton->AddListener([this] { CloseLanguagePanelWithChaging(); });
}

void LocalizationManager::OnDisable() {
    // Hiding the manager stops its routines; a confirm cut short that way
    // must not block the next one.
    closing_ = false;
}

// --- look-ups

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
    const auto it = localizedText.find(std::string(key));
    return it == localizedText.end() ? std::string() : it->second;
}

Culture LocalizationManager::GetCultureInfo() const { return GetCultureInfo(language); }

Culture LocalizationManager::GetCultureInfo(std::string_view lang) {
    if (const auto* info = LanguageInfo::Find(lang)) return Culture(info->culture);
    return Culture::Device();
}

std::string LocalizationManager::FormatNumbers(int64_t number) const { return GetCultureInfo().FormatN0(number); }

std::string LocalizationManager::Format(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t j = i + 1;
            size_t n = 0;
            while (j < text.size() && j - i <= 4 && text[j] >= '0' && text[j] <= '9') n = n * 10 + static_cast<size_t>(text[j++] - '0');
            if (j > i + 1 && j < text.size() && text[j] == '}' && n < args.size()) {
                out += args[n];
                i = j;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::string LocalizationManager::Format(std::string_view text, std::initializer_list<std::string_view> args) {
    return Format(text, std::vector<std::string>(args.begin(), args.end()));
}

// --- the stored language

void LocalizationManager::SetDefaultLanguageIfMissing(std::string_view deviceLanguage) {
    auto& store = PreferenceStore::Current();
    if (store.HasKey(kLanguageKey)) return;
    store.SetString(kLanguageKey, LanguageInfo::DefaultForDevice(deviceLanguage));
    store.Save();
}

void LocalizationManager::SetDefaultLanguageIfMissing() {
    SetDefaultLanguageIfMissing(Culture::Device().TwoLetterLanguage());
}

void LocalizationManager::SetLanguage() {
    std::string code = PreferenceStore::Current().GetString(kLanguageKey, kDefaultLanguage);
    if (code.empty()) code = kDefaultLanguage;
    if (LanguageInfo::IndexOf(code) < 0) {
        Log::Warning("Unknown language \"" + code + "\", using \"" + kDefaultLanguage + "\"");
        code = kDefaultLanguage;
    }
    language = code;
    languageIndex = -1;
    for (size_t i = 0; i < languageShortNames.size(); ++i)
        if (languageShortNames[i] == language) languageIndex = static_cast<int32_t>(i);
}

void LocalizationManager::SetLanguage(std::string_view selectLanguage) {
    if (LanguageInfo::IndexOf(selectLanguage) < 0) {
        Log::Warning("Unknown language \"" + std::string(selectLanguage) + "\" not stored");
        return;
    }
    auto& store = PreferenceStore::Current();
    store.SetString(kLanguageKey, std::string(selectLanguage));
    store.Save();
    SetLanguage();
}

// --- tables

void LocalizationManager::LoadLocalizationDataLoad() {
    isdictready = false;
    const auto path = TablePath(language);
    const auto result = platform::Resources::LoadText(path);
    if (!result) Log::Warning("Text table " + path + " could not be read: " + result.error);
    localizedText = Scripts::Util::TextTable::Parse(result.text);
    ++tableVersion;
    isdictready = true;
}

Routine LocalizationManager::LoadLocalizationData() {
    co_await platform::NextFrame();
    LoadLocalizationDataLoad();
}

// --- language popup

void LocalizationManager::OpenLanguagePanel() {
    if (openLanguagePopup) openLanguagePopup();
    InitLanguagePanel();
}

void LocalizationManager::InitLanguagePanel() {
    _preselectedlanguage = language;
    // A popup closed without confirming may still speak the language tried
    // last; it opens in the current one again.
    ShowPopupTitles(languageIndex);
    if (ConfirmButtonText && languageIndex >= 0 && static_cast<size_t>(languageIndex) < confirmLabelTranslations.size()) {
        if (typing_) StopRoutine(typing_);
        ConfirmButtonText->SetText(confirmLabelTranslations[static_cast<size_t>(languageIndex)]);
        ConfirmButtonText->maxVisibleCharacters = -1;
    }
    SetLanguageButtons();
}

void LocalizationManager::SetLanguageButtons() {
    if (makeLanguageButtons) makeLanguageButtons();
    if (highlightLanguageButton) highlightLanguageButton(languageIndex);
}

void LocalizationManager::ShowPopupTitles(int index) {
    if (index < 0) return;
    const auto i = static_cast<size_t>(index);
    if (languageLabelText && i < languageLabelTranslations.size()) languageLabelText->SetText(languageLabelTranslations[i]);
    if (selectLanguageText && i < selectLanguageTranslations.size()) selectLanguageText->SetText(selectLanguageTranslations[i]);
}

void LocalizationManager::OnClickLanguageButton(std::string_view languagep) {
    int index = -1;
    for (size_t i = 0; i < languageShortNames.size(); ++i)
        if (languageShortNames[i] == languagep) index = static_cast<int>(i);
    if (index < 0) {
        Log::Warning("Unknown language \"" + std::string(languagep) + "\" chosen");
        return;
    }
    _preselectedlanguage = std::string(languagep);
    if (ConfirmButtonText) ConfirmButtonText->SetText({});
    ShowPopupTitles(index);
    if (highlightLanguageButton) highlightLanguageButton(index);

    const auto i = static_cast<size_t>(index);
    if (!ConfirmButtonText || i >= confirmLabelTranslations.size()) return;
    if (typing_) StopRoutine(typing_);
    if (isActiveAndEnabled())
        typing_ = StartRoutine(TypeConfirmLabel(confirmLabelTranslations[i]));
    else
        ConfirmButtonText->SetText(confirmLabelTranslations[i]);
}

// Reveals the label from empty, character by character, over 0.35 s of real
// time (the popup's animations ignore the game's time scale).
Routine LocalizationManager::TypeConfirmLabel(std::string label) {
    platform::Text* target = ConfirmButtonText;
    const int total = VisibleCharacters(label);
    target->SetText(label);
    target->maxVisibleCharacters = 0;
    const double start = scene().time().unscaledTime();
    while (true) {
        co_await platform::NextFrame();
        const double t = (scene().time().unscaledTime() - start) / kConfirmTypeSeconds;
        if (t >= 1.0) break;
        target->maxVisibleCharacters = static_cast<int>(std::floor(t * total));
    }
    target->maxVisibleCharacters = -1;
}

void LocalizationManager::CloseLanguagePanelWithChaging() {
    if (closing_) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("LocalizationManager is hidden; the language popup cannot be confirmed");
        return;
    }
    (void)StartRoutine(CloseLanguagePanelCoroutine());
}

Routine LocalizationManager::CloseLanguagePanelCoroutine() {
    closing_ = true;
    co_await platform::NextFrame();
    if (!_preselectedlanguage.empty() && _preselectedlanguage != language) {
        SetLanguage(_preselectedlanguage);
        co_await ChangeLanguageCoroutine();
    }
    if (clearLevelGuesses) clearLevelGuesses();
    if (reloadStatistics) reloadStatistics();
    if (closeLanguagePopup) closeLanguagePopup();
    _preselectedlanguage.clear();
    closing_ = false;
}

Routine LocalizationManager::ChangeLanguageCoroutine() {
    if (reloadWordLists) co_await reloadWordLists();
    co_await LoadLocalizationData();
    if (rebuildKeyboard) rebuildKeyboard();
    co_await platform::WaitUntil([this] { return isdictready; });
    for (auto* text : scene().FindAll<LocalizedText>()) text->SetLocalizedTextForChangingLanguage();
    for (const auto& listener : languageChanged)
        if (listener) listener();
}

void LocalizationManager::CloseLanguagePanel() {
    _preselectedlanguage.clear();
    if (closeLanguagePopup) closeLanguagePopup();
}

}  // namespace Scripts::Manager
