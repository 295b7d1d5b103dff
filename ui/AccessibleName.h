#pragma once
#include <string>

#include "platform/Behaviour.h"

namespace Scripts::Manager {

// Gives its element the screen-reader label of `key` in the current
// language (for buttons that show only an icon), again after a change of
// language.
class AccessibleName : public platform::Behaviour {
public:
    std::string key;

    AccessibleName() = default;
    explicit AccessibleName(std::string k) : key(std::move(k)) {}

    void OnEnable() override { Refresh(); }
    void Update() override;

private:
    void Refresh();
    int tableVersion_ = -1;
};

}  // namespace Scripts::Manager
