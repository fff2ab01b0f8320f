#pragma once
// One of the player's own zones: the character's level and name over a button with the zone's
// label (the entry's "info", HTML, centred on the button). Only the button chooses the zone: it
// plays the button sound, makes the entry's "zone" the current zone and announces it with
// "update_service_change".

#include <memory>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::element {

class ZAV_Scale9Button;

class ItemMyService : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemMyService";
    static constexpr double ROW_WIDTH = 255;
    static constexpr double ROW_HEIGHT = 128;

    ItemMyService();
    ~ItemMyService() override;

    static lattice::controls::renderers::ItemRendererType rowType();

    std::shared_ptr<engine::text::TextField> mLv;
    std::shared_ptr<engine::text::TextField> mName;
    std::shared_ptr<ZAV_Scale9Button> mService;

    void init(const Value& _data) override;
    void layoutWH() override;
    // A tap on the row outside the button does nothing.
    void onTRIGGERED(engine::events::Event* _event) override;
    virtual void onTriggered(engine::events::Event* _event);
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void clearChildren() override;
};

}  // namespace com::pelvan::game::ui::element
