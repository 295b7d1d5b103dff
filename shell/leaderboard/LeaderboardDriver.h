#pragma once
#include <nlohmann/json.hpp>

namespace Scripts::Shell {

class HeadlessDriver;

// The leaderboards' part of the headless driver: `input TEXT` types TEXT
// through the window's text-input path (into the focused input, else onto
// the on-screen keyboard), and `state` "leaderboard": `locked`, `view`
// ("lifetime" or "periodic"), `rows` (rank, name, score, medal) and `own`
// (the player's row or null).
class LeaderboardDriver {
public:
    static void AddCommands(HeadlessDriver& driver);
    static void AddState(nlohmann::json& state);
};

}  // namespace Scripts::Shell
