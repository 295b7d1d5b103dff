#pragma once
#include <cstdint>

#include "pelmolibs/SafeValue.h"

namespace Pelmo::PelmoLibs {

// A tamper-resistant int32_t counter: reads as 0 when its check fails.
using SafeInt = SafeValue<std::int32_t>;

}  // namespace Pelmo::PelmoLibs
