#pragma once
// A tile of the new-character screen's hero row (160 x 160): the starting hero's card and, on the
// chosen hero (GlobalData::s_mInitAvatarID), a selection frame behind it. A tap plays the hero's
// voice; on another hero than the chosen one it also moves the frame to this tile, makes its hero
// the chosen one and has the new-character screen present it. A hero id without a definition
// shows the frame alone (an empty card) and can still be chosen.

#include <memory>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::game::ui::element {

class ItemInitAvatar : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemInitAvatar";
    static constexpr double ROW_SIZE = 160;
    static constexpr const char* FRAME = "UI_icon_frame_0_0000";
    // The card's place in the tile and the size of the hero card the frame surrounds (also the
    // clear area of a hero without definition).
    static constexpr double CARD_X = 30;
    static constexpr double CARD_Y = 100;
    static constexpr double CARD_SIZE = 88;

    ItemInitAvatar();
    ~ItemInitAvatar() override;

    // Registers the class with the row registry (once) and answers its renderer type.
    static lattice::controls::renderers::ItemRendererType rowType();

    // The selection frame; visible only on the chosen hero's tile.
    std::shared_ptr<engine::display::Image> mImg_frame;

    void init(const Value& _data) override;
    void layoutWH() override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void clearChildren() override;

    // Shows the frame when this tile's hero is the chosen one (it never hides it).
    virtual void changeVis();

private:
    std::string heroId() const;
    // Whether the tile's hero has a definition.
    bool known() const;
};

}  // namespace com::pelvan::game::ui::element
