#include "platform/services/PlatformServices.h"

namespace platform {

std::string ToString(PlatformServicesStatus status) {
    switch (status) {
        case PlatformServicesStatus::Available: return "Available";
        case PlatformServicesStatus::UnavailableDisabled: return "UnavailableDisabled";
        case PlatformServicesStatus::UnavailableMissing: return "UnavailableMissing";
        case PlatformServicesStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case PlatformServicesStatus::UnavailableOther: break;
    }
    return "UnavailableOther";
}

}  // namespace platform
