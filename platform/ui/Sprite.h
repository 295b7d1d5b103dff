#pragma once
#include <memory>
#include <string>

#include "platform/Math.h"

namespace platform {

// A picture an Image draws. Flat shapes are drawn by the renderer from their
// description; files come from Data/Sprites. `tint` is the picture's own
// colour (multiplied with the image colour), so themes can ship key faces of
// different colours.
struct Sprite {
    enum class Shape { Rect, RoundedRect, Circle, Ring, File };

    std::string name;  // identity (what tests and theme lists compare)
    Shape shape = Shape::Rect;
    float radius = 0;       // corner radius (RoundedRect), in layout units
    float thickness = 0;    // ring width (Ring), or border width for an outlined RoundedRect
    Color tint = Color::White();
    std::string file;       // Data/Sprites/<file> for Shape::File (PNG or SVG)

    bool operator==(const Sprite& o) const { return name == o.name; }

    static Sprite Rounded(std::string name, float radius, Color tint = Color::White()) {
        Sprite s;
        s.name = std::move(name);
        s.shape = Shape::RoundedRect;
        s.radius = radius;
        s.tint = tint;
        return s;
    }
    static Sprite Outline(std::string name, float radius, float thickness, Color tint = Color::White()) {
        Sprite s = Rounded(std::move(name), radius, tint);
        s.thickness = thickness;
        return s;
    }
    static Sprite Circle(std::string name, Color tint = Color::White()) {
        Sprite s;
        s.name = std::move(name);
        s.shape = Shape::Circle;
        s.tint = tint;
        return s;
    }
    static Sprite Ring(std::string name, float thickness, Color tint = Color::White()) {
        Sprite s;
        s.name = std::move(name);
        s.shape = Shape::Ring;
        s.thickness = thickness;
        s.tint = tint;
        return s;
    }
    static Sprite FromFile(std::string file, Color tint = Color::White()) {
        Sprite s;
        s.name = file;
        s.shape = Shape::File;
        s.file = std::move(file);
        s.tint = tint;
        return s;
    }
};

}  // namespace platform
