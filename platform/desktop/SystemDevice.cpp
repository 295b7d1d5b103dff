#include "platform/DesktopDevice.h"

namespace platform {

std::shared_ptr<Device> Device::MakeSystemDevice() { return std::make_shared<DesktopDevice>(); }

}  // namespace platform
