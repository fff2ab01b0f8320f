#pragma once
// The equipment slot icon: the slot's background (by slot index; the locked picture for a slot
// not open yet), the item's icon with its halo glow and, when the data asks with "lvMax", its
// level label, a pulse of the item's set symbol ("sympClip" true), and a tap action chosen by the
// data's "status":
//   0   the change list of the slot ("equip_fun_change_select");
//   5   the item's hub ("panel_equipchange");
//   -1  the attribute pop-up ("panelequipattrs") with a view entry whose "id" is the template id;
//   3   the skill-book picker; 1, 2 and 4 ask for "equip_fun_rise_select" (2 needs a pending
//       wash result, text 90113 else).
// A locked slot explains its lock (text 90423); a PVP icon ("isPVP") ignores taps and opens the
// attribute pop-up on a touch.
//
// The data is the slot's view entry ("id", "eid", "indexID_s", "status", "lock", "lockdesc",
// "lvMax", "isPVP", "sympClip" and the item record's keys): the icon takes "lvMax" out of it once
// the label is drawn, and writes nothing else into it.

#include <cstdint>
#include <memory>

#include "com/pelvan/game/ui/element/ItemEquipSelect.h"

namespace engine::events { class EnterFrameEvent; }

namespace com::pelvan::game::ui::element {

class ZAV_Button;

class ItemEquip : public ItemEquipSelect {
public:
    static constexpr const char* CLASS_NAME = "ItemEquip";
    static constexpr double SIDE = 100;

    // `_clipSympOneTimes` has no effect.
    explicit ItemEquip(bool _clipSympOneTimes = false);
    ~ItemEquip() override;

    std::shared_ptr<ZAV_Button> mBtn_selected;
    std::shared_ptr<engine::display::DisplayObject> mImg_symp;
    double mClip_timer = 0;
    bool mClipSymp = true;
    double mClip_times = 0;

    // True when the last build drew an item's icon (an empty slot draws its background only).
    bool showsItem() const noexcept { return static_cast<bool>(mEquipUI); }
    bool showsLock() const noexcept { return mShowsLock; }

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    // The slot's own size (100 x 100), so that neighbouring slots do not take each other's taps.
    void layoutWH() override;
    void clearChildren() override;

    virtual void onENTER_FRAME_symp(engine::events::EnterFrameEvent* _event = nullptr);
    virtual void onTOUCH(engine::events::TouchEvent* _event);

    // Draws only the item's icon (no slot background, no data): what the detail card shows.
    void showItem(const std::string& _id, const Value& _data, double _x, double _y, std::int32_t _lv);

    static lattice::controls::renderers::ItemRendererType registerRow();

private:
    bool mShowsLock = false;
};

}  // namespace com::pelvan::game::ui::element
