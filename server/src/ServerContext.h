#pragma once
#include "server/src/Clock.h"
#include "server/src/RateLimiter.h"
#include "server/src/RequestAuth.h"
#include "server/src/Settings.h"
#include "server/src/Storage.h"

namespace server {

class LeaderboardService;

// What every handler group works with; owned by GameServer.
struct ServerContext {
    const Settings& settings;
    Storage& storage;
    const Clock& clock;
    const RequestAuth& auth;
    RateLimiter& limiter;
    LeaderboardService& leaderboards;
};

}  // namespace server
