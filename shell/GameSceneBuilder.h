#pragma once
#include "shell/GamePageBuilder.h"
#include "shell/screens/ScreenRegistry.h"

namespace platform {
class Scene;
class Element;
}  // namespace platform

namespace Scripts::Builder {

// Assembles the game scene: the one-instance managers, then the screens.
// Components are wired inside one build batch, so every Awake sees its
// fields filled.
class GameSceneBuilder {
public:
    struct Game {
        platform::Element* managers = nullptr;
        GamePageBuilder::Page gamePage;
        ScreenRegistry::Layers ui;  // page framework and screens
    };
    static Game Build(platform::Scene& scene);
};

}  // namespace Scripts::Builder
