#pragma once
// The destiny team screen's class and the destiny engine, its static part.
//
// A destiny is a bonus a hero earns when named heroes stand beside it (in its team or in the
// player's DN slots) or when it wears named equipment. The rules are the model's
// (module/avatar/DestinyAndDNRules.h, where the heroes' stats and the battle read them, and the
// heroes and items keep them); these statics call them and add the coloured lines the screens show,
// and colour the lines of what a hero or an item keeps where it is drawn. Each call reads the configuration
// and the team data it is given (null arguments: the logged-in player's) and answers fresh records:
//   getDestinyMyAll   the totals of one hero: "arr" (one row result per row), the sixteen bonus sums
//                     of the complete rows ("hp" ... "tough" flat, "hpP" ... "toughP" fractions),
//                     "skill0"/"skill1" (the last complete row granting each, else ""), "htmlArr"
//                     (one coloured line per row), "nameStr" and "nameArr" (null without rows)
//   getDestinyMyEvery one row for one hero: "isOK", the sixteen values, "skill0", "skill1", "info"
//                     (the destiny's name) and "str" (its line before colouring)
//   getDestinyByEquip / getDestinyByDN   {"htmlArr": lines, never empty}
//
// A member code names a teammate exactly: a two-part code ("A_1") its hero key, a three-part code
// ("A_1_5") its configuration id (the instance id before "|"); an equipment code ("E_1") the `eid`
// of a worn item. "A_1" is not completed by hero "A_12".
//
// The screen ("center_DNTeam", or a page of a team-member pager) shows the DN slots of a team: one
// tile per slot (its hero, an open or a locked slot), the four bonus totals of the slots and, for
// the player's own team, the DN stone count and the button to the destiny list. Given another
// player's data ({"team", "avatars", "dn"}) it shows that player's open slots only. It sends no
// command: "update_dn_team_ui" (a tile's unlock, the team and enhancement screens) rebuilds the
// tiles and totals, and for the own team each changed total is announced in a banner.

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "platform/Value.h"

namespace engine::display { class Sprite; }
namespace engine::text { class TextField; }
namespace com::pelvan::game::ui::element { class ZAV_MutilTextFieldIcon; }

namespace com::pelvan::game::ui::screen {

class PanelCenterDNTeam : public PanelBase {
public:
    // Slot id ("1", "2", ...) to its tile's [x, y] in the slot box, from the screen positions
    // "dn_1", "dn_2", ... up to the first missing one; refilled by every construction.
    static inline std::map<std::string, std::pair<double, double>> DN_XY;

    // `_data`: another player's {"team", "avatars", "dn"}, or null for the player's own team;
    // `speak`: run the tutorial hook when shown.
    explicit PanelCenterDNTeam(const platform::Value& _data = platform::Value::null(), bool speak = true);
    ~PanelCenterDNTeam() override;

    static void setConstXY();

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    virtual void setTxtUI();
    // Rebuilds the slot tiles.
    virtual void check_myDN();
    // Refreshes the bonus lines and the stone count.
    virtual void updateTxt();
    virtual void onTOUCH_help(engine::events::TouchEvent* _event);
    virtual void onTRIGGERED_list(engine::events::Event* _event);
    virtual void onUPDATE_DN_TEAM_UI(engine::events::Event* _event);
    // {"exp", "gold"}: what feeding the player's hero `_aid` gives, the same number twice.
    static platform::Value getBettrGiveOther(const std::string& _aid);

    bool isOwn() const { return mData_other.isNull(); }
    // {"p", "hp", "ap", "de_ph", "de_ma"}: the bonus totals of the shown team's DN slots.
    virtual platform::Value dnTotals() const;

    // ---- Fields ----
    bool _speakDN = true;
    platform::Value mData_other = platform::Value::null();
    platform::Value mOther_team = platform::Value::null();
    platform::Value mOther_avatars = platform::Value::null();
    platform::Value mOther_dn = platform::Value::null();
    std::shared_ptr<engine::display::Sprite> mBox;
    double mH_ruler = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<engine::text::TextField> mTxt_HpMax, mTxt_Damage, mTxt_DePh, mTxt_DeMa;
    std::string mStr_HpMax, mStr_Damage, mStr_DePh, mStr_DeMa, mStr_dnStone;
    std::shared_ptr<element::ZAV_MutilTextFieldIcon> _txt_coin;
    std::shared_ptr<element::ZAV_Button> mBtn_list;
    std::shared_ptr<engine::text::TextField> mTxt_help;
    platform::Value mDnDataPrev = platform::Value::null();
    platform::Value mDN_data = platform::Value::null();
    std::string _DN = "dn_";

    // ---- The destiny engine ----

    static platform::Value getDestinyMyAll(const std::string& _avatarID, const platform::Value& _team = platform::Value::null(),
                                           const platform::Value& _equip = platform::Value::null(),
                                           const platform::Value& _equips = platform::Value::null(),
                                           const platform::Value& _dn = platform::Value::null(), bool _isNo = false);
    // `_did` (the hero key) is not used; `_isOther` makes `_equip` the hero's own worn list instead
    // of the lists by team position.
    static platform::Value getDestinyMyEvery(const std::string& _id, const std::string& _did, const platform::Value& _arr,
                                             const platform::Value& _team, const platform::Value& _equip,
                                             const platform::Value& _equipsObj, const platform::Value& _dn, bool _isOther);
    static platform::Value getDestinyByEquip(const std::string& _eid);
    // The destinies of the player's main team that the hero (placed in a DN slot) serves.
    static platform::Value getDestinyByDN(const std::string& _avatarID);
    // The logged-in player's DN slot entry [level, id] holding the hero instance, or null.
    static platform::Value checkIsInDn(const std::string& _aid);
    static void check_ndStatus() {}

    // The hero key of an instance or configuration id: the first two "_" parts of the part before "|".
    static std::string heroKeyOf(const std::string& _id);
    // Whether the member code names the hero instance (hero codes) or item template (equipment codes).
    static bool memberMatches(const std::string& _code, const std::string& _id);

    // The shown lines of a hero's destiny totals as the model keeps them (the hero's mDestiny):
    // {"htmlArr", "nameStr", "nameArr"} as getDestinyMyAll adds them; `_isNo` draws every line in
    // the palette of an incomplete row. Nothing without the rules' row results ("arr").
    static platform::Value destinyLinesOf(const platform::Value& _totals, bool _isNo = false);
    // The shown lines of an item's destiny as the model keeps them (the item's mDestiny, {"lines"}):
    // {"htmlArr"} as getDestinyByEquip answers it; nothing without the rules' lines.
    static platform::Value equipDestinyLinesOf(const platform::Value& _destiny);
};

}  // namespace com::pelvan::game::ui::screen
