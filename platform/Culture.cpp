#include "platform/Culture.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/CultureImpl.h"
#include "platform/Log.h"

namespace platform {
namespace {

constexpr const char* kFallbackName = "en-US";

// Turns POSIX locale names ("tr_TR.UTF-8", "de_DE@euro") into BCP 47 tags.
std::string NormalizeName(std::string_view raw) {
    std::string name(raw.substr(0, raw.find_first_of(".@")));
    for (char& c : name)
        if (c == '_') c = '-';
    if (name.empty() || name == "C" || name == "POSIX") return kFallbackName;
    return name;
}

std::shared_ptr<Culture::Impl> MakeImpl(const std::string& tag) {
    auto impl = culture_rules::Make(tag);
    if (impl) impl->turkic = impl->language == "tr" || impl->language == "az";
    return impl;
}

// One Impl per name for the whole run, so formatters are built once.
std::map<std::string, std::shared_ptr<Culture::Impl>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Culture::Impl>, std::less<>> cache;
    return cache;
}
std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}
std::string& DeviceOverride() {
    static std::string name;
    return name;
}

}  // namespace

Culture::Culture(std::string_view rawName) {
    const std::string tag = NormalizeName(rawName);
    std::lock_guard lock(CacheMutex());
    auto& cache = Cache();
    if (auto it = cache.find(tag); it != cache.end()) {
        impl_ = it->second;
        return;
    }
    impl_ = MakeImpl(tag);
    if (!impl_) {
        Log::Warning("Unknown culture \"" + std::string(rawName) + "\", using " + kFallbackName);
        if (auto it = cache.find(kFallbackName); it != cache.end()) {
            impl_ = it->second;
        } else {
            impl_ = MakeImpl(kFallbackName);
            cache.emplace(kFallbackName, impl_);
        }
    }
    cache.emplace(tag, impl_);
}

Culture Culture::Device() {
    if (!DeviceOverride().empty()) return Culture(DeviceOverride());
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return Culture(value);
    }
    return Culture(kFallbackName);
}

void Culture::SetDevice(std::string_view name) { DeviceOverride() = std::string(name); }

const std::string& Culture::Name() const { return impl_->name; }
const std::string& Culture::TwoLetterLanguage() const { return impl_->language; }

char16_t Culture::ToUpper(char16_t c) const {
    if (impl_->turkic) {
        if (c == u'i') return u'\u0130';
        if (c == u'\u0131') return u'I';
    }
    return culture_rules::SimpleUpper(c);
}

std::u16string Culture::ToUpper(std::u16string_view text) const {
    std::u16string out(text);
    for (char16_t& c : out) c = ToUpper(c);
    return out;
}

}  // namespace platform
