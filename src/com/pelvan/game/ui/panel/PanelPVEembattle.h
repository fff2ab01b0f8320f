#pragma once
// The formation pop-up every fight is prepared on ("center_pve_embattle" and the arena, fragment
// hunt, tournament and exploration ids, which the router opens with their fight mode set). It
// shows the coming battle's map at 0.9 scale with its lanes, the team row with an assisting
// player's tile in a story fight, the stage's win conditions and the mode's buttons. The player
// drags heroes from the tiles or the map onto the lanes; start checks the formation and raises
// "stage_game", on which the root sends the battle's fight request.
//
// Every refresh makes a new battle, rebuilds the drag icons (one per hero that may fight, the
// assisting hero last) and arranges them at random. The icons' records are view entries: the
// player's hero records are never written.
//
// Drag and drop (PanelPVEembattle.drag.cpp): an icon stands for a hero while it is dragged; a drop
// on a lane places or moves the hero there (nearer lane, halves up; sideways clamped), a drop off
// the lanes takes it off. In exploration every drop lands on the one lane.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace engine::text { class TextField; }
namespace com::pelvan::game::module::map { class GameMap; }
namespace com::pelvan::game::ui::element {
class ItemBase;
class ItemDDAvatar;
class ItemTeamEmbattle;
class ZAV_Scale9Button;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::panel {

class PanelPVEembattleTeam;

class PanelPVEembattle : public screen::PanelCenterPVE {
public:
    static constexpr const char* CLASS_NAME = "PanelPVEembattle";
    static constexpr double MAP_SCALE = 0.9;
    static constexpr const char* BTN_NAME_RANDOM = "btn_name_random";
    static constexpr const char* BTN_NAME_PLAY = "btn_name_play";
    static constexpr const char* BTN_NAME_APPLY = "btn_name_apply";
    static constexpr const char* BTN_NAME_TEAM = "btn_name_team";
    static constexpr const char* BTN_NAME_BACK = "btn_name_back";
    static constexpr const char* BTN_NAME_CHANGETEAM = "btn_name_changeteam";
    // A second random arrangement within this many ms of the last one is ignored.
    static constexpr double RANDOM_PAUSE_MS = 500;

    // The time (ms since the epoch) of the last random arrangement.
    static inline double lastTime = 0;
    // The battle the formation made last (GameMap::currentMap while it is current). It outlives the
    // pop-up: the root fights it on "stage_game"; the next formation's map replaces it.
    static std::shared_ptr<module::map::GameMap>& battle();

    PanelPVEembattle();
    ~PanelPVEembattle() override;

    // ---- Fields ----
    std::shared_ptr<PanelPVEembattleTeam> mPanelTeamSet;
    std::shared_ptr<engine::display::Sprite> mPanelMap;
    std::shared_ptr<engine::display::Sprite> mList_drag;
    std::vector<std::shared_ptr<element::ItemDDAvatar>> mArr_drag;
    std::shared_ptr<element::ItemDDAvatar> mCurr_drag;
    platform::geom::Rectangle mRec_s;
    platform::geom::Point mPoint_to;
    double mOffset_drag;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_random;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_play;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_apply;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_team;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_changeTeam;
    std::shared_ptr<engine::text::TextField> mExploration_Power;
    std::shared_ptr<engine::display::Sprite> mBuff_spr;
    std::shared_ptr<engine::display::Image> mBuff_bg;
    std::shared_ptr<engine::text::TextField> mBuff_txt;
    std::shared_ptr<element::ZAV_Scale9Button> mExploration_Back;
    std::shared_ptr<engine::text::TextField> mTxt_sign;
    std::shared_ptr<element::ItemTeamEmbattle> mFriend;
    std::shared_ptr<engine::display::Sprite> mMap;
    std::shared_ptr<lattice::display::Scale9Image> m9x9_bg;

    // ---- Overrides ----
    void initializeHandler(engine::events::Event* _event) override;
    // The win conditions, the drag icons, the battle's own side from them and a random arrangement.
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void clear() override;
    // Back to the mode's hub.
    void onTRIGGERED(engine::events::Event* _event) override;

    // ---- Own slots ----
    virtual void onUPDATE_TEAM_PK_LIST(engine::events::Event* _event);
    virtual void randomEmbattle();
    virtual void onTRIGGERED_(engine::events::Event* _event);
    virtual void setFriendUI();
    // A new battle, the team row (made once, refreshed after) and the assisting player's tile.
    virtual void onUPDATE_PVE_DRAG_TEAM(engine::events::Event* _event = nullptr);
    virtual void onUPDATE_PVE_DRAG(engine::events::Event* _event);
    virtual void setListDrag();
    virtual void onSTART_PVE_DRAG(engine::events::Event* _event);
    // The tile of a hero ("" is the assisting player's tile in a story fight), or null.
    virtual std::shared_ptr<element::ItemBase> getItem(const std::string& _id);
    virtual void setItemMask(const std::string& _id, bool _mask);
    virtual void setMapUI();

    // The pop-up's height for the mode: int(SCREEN_HEIGHT x 0.35 + 470).
    static std::int32_t popHeight();
    // The start check: 0 when the formation may fight, else the text id of what is missing (31000
    // a hero not placed, 31001 a lane without a hero).
    std::int32_t startCheck() const;
    // The assisting player's hero as a formation record (a copy with "id", "isF" and
    // "indexID_s" 6), or null when none assists.
    static platform::Value helpEntry();

    // Where a drop at (lane offset, position) puts a hero: the nearer lane (halves up), the
    // sideways offset clamped to +-sideOffset around that lane's centre and the position to the own
    // part of the lane, rounded. None when the battle refuses the spot (GameMap::checkAdd); in
    // exploration every drop lands on the one lane.
    struct Placement {
        std::int32_t lane = 0;
        std::int32_t offset = 0;
        std::int32_t pos = 0;
    };
    static std::optional<Placement> placementFor(const module::map::GameMap& _battle, const platform::geom::Point& _p,
                                                 bool _exploration);
    // The drop of the dragged icon at (lane offset, position): the hero is placed (or moved) there,
    // or taken off for a refused spot; the drag ends.
    void drop(const platform::geom::Point& _p);

private:
    void onTouchAvatar(engine::events::Event* _event, const platform::Value& _data);
    void onTOUCH(engine::events::TouchEvent* _event);
    // The dragged icon's spot on the battle map as (lane offset, position).
    platform::geom::Point pointToPlace() const;
    bool pointIsValid(const platform::geom::Point& _p) const;
    void moveIcon(const platform::geom::Point& _global);
    std::shared_ptr<element::ZAV_Scale9Button> makeButton(int _text, const char* _name);
    void addIcon(const platform::Value& _record);
};

}  // namespace com::pelvan::game::ui::panel
