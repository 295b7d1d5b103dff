#pragma once
#include <string>
#include <vector>

#include "platform/services/Announcer.h"

namespace platform {

// Records what was spoken, for tests that install it.
class FakeAnnouncer : public Announcer {
public:
    std::vector<std::string> spoken;

protected:
    void Speak(const std::string& sentence) override { spoken.push_back(sentence); }
};

}  // namespace platform
