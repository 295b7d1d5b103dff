#include "core/GridManager.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/Tile.h"
#include "core/TilePool.h"
#include "platform/Element.h"

namespace Scripts::Manager {

void GridManager::LoadGrid() {
    auto* gm = GameManager::instance;
    auto* pool = TilePool::instance;
    if (!gm || !pool || !gridArea) return;
    for (auto& row : gm->words)
        for (auto* tile : row) pool->Return(tile);
    SetGridLayout();
    gm->words.clear();
    for (int r = 0; r < height; ++r) {
        GameManager::Row row;
        for (int c = 0; c < width; ++c) {
            Controller::Tile* tile = pool->Get();
            if (!tile) continue;
            tile->ResetTile();
            tile->element().SetParent(gridArea, true);
            tile->element().SetName("Tile_" + std::to_string(r) + "_" + std::to_string(c));
            tile->charIndexInWord = c % 5;
            tile->_firstPositionX = std::numeric_limits<float>::denorm_min();
            tile->element().localScale = {1, 1, 1};
            tile->ChangeStatus(TileStatus::NotPlayed, 0, 0);
            row.push_back(tile);
        }
        gm->words.push_back(std::move(row));
    }
    if (gridLayoutGroup) gridLayoutGroup->ForceRebuild();
}

void GridManager::SetGridLayout() {
    auto* gm = GameManager::instance;
    if (!gm || !gridLayoutGroup || !gridArea) return;
    if (width == static_cast<int>(gm->answer.size())) return;
    width = 5;
    platform::Vector2 area = gridArea->size();
    auto& pad = gridLayoutGroup->padding;
    gridWidth = area.x - pad.left - pad.right;
    gridHeight = area.y - pad.top - pad.bottom;
    float cw = (gridWidth - (width - 1) * 15.0f) / width;
    float ch = (gridHeight - (height - 1) * 15.0f) / height;
    float s;
    if (cw > ch) s = ((height - 1) * 15.0f + cw * height < gridHeight) ? cw : ch;
    else s = ((width - 1) * 15.0f + ch * width < gridWidth) ? ch : cw;
    s = std::min(s, 120.0f);
    cellSize = {s, s};
    gridLayoutGroup->cellSize = cellSize;
    gridLayoutGroup->childAlignment = platform::ChildAlignment::UpperCenter;
    gridLayoutGroup->cellSpacing = {15, 15};
    gridLayoutGroup->constraintCount = width;
    gridLayoutGroup->SetDirty();
}

}  // namespace Scripts::Manager
