#pragma once
#include <functional>
#include <stack>

#include "platform/SingletonBehaviour.h"

namespace Scripts::Controller {
class Tile;
}

namespace Scripts::Manager {

// Keeps idle tiles so grids are built without creating elements.
class TilePool : public platform::SingletonBehaviour<TilePool> {
public:
    int initialPoolCapacity = 35;
    // The tile template: makes one tile under the given element.
    std::function<Controller::Tile&(platform::Element&)> tileTemplate;
    std::stack<Controller::Tile*> inactiveInstances;

    void InitPool(int capacity);
    Controller::Tile* Get();
    void Return(Controller::Tile* tile);
    int created() const { return created_; }

protected:
    void OnAwake() override;

private:
    int created_ = 0;
};

}  // namespace Scripts::Manager
