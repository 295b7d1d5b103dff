#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Routine.h"
#include "platform/services/DesktopShareSheet.h"

namespace platform {
class Button;
class Element;
class Text;
}  // namespace platform

namespace Scripts::Controller {

// The desktop's share sheet drawn in the game, over every page and popup:
// the text to share, one button per target, and cancel. After a pick it
// shows what happened (the saved picture's path, a failure) for a moment.
// While it exists it is the sheet the DesktopShareSheet shows.
class ShareSheetPanel : public platform::Behaviour {
public:
    static constexpr float kResultSeconds = 2.5f;

    platform::Element* panel = nullptr;
    platform::Text* previewText = nullptr;
    platform::Text* resultText = nullptr;
    platform::Button* cancelButton = nullptr;
    // One button per target id, in the order the sheet offers them.
    std::vector<std::pair<std::string, platform::Button*>> targetButtons;
    // The rows stack from `firstRowY` (the top of the first, from the panel's
    // top) every `rowStep`: the offered targets, then cancel, with no gap
    // where a target is not offered; the panel is `panelBaseHeight` plus a
    // step per row tall.
    float firstRowY = 0;
    float rowStep = 0;
    float panelBaseHeight = 0;

    bool isOpen() const { return open_; }
    // Installs this panel as the desktop sheet's presenter.
    void Install();
    void Present(const platform::ShareContent& content, const std::vector<std::string>& targets,
                 platform::DesktopShareSheet::Pick pick);
    void Choose(const std::string& target);
    // Back and a link: cancels an open pick, or closes the result at once.
    void Dismiss();

    void OnDestroy() override;

private:
    platform::Routine CloseLater();
    void StackRows();

    platform::DesktopShareSheet::Pick pick_;
    bool open_ = false;
    bool installed_ = false;
    platform::RoutineHandle closing_;
};

}  // namespace Scripts::Controller
