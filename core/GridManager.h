#pragma once
#include "platform/Math.h"
#include "platform/SingletonBehaviour.h"
#include "platform/ui/GridLayoutGroup.h"

namespace Scripts::Manager {

// Builds the 6 x 5 grid from pooled tiles at each level start and sizes the cells.
class GridManager : public platform::SingletonBehaviour<GridManager> {
public:
    platform::Element* gridArea = nullptr;
    float gridWidth = 0;
    float gridHeight = 0;
    platform::Vector2 cellSize{140, 140};
    int width = 5;
    int height = 6;
    platform::GridLayoutGroup* gridLayoutGroup = nullptr;

    void LoadGrid();
    void SetGridLayout();
};

}  // namespace Scripts::Manager
