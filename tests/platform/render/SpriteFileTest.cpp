#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/Sprite.h"

namespace platform::test {
namespace {

// Picture files come from <resource root>/Data/Sprites.
class SpriteFileTest : public RenderFixture {
protected:
    std::filesystem::path root;
    std::filesystem::path oldRoot;
    void SetUp() override {
        oldRoot = Resources::Root();
        root = std::filesystem::temp_directory_path() / ("wv_sprites_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Data" / "Sprites");
        // A 4 x 4 PNG: blue on the left half, green on the right.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = 0, p[1] = x < 2 ? 0 : 255, p[2] = x < 2 ? 255 : 0, p[3] = 255;
            }
        IMG_SavePNG(s, (root / "Data/Sprites/halves.png").string().c_str());
        SDL_FreeSurface(s);
        std::ofstream(root / "Data/Sprites/dot.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
               "<circle cx='5' cy='5' r='5' fill='#ff0000'/></svg>";
        Resources::SetRoot(root);
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(root);
    }
};

TEST_F(SpriteFileTest, PngAndSvgFilesAreDrawnStretchedToTheElement) {
    auto& png = Box({300, 960}, {400, 400});
    png.AddComponent<Image>(Color::White(), Sprite::FromFile("halves.png"));
    auto& svg = Box({800, 960}, {400, 400});
    svg.AddComponent<Image>(Color::White(), Sprite::FromFile("dot.svg"));
    Draw();
    EXPECT_TRUE(Near(At({200, 960}), Color{0, 0, 1, 1}, 0.1f)) << Str(At({200, 960}));
    EXPECT_TRUE(Near(At({400, 960}), Color{0, 1, 0, 1}, 0.1f)) << Str(At({400, 960}));
    EXPECT_TRUE(Near(At({800, 960}), kRed, 0.1f)) << Str(At({800, 960}));
    EXPECT_TRUE(Near(At({620, 1140}), Color::White(), 0.1f));  // outside the dot, inside its box
}

TEST_F(SpriteFileTest, NamesOutsideTheSpriteFolderAreRefused) {
    std::ofstream(root / "Data" / "secret.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
                                                  "<rect width='4' height='4' fill='#000'/></svg>";
    std::vector<std::string> lines;
    auto old = Log::SetCapture([&](LogLevel, const std::string& l) { lines.push_back(l); });
    for (const char* name : {"../secret.svg", "/etc/passwd", "missing.png"}) {
        Scene s;
        Renderer r(s);
        auto& e = s.root().AddChild("x");
        e.Stretch();
        e.AddComponent<Image>(Color::White(), Sprite::FromFile(name));
        ASSERT_TRUE(r.RenderOffscreen(54, 96));
        EXPECT_TRUE(Near(r.ReadPixel(27, 48), Color::White())) << name;
    }
    Log::SetCapture(old);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("refused"), std::string::npos);
    EXPECT_NE(lines[1].find("refused"), std::string::npos);
    EXPECT_NE(lines[2].find("cannot load"), std::string::npos);
}

}  // namespace
}  // namespace platform::test
