#pragma once
// The equipment hub ("panel_equipchange"): a pop-up with the item's detail card and its function
// buttons: rise, wash and magic for gear (wash and magic disabled until the player's level opens
// them), book feeding for a skill book, and for both the change button. Each button closes the hub
// and opens its function screen with the item handed over (shape::EquipItemCtx, or the slot for
// the change list); a locked function explains its level and keeps the hub open.
//
// The data is the slot's view entry: "id" (the item), "indexID_s" (the slot) and the item record's
// keys. The router makes a new hub for every opening.

#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace com::pelvan::game::module::equip { class Equip; }
namespace com::pelvan::game::ui::element {
class ZAV_DetailEquip;
class ZAV_Scale9Button;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::screen {

class PanelEquipChange : public PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelEquipChange";

    explicit PanelEquipChange(const platform::Value& _data = platform::Value::null());
    ~PanelEquipChange() override;

    std::shared_ptr<element::ZAV_DetailEquip> _detailEquip;
    std::shared_ptr<element::ZAV_Scale9Button> _rise, _wash, _book, _magic, _reset;
    std::shared_ptr<module::equip::Equip> _equip;
    platform::Value _data;
    double mWidth = 585;
    double mHeight = 530;

    void initializeHandler(engine::events::Event* _event) override;
    // The card and the buttons go whole, then the base's tear-down.
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    virtual void init();
    virtual void rise_Triggered(engine::events::Event* _event = nullptr);
    virtual void wash_Triggered(engine::events::Event* _event = nullptr);
    virtual void magic_Triggered(engine::events::Event* _event = nullptr);
    virtual void book_Triggered(engine::events::Event* _event = nullptr);
    virtual void reset_Triggered(engine::events::Event* _event = nullptr);

private:
    std::string itemId() const;
};

// The attribute pop-up ("panelequipattrs"): a read-only detail card of an item (an owned one, or a
// template id from a reward or shop row); the title is the template's name, with text 90586 and an
// ideographic space when the data has "isSoul".
class PanelEquipAttrs : public PanelBase {
public:
    static constexpr const char* CLASS_NAME = "PanelEquipAttrs";

    explicit PanelEquipAttrs(const platform::Value& _data = platform::Value::undefined());
    ~PanelEquipAttrs() override;

    platform::Value _data;
    std::shared_ptr<element::ZAV_DetailEquip> _detailEquip;

    void initializeHandler(engine::events::Event* _event) override;
    void onCLOSE_PANEL_SELF(engine::events::Event* _event = nullptr) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // The title for the data.
    static std::string titleOf(const platform::Value& _data);
};

}  // namespace com::pelvan::game::ui::screen
