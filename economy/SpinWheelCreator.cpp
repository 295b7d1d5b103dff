#include "economy/SpinWheelCreator.h"

#include <cmath>

#include "platform/Element.h"
#include "platform/ui/Image.h"

namespace Scripts::Controller {

void SpinWheelCreator::LayOut() {
    const int n = SliceCount(numberOfSlice);
    const float r = spinWheelRadius;
    element().SetSize({2 * r, 2 * r});
    constexpr float kPi = 3.14159265358979f;
    if (bordersParent)
        for (size_t i = 0; i < bordersParent->childCount(); ++i) {
            auto& border = *bordersParent->child(i);
            const bool shown = static_cast<int>(i) < n;
            border.SetActive(shown);
            if (!shown) continue;
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
            border.SetAnchor({0.5f, 0.5f}).SetPivot({0.5f, 0.5f}).SetSize({r, 50});
            border.SetPosition({r / 2 * std::sin(a), r / 2 * std::cos(a)});
            border.localEulerAngles = {0, 0, 90 - 360.0f * static_cast<float>(i) / static_cast<float>(n)};
        }
    if (slicesParent)
        for (size_t i = 0; i < slicesParent->childCount(); ++i) {
            auto& slice = *slicesParent->child(i);
            slice.SetActive(true);
            slice.SetAnchor({0.5f, 0.5f}).SetPivot({0.5f, 0.5f}).SetSize({2 * r, 2 * r}).SetPosition({0, 0});
            if (auto* image = slice.GetComponent<platform::Image>()) {
                image->type = platform::Image::Type::Filled;
                image->fillMethod = platform::Image::FillMethod::Radial360;
                image->fillOrigin = 2;  // top
                image->fillClockwise = true;
                image->fillAmount = n > 0 ? 1.0f / static_cast<float>(n) : 0;
            }
            slice.localEulerAngles = {0, 0, -360.0f * static_cast<float>(i) / static_cast<float>(n)};
            if (static_cast<int>(i) >= n) slice.SetActive(false);
        }
}

}  // namespace Scripts::Controller
