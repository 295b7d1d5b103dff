#include "core/AccessibilityLabeler.h"

#include <functional>

#include "core/GameManager.h"
#include "core/KeyboardButton.h"
#include "core/KeyboardManager.h"
#include "core/Languages.h"
#include "core/Tile.h"
#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationManager.h"

namespace Scripts::Manager {

namespace {
// What a label depends on, with the element itself (a rebuilt grid has new tiles).
uint64_t Signature(const platform::Element& e, TileStatus status, char16_t letter, uint64_t extra = 0) {
    return (e.id() << 32) ^ (static_cast<uint64_t>(status) << 24) ^ (static_cast<uint64_t>(letter) << 4) ^ extra;
}

std::string KeyText(const Key::KeyboardButton& key) {
    switch (key.keyFunction) {
    case Key::KeyFunction::Enter: return key.text ? key.text->text : Util::Languages::Text("guess");
    case Key::KeyFunction::Delete:
    case Key::KeyFunction::DeleteForChallenge: return Util::Languages::Text("a11y_delete");
    case Key::KeyFunction::Clear: return Util::Languages::Text("a11y_delete");
    default: return AccessibilityLabeler::KeyLabel(key._char, key.status);
    }
}
}  // namespace

std::string AccessibilityLabeler::StatusName(TileStatus status) {
    switch (status) {
    case TileStatus::FoundRightPosition: return Util::Languages::Text("a11y_correct");
    case TileStatus::FoundWrongPosition: return Util::Languages::Text("a11y_present");
    case TileStatus::NotFound: return Util::Languages::Text("a11y_absent");
    default: return {};
    }
}

std::string AccessibilityLabeler::TileLabel(char16_t letter, int column, TileStatus status) {
    const std::string place = Util::Languages::Text("a11y_letter_" + std::to_string(column + 1));
    if (!letter) return place + ", " + Util::Languages::Text("a11y_empty");
    std::string out = platform::Utf::ToUtf8(letter) + ", " + place;
    if (IsScored(status)) out += ", " + StatusName(status);
    return out;
}

std::string AccessibilityLabeler::KeyLabel(char16_t letter, TileStatus status) {
    std::string out = platform::Utf::ToUtf8(letter);
    if (IsScored(status)) out += ", " + StatusName(status);
    return out;
}

std::string AccessibilityLabeler::RowSentence(int row, const std::vector<Controller::Tile*>& tiles) {
    std::string letters;
    for (const auto* tile : tiles) {
        if (!letters.empty()) letters += ", ";
        letters += platform::Utf::ToUtf8(tile->char_) + " " + StatusName(tile->status);
    }
    return LocalizationManager::Format(Util::Languages::Text("a11y_row"), {std::to_string(row + 1), letters});
}

void AccessibilityLabeler::LateUpdate() {
    auto* gm = GameManager::instance;
    auto* keyboard = KeyboardManager::instance;
    auto* l10n = LocalizationManager::instance;
    if (!l10n || !l10n->isdictready) return;
    // A new language rewrites every label.
    if (l10n->tableVersion != tableVersion_) {
        tableVersion_ = l10n->tableVersion;
        seen_.clear();
    }
    size_t i = 0;
    auto changed = [&](uint64_t signature) {
        if (i >= seen_.size()) seen_.resize(i + 1, ~uint64_t{0});
        const bool differs = seen_[i] != signature;
        seen_[i++] = signature;
        return differs;
    };
    if (gm)
        for (auto& row : gm->words)
            for (size_t col = 0; col < row.size(); ++col) {
                auto* tile = row[col];
                if (changed(Signature(tile->element(), tile->status, tile->char_)))
                    tile->element().accessibilityLabel = TileLabel(tile->char_, static_cast<int>(col), tile->status);
            }
    if (keyboard)
        for (auto* key : keyboard->keys) {
            // The Enter key's label follows its own text (the submit indicator).
            const uint64_t extra = key->keyFunction == Key::KeyFunction::Enter && key->text
                                       ? std::hash<std::string>{}(key->text->text) & 0xFFFFFF
                                       : static_cast<uint64_t>(key->keyFunction);
            if (changed(Signature(key->element(), key->status, key->_char, extra))) key->element().accessibilityLabel = KeyText(*key);
        }
}

}  // namespace Scripts::Manager
