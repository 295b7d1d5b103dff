#pragma once

namespace platform {
class Element;
}

namespace Scripts::Util {

class Helpers {
public:
    // Removes every child element of `t` (at the end of the frame, as any destroy).
    static void DeleteAllChildren(platform::Element& t);
};

}  // namespace Scripts::Util
