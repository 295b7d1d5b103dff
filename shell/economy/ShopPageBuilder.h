#pragma once

namespace platform {
class Element;
}

namespace Scripts::Builder {

// The shop page "Shop": its coin counter and the video offer for coins.
// Opening it shows the offer when a video is ready; closing it offers the
// video once more (the popup "Rewarded", or after returning to the main
// page the after-shop panel).
class ShopPageBuilder {
public:
    static platform::Element& Build(platform::Element& pages, platform::Element& managers);
};

}  // namespace Scripts::Builder
