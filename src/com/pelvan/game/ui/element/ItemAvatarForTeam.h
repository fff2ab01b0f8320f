#pragma once
// A hero tile of the hero choice for a team slot ("panel_team_avatar"): the hero's card (104 x 104)
// with its marks, or the empty tile that empties the slot. A tap puts the hero into the slot
// through the game rules (changeTeam for a team slot, changeDNteam for a DN slot), which send the
// team; an accepted change is announced ("update_team_dn_change_only" in team mode, then
// "change_team_member"), and the choice closes on it.
//
// Marks, from the edited team (GlobalData::s_tempTeam, its leadership that of s_tempTeamID):
//   1  a member of the edited team (the tag says its place); the leader is masked while the slot
//      being filled is empty;
//   3  a hero of action type 3 (team mode): masked, refused with text 90511;
//   2  a hero whose leadership would pass the limit (team mode): masked, refused with text 10015;
//   5  a hero placed in a DN slot.
// The leader put into an empty slot (the slot's "id" null or absent) is refused with text 10132.

#include <cstdint>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::game::ui::element {

class ItemAvatarForTeam : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemAvatarForTeam";
    static constexpr double W_H_MAX = 104;

    // The mark of an entry: what init draws and a tap checks.
    struct Mark {
        std::int32_t type = 0;     // 0, 1, 2, 3 or 5
        bool mask = false;
        std::int32_t place = -1;   // the hero's index in the edited team, -1 outside
        std::int32_t leadership = 0;
        bool operator==(const Mark&) const = default;
    };

    explicit ItemAvatarForTeam(std::int32_t _status = -1);
    ~ItemAvatarForTeam() override;

    static lattice::controls::renderers::ItemRendererType registerRow();
    static Mark markOf(const Value& entry);
    static bool isEmptyEntry(const Value& entry);

    std::int32_t mTLS = 0;
    std::int32_t _type = 0;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;
    void checkLock() override;

    // The tap's road on an entry (the tile's data): refusals, then the change and its events.
    // Answers whether the change was accepted.
    static bool choose(const Value& entry);
};

}  // namespace com::pelvan::game::ui::element
