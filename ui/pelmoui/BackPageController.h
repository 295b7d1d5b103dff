#pragma once
#include <string>

#include "platform/Behaviour.h"

namespace PelmoUI {

class PelmoPageChild;

// Sits on a page reached from several places (shop, statistics, spin
// wheel) and remembers where its back leads. A back id may also name a
// popup (the lose popup sends the player to the shop): then the popup closes
// so the page can be seen, back leads to the page that was under the popup,
// and the popup opens again over it.
class BackPageController : public platform::Behaviour {
public:
    std::string _backPageId;

    // Call just before opening the page.
    void SetBackPageId(const std::string& backPageId);
    // Opens the stored page (and the popup to return to, if any).
    void BackPage();

    // The popup back will reopen; empty when none.
    const std::string& returnPopupId() const { return _returnPopupId; }

private:
    PelmoPageChild* OwnPage() const;
    std::string _returnPopupId;
};

}  // namespace PelmoUI
