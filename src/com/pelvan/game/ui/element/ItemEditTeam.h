#pragma once
// A row of the team editor ("panel_editteam"): one slot of the edited team, its hero (card, name,
// level) or an empty or locked slot, and the action button of the row's state:
//   selected  1  the selected row: "yx" opens the hero choice for the slot (text 25062 on the
//                leader's row, 25063 on the others);
//             0  a row that can take the selected hero: "wz" moves it here (text 25022);
//            -1  neither: no button.
// A tap on a row selects it and sets every other row's state; a second tap on the selected row
// clears the selection. A "wz" move asks the game rules first (changeTeam, which sends the team);
// only an accepted move swaps the two slots' equipment sets and sends them ("user.equip_dress"
// through OptimisticRecordChange: a refusal by the server brings the accepted sets back), then
// announces the change ("update_team_dn_change_only", "change_team_member",
// "update_team_avatar_list"). The rows are view entries of the hero records.

#include <cstdint>
#include <memory>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::display { class Image; class Sprite; class DisplayObject; }
namespace lattice::display { class Scale9Image; }

namespace com::pelvan::game::ui::element {

class ZAV_Scale9Button;
class ZAV_TextField;

class ItemEditTeam : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemEditTeam";
    static constexpr const char* BTN_YX = "yx";
    static constexpr const char* BTN_WZ = "wz";

    ItemEditTeam();
    ~ItemEditTeam() override;

    static lattice::controls::renderers::ItemRendererType registerRow();

    bool _lock = false;
    std::shared_ptr<lattice::display::Scale9Image> _bg;
    std::shared_ptr<engine::display::DisplayObject> _role;
    std::shared_ptr<ZAV_TextField> _name;
    std::shared_ptr<ZAV_TextField> _level;
    std::shared_ptr<ZAV_Scale9Button> _send;
    Value _data = Value::null();
    std::shared_ptr<engine::display::Image> _teamLeader;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;
    virtual void item_Touch(engine::events::TouchEvent* _event);
    virtual void send_Triggered(engine::events::Event* _event);

    // The states of the rows after a tap on row `tapped` (the rows' data, in list order; `last`
    // the row tapped before, null for none). Writes "selected" into the rows.
    static void selectRows(platform::Value& rows, const platform::Value& tapped, const platform::Value& last);
    // The "wz" move of the selected row `selected` into row `target` (its list index `at`).
    // Answers whether the game rules accepted it.
    static bool move(const platform::Value& selected, const platform::Value& target, std::int32_t at);
    // The record part of "user.equip_dress": the echoed sets become the player's as_equips.
    static void re_equip_dress(const platform::Value& _re);
};

}  // namespace com::pelvan::game::ui::element
