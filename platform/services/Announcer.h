#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Speaks a sentence through the platform's assistive technology (a screen
// reader), without moving the focus: a scored row, a refused guess.
class Announcer {
public:
    virtual ~Announcer() = default;

    void Announce(const std::string& sentence);
    // Every sentence announced in this run, oldest first (the last 50).
    const std::vector<std::string>& announced() const { return announced_; }

    // The announcer the game uses; a DesktopAnnouncer until one is installed.
    static Announcer& Current();
    static void SetCurrent(std::shared_ptr<Announcer> announcer);

protected:
    virtual void Speak(const std::string& sentence) = 0;

private:
    std::vector<std::string> announced_;
};

}  // namespace platform
