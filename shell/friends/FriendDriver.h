#pragma once
#include <nlohmann/json.hpp>

namespace Scripts::Shell {

class HeadlessDriver;

// The driver's part of the friend modes, links and sharing: the `link URL`
// command (the rest of the line is the URL, spaces included, as platforms
// hand links over with "+" turned into a space), the share picture taken
// from the driver's offscreen frame, and the state's `friend` and `share`.
class FriendDriver {
public:
    static void Add(HeadlessDriver& driver);
    static void AddState(nlohmann::json& state);
};

}  // namespace Scripts::Shell
