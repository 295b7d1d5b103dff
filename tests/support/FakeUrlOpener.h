#pragma once
#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace platform {

// A UrlOpener that opens nothing and records every address it was given.
class FakeUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;
    bool succeeds = true;

    bool Open(const std::string& address) override {
        opened.push_back(address);
        return succeeds;
    }
};

}  // namespace platform
