#pragma once
#include <algorithm>

#include "platform/Affine.h"
#include "platform/Math.h"

namespace platform {

// Pixels kept clear at a target's edges (a notch, a home indicator).
struct SafeInsets {
    int top = 0, right = 0, bottom = 0, left = 0;
};

// How the y-up canvas sits on a target of width x height pixels (y down).
// The canvas is at least 1080 x 1920 layout units and takes the shape of the
// target's safe area from 3:4 (1440 x 1920) to 9:21 (1080 x 2520); its scale
// is the smaller of width/1080 and height/1920 (cs), so the grid and the
// keyboard keep their size in layout units and the pages' anchors spread
// the extra room. Only beyond those shapes (landscape) are there bars.
class Letterbox {
public:
    static constexpr float kCanvasWidth = 1080;   // the reference canvas
    static constexpr float kCanvasHeight = 1920;
    static constexpr float kMaxCanvasWidth = 1440;   // 3:4
    static constexpr float kMaxCanvasHeight = 2520;  // 9:21

    Letterbox() = default;
    Letterbox(int width, int height, SafeInsets safe = {}) : width_(width), height_(height) {
        const float areaW = static_cast<float>(width - safe.left - safe.right);
        const float areaH = static_cast<float>(height - safe.top - safe.bottom);
        scale_ = std::min(areaW / kCanvasWidth, areaH / kCanvasHeight);
        if (!(scale_ > 0)) {
            scale_ = 0;
            return;
        }
        canvasW_ = std::clamp(areaW / scale_, kCanvasWidth, kMaxCanvasWidth);
        canvasH_ = std::clamp(areaH / scale_, kCanvasHeight, kMaxCanvasHeight);
        offsetX_ = safe.left + (areaW - canvasW_ * scale_) / 2;
        offsetY_ = safe.top + (areaH - canvasH_ * scale_) / 2;
    }

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels per layout unit (the canvas scale factor cs).
    float scale() const { return scale_; }
    float offsetX() const { return offsetX_; }
    float offsetY() const { return offsetY_; }
    // The canvas's size in layout units.
    float canvasWidth() const { return canvasW_; }
    float canvasHeight() const { return canvasH_; }

    // Canvas (y-up) -> target pixels (y-down), as a transform.
    Affine CanvasToScreen() const {
        return {scale_, 0, 0, -scale_, offsetX_, offsetY_ + canvasH_ * scale_};
    }
    Vector2 ToScreen(Vector2 canvas) const { return CanvasToScreen().Apply(canvas); }
    Vector2 ToCanvas(Vector2 screen) const {
        if (scale_ <= 0) return {0, 0};
        return {(screen.x - offsetX_) / scale_, canvasH_ - (screen.y - offsetY_) / scale_};
    }
    // The canvas area on the target, in whole pixels.
    void CanvasPixels(int& x, int& y, int& w, int& h) const {
        x = static_cast<int>(offsetX_ + 0.5f);
        y = static_cast<int>(offsetY_ + 0.5f);
        w = static_cast<int>(offsetX_ + canvasW_ * scale_ + 0.5f) - x;
        h = static_cast<int>(offsetY_ + canvasH_ * scale_ + 0.5f) - y;
    }

private:
    int width_ = 0, height_ = 0;
    float scale_ = 0, offsetX_ = 0, offsetY_ = 0;
    float canvasW_ = kCanvasWidth, canvasH_ = kCanvasHeight;
};

}  // namespace platform
