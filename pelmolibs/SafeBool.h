#pragma once
#include <cstdint>

#include "pelmolibs/SafeValue.h"

namespace Pelmo::PelmoLibs {

// A tamper-resistant flag: reads as false when its check fails.
using SafeBool = SafeValue<bool>;

}  // namespace Pelmo::PelmoLibs
