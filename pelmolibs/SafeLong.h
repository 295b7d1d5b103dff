#pragma once
#include <cstdint>

#include "pelmolibs/SafeValue.h"

namespace Pelmo::PelmoLibs {

// A tamper-resistant int64_t counter: reads as 0 when its check fails.
using SafeLong = SafeValue<std::int64_t>;

}  // namespace Pelmo::PelmoLibs
