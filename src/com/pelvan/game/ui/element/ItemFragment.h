#pragma once
// A row of the equipment-fragment hunt (155 x 155): one fragment set of the player, its record
// {"id": the equipment template id, "data_base": how many of each piece the player holds}. It
// shows the equipment's picture (a tap opens the set's info pop-up), its name, a badge with the
// number of distinct pieces held and a held/total strip, and one button:
//   - every piece held: compose the set into the item ("user.compose_fragment"), unless the
//     equipment bag is full;
//   - otherwise hunt the missing pieces: after the energy test and the hero and equipment bag
//     tests the record starts the hunt (shape::startHunt: it becomes GlobalData::s_fragment_data
//     and the set is kept for the holders list) and the holders list opens.
// The row keeps the action it was built with until its list rebuilds it.
#include <memory>
#include <optional>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::display { class Quad; class Sprite; }
namespace engine::text { class TextField; }
namespace com::pelvan::game::module::equip { class Fragment; }

namespace com::pelvan::game::ui::element {

class ZAV_Button;
class ZAV_Scale9Button;

class ItemFragment : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemFragment";
    static constexpr const char* COMPOSE = "user.compose_fragment";
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemFragment();
    ~ItemFragment() override;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;
    virtual void onTRIGGERED_btn(engine::events::Event* _event);
    virtual void onTRIGGERED_info(engine::events::Event* _event);

    // The record part of the compose reply: the changed sets into the player's fragment map and
    // the items made into "my_equips"; answers the composed template id (the request's echoed
    // "eid"), or nothing for a reply that names none.
    static std::optional<std::string> applyCompose(const Value& _re);
    // The award of a composed set: the sound, the award pop-up and "update_fragment_list".
    static void announceCompose(const std::string& _eid);

    // Read by tests.
    bool isComplete() const noexcept { return mStatus_full; }
    const std::shared_ptr<ZAV_Scale9Button>& button() const noexcept { return mBtn; }
    const std::shared_ptr<ZAV_Button>& picture() const noexcept { return mEquipUI; }
    const std::shared_ptr<engine::text::TextField>& nameText() const noexcept { return mTxt_name; }
    const std::shared_ptr<engine::text::TextField>& countText() const noexcept { return mTxt_num; }
    int badgeCount() const noexcept { return mHeld; }

private:
    bool mStatus_full = false;
    std::shared_ptr<module::equip::Fragment> mFragment;
    std::shared_ptr<ZAV_Button> mEquipUI;
    std::shared_ptr<engine::text::TextField> mTxt_name;
    std::shared_ptr<engine::text::TextField> mTxt_num;
    std::shared_ptr<engine::text::TextField> mTxt_numS;
    std::shared_ptr<ZAV_Scale9Button> mBtn;
    std::shared_ptr<engine::display::Sprite> mTag_a;
    std::shared_ptr<engine::display::Quad> mBg_quad;
    int mHeld = 0;
    double _width = 155;
    double _height = 155;

    void compose();
    void hunt();
};

}  // namespace com::pelvan::game::ui::element
