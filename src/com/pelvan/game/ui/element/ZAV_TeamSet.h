#pragma once
// The team strip: a horizontal list of a team's five slot tiles (ItemTeam), with a sixth DN tile
// for the team screens, a bar with the team's leadership against the player's limit and its power,
// two side tags and the edit button. The home screen's strip ("show_type_main") also makes a
// speech bubble over a random member, once a second through the "ZAV_TEAMSET" tick.
//
// The entries are view entries: a slot's entry is a copy of the player's hero record with the
// strip's marks ("indexID_s", "index_fight", "id", "type", "index"), so the hero records stay as
// the server sent them. Its bus listeners are owned subscriptions.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "engine/events/Subscription.h"

namespace com::pelvan::game::ui::element {

class ZAV_TextField;
class ZAV_TextPop;

class ZAV_TeamSet : public screen::PanelBase {
public:
    static constexpr const char* SHOW_TYPE_MAIN = "show_type_main";
    static constexpr const char* SHOW_TYPE_TEAM = "show_type_team";
    static constexpr const char* SHOW_TYPE_DN = "show_type_dn";
    static constexpr const char* SHOW_TYPE_DYNAMIC = "show_type_dynamic";
    static constexpr const char* SHOW_TYPE_INFO = "show_type_info";
    static constexpr const char* TICK_NAME = "ZAV_TEAMSET";
    // The entry to select and scroll to; shared by every strip.
    static inline std::int32_t s_mCurrIndex = -1;

    ZAV_TeamSet(std::int32_t listX = 35, std::int32_t listY = 15, const std::string& _showType = SHOW_TYPE_TEAM,
                const platform::Value& data = platform::Value::null(), bool showSelect = false);
    ~ZAV_TeamSet() override;

    // ---- Fields ----
    std::shared_ptr<engine::display::Image> _bg1, _bg2;
    std::shared_ptr<ZAV_TextField> _txt_NumTitle, _txt_Num, _txt_PowerTitle, _txt_Power;
    std::shared_ptr<engine::display::Sprite> _ui_Bottom, _ui_Edit;
    std::shared_ptr<engine::display::Image> _leftImg, _rightImg;
    std::shared_ptr<ZAV_Button> _editImg;
    std::shared_ptr<ZAV_TextPop> _textPop;
    std::int32_t _listX = 35, _listY = 15;
    std::string mShowType;
    platform::Value _data;
    bool _showSelect = false;
    bool isFirst = true;
    // The strip set the status bar's visibility itself (the home screen's shows it, a team pager's
    // hides it) and shows it again when it goes; another player's team, shown over whatever screen
    // (the world boss's, which hides the bar over its Back button), leaves the bar as it found it.
    bool _ownsTopLayer = false;
    platform::Value _rollText = platform::Value::newArray();
    std::int32_t _timerDelay = 0;
    std::int32_t _closePop = 5;
    std::int32_t _time = 0;
    std::int32_t _textIndex = 0;

    // ---- Overrides ----
    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void update() override;
    void dispose() override;

    virtual void setList();
    virtual void addList();
    virtual void delList();
    virtual void showPower();
    void visibleTxt(bool _b);
    void clearBottom();
    void clearEdit();
    void size(double w, double h, std::int32_t listX = 35, std::int32_t listY = 15);
    void setType(const std::string& value) { mShowType = value; }

    // ---- Speech bubble ----
    void show_TextPop();
    const std::shared_ptr<ZAV_TextPop>& getTextPop() const noexcept { return _textPop; }
    void addTick();
    void removeTick();
    void time_Tick(int value);
    // {point, index} of a random occupied position; null when the team has none.
    platform::Value randomAvatar();
    bool checkAvatar(std::int32_t value) const;

    void onUPDATE_TEAM_ITEM_SELECTED(engine::events::Event* _event, const platform::Value& data);
    void edit_Triggered(engine::events::Event* _event);

    // The entries of a team of the player for a show type (the DN entry not included).
    static platform::Value teamEntries(const platform::Value& _team, const std::string& _showType);
    // The entries of another player's team: its array in "data" or "data_base", then the DN
    // entry; five empty slots without one.
    static platform::Value dynamicEntries(const platform::Value& _other);
    static platform::Value dnEntry();
    static void resetForTests() { s_mCurrIndex = -1; }

private:
    engine::events::Subscription _tick;
};

}  // namespace com::pelvan::game::ui::element
