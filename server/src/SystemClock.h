/*
 * A Clock that answers real time, shared through Instance().
 */
#pragma once
#include "server/src/Clock.h"

namespace server {

class SystemClock final : public Clock {
public:
    int64_t NowMicros() const override;
    static const SystemClock& Instance();
};

}  // namespace server
