#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace Scripts::Manager {

// Puts the text of `key` in the current language into the element's
// platform::Text. It fills the text whenever the element is shown (waiting,
// frame by frame, for the localisation manager and its table) and again on
// every change of language, shown or hidden. With `args` the value's {0},
// {1}, ... are replaced by them.
class LocalizedText : public platform::Behaviour {
public:
    std::string key;
    std::vector<std::string> args;

    LocalizedText() = default;
    explicit LocalizedText(std::string key, std::vector<std::string> args = {});

    // Changes the key (and arguments) and shows the new text.
    void SetKey(std::string newKey, std::vector<std::string> newArgs = {});

    // Shows the text once the manager and its table are ready; a hidden
    // element is filled when it is shown.
    void SetLocalizedText();
    platform::Routine SetLocalizedTextCR();
    // Shows the text at once (the manager's table is ready).
    void SetLocalizedTextForChangingLanguage();

    void OnEnable() override;

private:
    platform::RoutineHandle pending_;
};

}  // namespace Scripts::Manager
