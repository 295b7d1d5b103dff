#include "tests/support/FakeDevice.h"

namespace platform {

std::string FakeDevice::DeviceIdentifier() {
    ++identifierRequests;
    return deviceIdentifier;
}

}  // namespace platform
