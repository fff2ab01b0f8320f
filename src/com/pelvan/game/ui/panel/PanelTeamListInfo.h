#pragma once
// The team member pager ("equip_fun_change"): the main team's strip (ZAV_TeamSet) over one large
// hero card (ZAV_DetailAvatar) per member, paged sideways by a swipe, with the DN team page
// (PanelCenterDNTeam) after the fifth member once the player's level opens it.
//
// - Page positions 0-4 are the team's slots, 5 the DN page. At most three pages exist: the
//   current one at x 0 and its neighbours parked one stage width to the left and right; every
//   rebuild makes the neighbours anew, a locked slot has no page.
// - A swipe counts only when it begins in the start area (the card's portrait, or the DN page's
//   body); more than 150 px sideways or more than 50 px up or down turns the page (then the
//   side the page was dragged to decides), anything less springs back. Turns and spring-backs
//   are 0.5 s linear tweens on the game juggler; meanwhile the pager takes no touches.
// - A member's entry (getTeamData) is a view entry: a copy of the hero record with the slot keys
//   ("indexID_s", "index_fight", "id", "type", "index"); the player's records are never written.
// - The card events ("update_equip_list_data", "update_avatar_starup", "change_team_member",
//   "update_panelequip") are listened to only while a member page is current; every bus listener
//   is an owned subscription.
// - During the first tutorial's steps "id3" and "id5" the strip and the swipe are switched off;
//   every check after that switches them on again.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "engine/events/Subscription.h"
#include "platform/Value.h"

namespace engine::display { class DisplayObject; class Quad; }
namespace engine::events { class TouchEvent; }
namespace com::pelvan::game::ui::element {
class ZAV_DetailAvatar;
class ZAV_TeamSet;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::screen { class PanelCenterDNTeam; }

namespace com::pelvan::game::ui::panel {

class PanelTeamListInfo : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelTeamListInfo";
    static constexpr const char* SHOW_TYPE_TEAM = "show_type_team";
    static constexpr const char* SHOW_TYPE_DN = "show_type_dn";
    static constexpr int DN_PAGE = 5;
    static constexpr double TURN_TIME = 0.5;
    // The page-turn thresholds: more than this far sideways, more than this far up or down.
    static constexpr double PAGE_NEXT_W = 150;
    static constexpr double PAGE_NEXT_H = 50;

    explicit PanelTeamListInfo(const std::string& _showType = SHOW_TYPE_TEAM);
    ~PanelTeamListInfo() override;

    // True from the pager's build until it leaves the stage (the equipment pop-ups read it).
    static bool isTeamListInfo();

    // ---- Fields ----
    std::int32_t _leftX = 0;
    std::int32_t _rightX = 0;
    std::int32_t _index = 0;
    std::shared_ptr<element::ZAV_TeamSet> _teamSet;
    // The current page: a member card or the DN page; null while rebuilding.
    std::shared_ptr<engine::display::DisplayObject> _detailAvatar;
    std::string mShowType;
    std::string mType_curr;
    std::shared_ptr<element::ZAV_DetailAvatar> _left;
    std::shared_ptr<engine::display::DisplayObject> _right;
    bool _beginInArea = false;
    double _beginX = 0;
    double _beginY = 0;
    bool _touchOn = false;
    std::shared_ptr<engine::display::Quad> _touchBg;

    // ---- Overrides ----
    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    // A pager disposed while still on the stage clears the flag and its listeners too.
    void dispose() override;

    // ---- Own operations ----
    // The main team's entry of a slot 0-4 (a view entry), null outside.
    static platform::Value getTeamData(std::int32_t index);
    virtual void setUIs(const std::string& _type);
    virtual void this_Touch(engine::events::TouchEvent* e);
    virtual bool checkMove(double curX) const;
    virtual void recover(std::int32_t value);
    virtual void nextFun(std::int32_t tag);
    virtual void checkEnable(bool b);
    virtual void checkGuideDN();
    virtual void updateAvatar(const std::string& value = "none", std::int32_t index = -1);
    virtual void checkVisible();
    virtual void delUIs();
    virtual void checkGuide();

    // ---- Bus handlers ----
    void onUPDATE_TEAM_DN_CHANGE(engine::events::Event* e, const platform::Value& data);
    void UPDATE_TEAM_DN_CHANGE_ONLY(engine::events::Event* e, const platform::Value& data);
    void UPDATE_AVATAR_FOSTER(engine::events::Event* e);
    void UPDATE_EQUIP_LIST_DATA(engine::events::Event* e);
    void UPDATE_AVATAR_STARUP(engine::events::Event* e);
    void UPDATE_PANELINFO(engine::events::Event* e, const platform::Value& data);
    void CHANGE_TEAM_MEMBER_LOCK(engine::events::Event* e);
    void UPDATE_PANELEQUIP(engine::events::Event* e);
    void PANEL_DETAILALL_CLOSE(engine::events::Event* e, const platform::Value& data);

    // For tests and the owners' layout.
    element::ZAV_DetailAvatar* currentCard() const;
    screen::PanelCenterDNTeam* currentDN() const;
    bool cardEventsOn() const { return mCardData.size() > 0; }
    bool lockEventOn() const { return mLockOn; }
    bool touchOn() const { return _touchOn; }
    // The start area of a swipe, in the pager's coordinates.
    platform::Value startArea() const;

private:
    std::shared_ptr<element::ZAV_DetailAvatar> makeCard(const platform::Value& entry, bool voice, double x) const;
    std::shared_ptr<screen::PanelCenterDNTeam> makeDN(bool speak, double x) const;
    void registerCardEvents(bool withKept);
    void unregisterCardEvents();
    void touchListener(bool on);
    void turnComplete(bool forward);
    void springComplete();
    void rebindCurrent(const platform::Value& entry, bool voice);
    static bool dnOpen();
    double stripBottom() const;
    void addStrip();
    bool mStripCleared = false;

    engine::events::Subscriptions mCardData;   // the four data card events
    engine::events::Subscriptions mCardKept;   // "change_team_member_lock", "panel_detailall_close"
    bool mDetailCloseOn = false;
    bool mBuilt = false;   // this pager set the equipment pop-ups' flag
    bool mLockOn = false;
};

}  // namespace com::pelvan::game::ui::panel
