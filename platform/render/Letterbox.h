#pragma once
#include <algorithm>

#include "platform/Affine.h"
#include "platform/Math.h"

namespace platform {

// How the 1080 x 1920 y-up canvas sits on a target of width x height pixels
// (y down): scaled by the smaller of width/1080 and height/1920 and centred,
// with bars on the two remaining sides.
class Letterbox {
public:
    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;

    Letterbox() = default;
    Letterbox(int width, int height) : width_(width), height_(height) {
        scale_ = std::min(width / kCanvasWidth, height / kCanvasHeight);
        if (scale_ < 0) scale_ = 0;
        offsetX_ = (width - kCanvasWidth * scale_) / 2;
        offsetY_ = (height - kCanvasHeight * scale_) / 2;
    }

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels per layout unit (the canvas scale factor cs).
    float scale() const { return scale_; }
    float offsetX() const { return offsetX_; }
    float offsetY() const { return offsetY_; }

    // Canvas (y-up) -> target pixels (y-down), as a transform.
    Affine CanvasToScreen() const {
        return {scale_, 0, 0, -scale_, offsetX_, offsetY_ + kCanvasHeight * scale_};
    }
    Vector2 ToScreen(Vector2 canvas) const { return CanvasToScreen().Apply(canvas); }
    Vector2 ToCanvas(Vector2 screen) const {
        if (scale_ <= 0) return {0, 0};
        return {(screen.x - offsetX_) / scale_, kCanvasHeight - (screen.y - offsetY_) / scale_};
    }
    // The canvas area on the target, in whole pixels.
    void CanvasPixels(int& x, int& y, int& w, int& h) const {
        x = static_cast<int>(offsetX_ + 0.5f);
        y = static_cast<int>(offsetY_ + 0.5f);
        w = static_cast<int>(offsetX_ + kCanvasWidth * scale_ + 0.5f) - x;
        h = static_cast<int>(offsetY_ + kCanvasHeight * scale_ + 0.5f) - y;
    }

private:
    int width_ = 0, height_ = 0;
    float scale_ = 0, offsetX_ = 0, offsetY_ = 0;
};

}  // namespace platform
