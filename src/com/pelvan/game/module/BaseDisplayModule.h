#pragma once
// A model object that may keep a display object of its own (heroes and equipment items). The
// display object is only held here; making it belongs to the display library.

#include <memory>

#include "com/pelvan/game/module/BaseModule.h"

namespace engine::display { class DisplayObject; }

namespace com::pelvan::game::module {

class BaseDisplayModule : public BaseModule {
public:
    BaseDisplayModule();
    ~BaseDisplayModule() override;

    // Forgets the kept display object without disposing it.
    void deleteResourceObj() { m_resourceObj.reset(); }

    double FADE_TIME = 0.5;

protected:
    std::shared_ptr<engine::display::DisplayObject> m_resourceObj;
};

}  // namespace com::pelvan::game::module
