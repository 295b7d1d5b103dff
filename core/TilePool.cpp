#include "core/TilePool.h"

#include <string>

#include "core/Tile.h"
#include "platform/Element.h"

namespace Scripts::Manager {

void TilePool::OnAwake() { InitPool(initialPoolCapacity); }

void TilePool::InitPool(int capacity) {
    if (!tileTemplate) return;
    for (int i = 0; i < capacity; ++i) {
        int number = static_cast<int>(inactiveInstances.size()) + 1;  // serial by the stack size
        auto& e = element().AddChild("Tile");
        Controller::Tile& tile = tileTemplate(e);
        tile.id = number;
        ++created_;
        e.SetActive(false);
        tile.ResetTile();
        inactiveInstances.push(&tile);
    }
}

Controller::Tile* TilePool::Get() {
    if (inactiveInstances.empty()) InitPool(5);
    if (inactiveInstances.empty()) return nullptr;
    Controller::Tile* tile = inactiveInstances.top();
    inactiveInstances.pop();
    tile->element().localScale = {1, 1, 1};
    tile->element().SetActive(true);
    return tile;
}

void TilePool::Return(Controller::Tile* tile) {
    if (!tile) return;
    scene().tweens().Kill(tile->element().id());
    tile->element().SetParent(&element());
    tile->ResetTile();
    tile->element().SetActive(false);
    inactiveInstances.push(tile);
}

}  // namespace Scripts::Manager
