#pragma once
// The tile of one team slot on the formation screen: the team panel's five tiles and the assisting
// player's tile. Besides the slot (ItemTeam) it shows the hero's action order, is 94 wide beside an
// assisting tile and 111 otherwise, starts a drag when touched, and, as the fight-alone
// placeholder (status -1), leads back to the assisting-friend choice when tapped.
//
// A hero's tile registers itself by hero id (tileOf), so the formation screen finds the tile whose
// mask tells that its hero stands on the battle map. The table holds no tile alive.

#include <map>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemTeam.h"

namespace engine::text { class TextField; }
namespace com::pelvan::game::ui::screen { class PanelBase; }

namespace com::pelvan::game::ui::element {

class ItemTeamEmbattle : public ItemTeam {
public:
    static constexpr const char* CLASS_NAME = "ItemTeamEmbattle";

    ItemTeamEmbattle();
    ~ItemTeamEmbattle() override;

    static lattice::controls::renderers::ItemRendererType rowType();

    // ---- Fields ----
    std::shared_ptr<engine::text::TextField> m_actionNumTF;
    // The formation screen, set by it on the assisting player's tile only (not owned).
    screen::PanelBase* mPanelPVEembattle = nullptr;

    // ---- Overrides ----
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;

    // ---- Own slots ----
    virtual void onTOUCH(engine::events::TouchEvent* _event);
    // The order number on the card: the data's index_fight, or after every team member for the
    // assisting hero (slot 6).
    virtual void setActionNumber();

    // ---- The formation's tile table and drag source ----
    // Empties the table (the team panel does so before its tiles register again).
    static void clearTiles();
    // The tile showing the hero, or null.
    static std::shared_ptr<ItemTeamEmbattle> tileOf(const std::string& _id);
    // The tile whose touch started the last drag, or null.
    static std::shared_ptr<ItemTeamEmbattle> dragTile();

private:
    static std::map<std::string, std::weak_ptr<ItemTeamEmbattle>>& tiles();
    static std::weak_ptr<ItemTeamEmbattle>& dragSource();
};

}  // namespace com::pelvan::game::ui::element
