#include "platform/MemoryPreferenceStore.h"

namespace platform {

template <typename T>
T MemoryPreferenceStore::Read(const std::string& key, const T& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
}

int32_t MemoryPreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return Read<int32_t>(key, defaultValue);
}

float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return Read<float>(key, defaultValue);
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Read<std::string>(key, defaultValue);
}

void MemoryPreferenceStore::SetInt(const std::string& key, int32_t value) { values_[key] = value; }
void MemoryPreferenceStore::SetFloat(const std::string& key, float value) { values_[key] = value; }
void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return values_.contains(key); }
void MemoryPreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }
void MemoryPreferenceStore::DeleteAll() { values_.clear(); }

}  // namespace platform
