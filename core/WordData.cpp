#include "core/WordData.h"

#include "core/Languages.h"
#include "core/WordList.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Utf.h"

namespace Scripts {

void WordData::SetTextAssetToData() {
    auto words = Util::WordList::Split(platform::Utf::ToUtf16(textAssetData), u",\n\r -");
    Util::WordList::ToUpper(words, GetCultureInfo());
    Util::WordList::RemoveDuplicates(words);
    data = std::move(words);
}

platform::Culture WordData::GetCultureInfo() const { return Util::Languages::CultureOf(languageKey); }

WordData WordData::Load(const std::string& code) {
    WordData record;
    record.languageKey = code;
    record.loaded = true;
    auto result = platform::Resources::LoadText("Data/" + code + "/levelwords_" + code);
    if (!result) {
        platform::Log::Error(result.error);
        return record;
    }
    record.textAssetData = std::move(result.text);
    record.SetTextAssetToData();
    record.textAssetData.clear();
    return record;
}

}  // namespace Scripts
