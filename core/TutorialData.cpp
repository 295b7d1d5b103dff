#include "core/TutorialData.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Utf.h"

namespace Scripts::Manager {

namespace {
constexpr size_t kWordLength = 5;

bool ReadText(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool ReadWord(const nlohmann::json& j, const char* key, std::u16string& out) {
    std::string text;
    if (!ReadText(j, key, text)) return false;
    out = platform::Utf::ToUtf16(text);
    return out.size() == kWordLength;
}
}  // namespace

std::optional<TutorialData> TutorialData::Parse(std::string_view json) {
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    TutorialData d;
    bool ok = ReadText(j, "languageShortCode", d.languageShortCode) && ReadWord(j, "firstWord", d.firstWord) &&
              ReadWord(j, "secondWord", d.secondWord) && ReadWord(j, "thirdWord", d.thirdWord) &&
              ReadWord(j, "answer", d.answer) && ReadText(j, "tutorialGuessInfo", d.tutorialGuessInfo) &&
              ReadText(j, "exampleFirstInfo", d.exampleFirstInfo) && ReadText(j, "mainInfo", d.mainInfo) &&
              ReadText(j, "secondWordInfo", d.secondWordInfo) && ReadText(j, "thirdWordInfo", d.thirdWordInfo) &&
              ReadText(j, "endText", d.endText);
    if (!ok) return std::nullopt;
    return d;
}

std::optional<TutorialData> TutorialData::Load(std::string_view code) {
    std::string name = "Data/" + std::string(code) + "/tutorial_" + std::string(code) + ".json";
    auto file = platform::Resources::LoadText(name);
    if (!file) {
        platform::Log::Warning("tutorial record missing: " + name);
        return std::nullopt;
    }
    auto record = Parse(file.text);
    if (!record) platform::Log::Warning("tutorial record unreadable: " + name);
    return record;
}

}  // namespace Scripts::Manager
