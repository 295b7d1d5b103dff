#pragma once

namespace platform {
class Element;
}
namespace Scripts::Service {
class GDPRController;
}

namespace Scripts::Builder {

// The consent panel over every screen: a welcome header, the description with
// its two links and the accept button. Hidden until the consent check shows it.
class ConsentPanelBuilder {
public:
    static platform::Element& Build(platform::Element& canvas, Service::GDPRController& controller);
};

}  // namespace Scripts::Builder
