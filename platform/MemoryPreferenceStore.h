#pragma once
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/PreferenceStore.h"

namespace platform {

// A preference store that lives only in memory. Tests use it, and it is the
// store in place until the program entry installs the persistent one.
// Each value keeps its type: reading a key as another type gives the default.
class MemoryPreferenceStore : public PreferenceStore {
public:
    using Value = std::variant<int32_t, float, std::string>;

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override {}

    // Direct access for stores that keep this one as their in-memory copy.
    void Put(const std::string& key, Value value) { values_[key] = std::move(value); }
    const std::unordered_map<std::string, Value>& Values() const { return values_; }

private:
    template <typename T>
    T Read(const std::string& key, const T& defaultValue) const;

    std::unordered_map<std::string, Value> values_;
};

}  // namespace platform
