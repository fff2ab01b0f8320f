#pragma once
// The tile of one server zone in the server list: a button-shaped tile (220 x 50) in a row of
// 255 x 62 with the zone's label (the record's "info", HTML) centred on it once the label has been
// drawn. A tap anywhere on the row plays the button sound, makes the record's "id" the current
// zone (GlobalData::s_mServiceID) and announces it with "update_service_change" on the game's
// event bus; the title screen then closes the list.

#include <memory>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::game::ui::element {

class ZAV_Scale9Button;

class ItemService : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemService";
    static constexpr const char* UPDATE_SERVICE_CHANGE = "update_service_change";
    static constexpr double ROW_WIDTH = 255;
    static constexpr double ROW_HEIGHT = 62;
    static constexpr double TILE_WIDTH = 220;
    static constexpr double TILE_HEIGHT = 50;
    // The room a label keeps from the tile's edges when it is drawn smaller to fit.
    static constexpr double LABEL_INSET = 4;

    ItemService();
    ~ItemService() override;

    // Registers the class with the row registry (once) and answers its renderer type.
    static lattice::controls::renderers::ItemRendererType rowType();

    // The tile, a child of the row only.
    std::shared_ptr<ZAV_Scale9Button> mTile;

    void init(const Value& _data) override;
    void layoutWH() override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void clearChildren() override;

private:
    // Centres the drawn label on the tile (also when it is wider or taller than the tile).
    void centreLabel();
};

}  // namespace com::pelvan::game::ui::element
