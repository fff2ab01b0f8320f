#pragma once
// The tile of one team slot in the team strip (ZAV_TeamSet) and, through ItemTeamEmbattle, in the
// formation. Slots 0 to 4 are the team's, 5 is the DN slot the strip shows after the team, 6 the
// assisting player's hero of a story fight.
//
// The tile draws its slot as it stands: the hero card (leader flag for slot 0, the leader tag for
// the main team's first hero outside exploration, the assisting tag for slot 6), an open empty
// slot, a locked one, or the DN slot (greyed below its level). A tap on a locked slot or on the DN
// slot below its level explains the lock; other taps select the tile and tell the team screens by
// the strip's show type.
//
// The tile's data is the strip's entry: a view entry (a copy) when the slot holds a hero, so the
// marks written here ("position") never reach the player's hero records.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::game::ui::element {

class ItemTeam : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemTeam";
    // The strip's show types.
    static constexpr const char* SHOW_TYPE_MAIN = "show_type_main";
    static constexpr const char* SHOW_TYPE_TEAM = "show_type_team";
    static constexpr const char* SHOW_TYPE_DN = "show_type_dn";
    static constexpr const char* SHOW_TYPE_DYNAMIC = "show_type_dynamic";
    // The tile's height: a slot card.
    static constexpr double TILE_HEIGHT = 110;

    // The list index of the team strip's current entry (the strip keeps it here: tiles of every
    // strip write it on a tap).
    static inline std::int32_t s_mCurrIndex = 0;

    ItemTeam();
    ~ItemTeam() override;

    // The row type of the class (registering it on first use).
    static lattice::controls::renderers::ItemRendererType rowType();

    // ---- Fields ----
    // -1, or the player level the DN slot needs while it is shown greyed.
    std::int32_t mDNisFalse = -1;
    std::shared_ptr<engine::display::Image> mIcon_null;
    // The show type recorded at the last layout (null: none).
    platform::Value _type = platform::Value::null();
    std::shared_ptr<engine::display::Image> _selectBg;
    std::shared_ptr<engine::display::Image> _teamLeader;

    // ---- Overrides ----
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void onCHANGE(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;

    // ---- Own slots ----
    // The selection frame grows in behind a selected tile (not on the home screen's strip).
    virtual void setSelect(const std::string& _funID);
    virtual void del_selectBg();
    // Tells the strip that this tile became its current entry (only when not selected yet).
    virtual void setSelfIndex(std::int32_t _index);

    // Whether the slot holds a hero (its id is neither absent, null nor "").
    static bool hasHero(const Value& _data);

protected:
    void button_touchHandler(engine::events::TouchEvent* event) override;

private:
    std::string typeText() const;
    // The locked-slot dialog (text 90012 with the slot's level, picture "A_1004_5").
    void popLocked() const;
    // The DN-slot dialog (text 90129 with its level, picture "A_1074_6").
    void popDnLevel() const;
};

}  // namespace com::pelvan::game::ui::element
