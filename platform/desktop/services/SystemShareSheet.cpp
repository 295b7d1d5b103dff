#include "platform/services/DesktopShareSheet.h"

namespace platform {

// The desktop's sheet: the game's own list of targets (clipboard, pictures, mail, web shares).
std::shared_ptr<ShareSheet> ShareSheet::MakeSystemSheet() { return std::make_shared<DesktopShareSheet>(); }

}  // namespace platform
