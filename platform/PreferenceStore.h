#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// The game's key/value store of integers, floats and strings.
// Reads never fail: a missing key (or a key of another type) gives the default.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every write so far durable.
    virtual void Save() = 0;

    // The store the game uses. Tests and the program entry install one;
    // until then an in-memory store is used.
    static PreferenceStore& Current();
    static void SetCurrent(std::shared_ptr<PreferenceStore> store);
};

}  // namespace platform
