#pragma once
// The tournament's knockout bracket ("center_pvp_elite_group_select"), one group at a time: tabs
// for groups A to D (eight players, three rounds) and group E (the four group winners, the
// semi-finals and the final); the portraits on the bracket lines, a bet and a view button per
// match, the player's bet, two count-down bars (the phase, the current match's team and support
// times), the win-gift banner and a refresh button.
//
// - All data comes from the tournament record (GlobalData::s_useExtreme) through the bracket view
//   (shape::ExtremeBracket) and from the timetable; "update_timer" redraws the group shown last
//   (s_extreme_groupIndex), "update_betui" selects the player's own group again.
// - The bet buttons pulse while the current match takes support. The screen works out the phase
//   and the match window once per frame and hands the answer to its buttons.
// - A count-down bar with no time left shows its end text; it is checked again on the next record
//   or phase change, never from inside its own end.
// - Replies are guarded: the record part runs always, what opens or draws only while the screen
//   is shown.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "com/pelvan/game/ui/shape/ExtremeBracket.h"
#include "platform/geom/Rectangle.h"

namespace engine::display { class Image; class Quad; class Sprite; }
namespace engine::events { class TouchEvent; }
namespace engine::text { class TextField; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; class ZAV_TimeStatus; }

namespace com::pelvan::game::ui::panel {

class PanelPVPEliteGroupSelect : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelPVPEliteGroupSelect";
    static constexpr double GROUP_Y = 170;
    static constexpr double GROUP_HEIGHT = 530;
    static constexpr const char* BTN_FRESH = "fresh";
    static constexpr const char* BTN_LOOK = "LOOK";

    class lineSprite;
    class headSprite;
    class betButton;

    PanelPVPEliteGroupSelect();
    ~PanelPVPEliteGroupSelect() override;

    // The group shown when a tournament fight was replayed from over the bracket (-1: none): the
    // bracket built again on the way back shows it, not the player's own group.
    static inline int s_groupBeforeReplay = -1;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void tabBar_CREATION_COMPLETE(const platform::Value& _target) override;
    void tabBar_changeHandler(engine::events::Event* e) override;

    void groupSelect();
    void setUI();
    void refreshPanel();
    void findMyGroup();
    void signBetGroup();
    void clearAll();
    void clearTip();
    void checkTimer();
    void popMsg();
    void changeGroup(int _group);
    void setInfo(int _indexID);

    std::shared_ptr<betButton> createBtn(int _imgId, bool _w);
    void updateBtn(int _num);
    void updateLine(const platform::Value& _arr16, const platform::Value& _arr8, const platform::Value& _arr4);
    void updateWinLine(const platform::Value& _arr, const platform::Value& _arr2, const platform::Value& _arr3);

    // ---- Actions ----
    void clickHandler(engine::events::Event* _e);
    // The click of a named button (what clickHandler does once it has the name and the state).
    void clickNamed(const std::string& name, bool enabled);
    void gotoBetScreen(const platform::Value& _arr, int _level = -1);
    void openPopViewFans(const platform::Value& _a, const platform::Value& _b, const platform::Value& _id);
    int getBattleIndex(const platform::Value& _viewid) const { return mBracket.battleIndexOfReport(_viewid); }

    // ---- Rules ----
    // What a count-down bar is given: seconds, end text, info text (and its round label).
    struct BarPlan {
        bool touched = false;
        double seconds = 0;
        std::int32_t endText = 0;
        std::int32_t infoText = 0;
        std::int32_t roundText = 0;   // the info text's placeholder, 0 for none
        // Whether the bar asks for a new check when it reaches zero: only a bar that counts.
        bool checksAtEnd() const noexcept { return seconds >= 1; }
    };
    struct TimerPlan {
        BarPlan first, second;
    };
    static TimerPlan timerPlan(const platform::Value& record, const platform::Value& clientPhase, double nowMs);
    // The x of the bet label: on the tab of the bet's group, on group E from the semi-finals on.
    static double betLabelX(int group, const platform::Value& clientPhase);
    // Whether the bet buttons pulse now: the timetable in "battle" and now in the betting part
    // of the record's match window.
    static bool betWindowOpen(const platform::Value& record, const platform::Value& clientPhase, double nowMs);

    // ---- Read by tests ----
    struct ButtonState {
        bool visible = false;
        bool enabled = false;
        platform::geom::Rectangle box;  // the button's bounds in the screen's space
    };
    std::optional<ButtonState> buttonState(const std::string& field) const;
    // The portraits shown: their uids with a "x" for the knocked-out and a "*" for the bet-on.
    std::vector<std::string> portraits() const;
    // Lit parts of a line sprite: "top", "bottom", "connector", "out".
    std::vector<std::string> litParts(const std::string& field) const;
    const std::shared_ptr<engine::display::Quad>& betLabel() const noexcept { return _quad; }
    const std::shared_ptr<element::ZAV_TimeStatus>& timer(int index) const noexcept {
        return index == 1 ? _timer1 : _timer2;
    }
    int checkTimerRuns() const noexcept { return mCheckTimerRuns; }
    bool groupEOpen() const noexcept { return mGroupEOpen; }
    const shape::ExtremeBracket& bracket() const noexcept { return mBracket; }
    // One frame's pulse (what the screen's enterFrame does).
    void pulseButtons(double nowMs);
    double pulseScale(const std::string& field) const;

private:
    void markLosers(const platform::Value& matches);
    void onTOUCH(engine::events::TouchEvent* _event);
    void onENTER_FRAME(engine::events::Event* _event);
    std::shared_ptr<betButton> makeButton(const std::string& name, int kind, double x, double y,
                                          engine::display::Sprite& parent);
    std::shared_ptr<betButton> button(const std::string& field) const;
    std::shared_ptr<lineSprite> line(const std::string& field) const;
    void selectTab(int index);
    void barLayout(int index, double width);
    void refreshBar(int index, const BarPlan& plan);

    shape::ExtremeBracket mBracket;
    platform::Value battle_group_16 = platform::Value::newArray();
    platform::Value battle_group_8 = platform::Value::newArray();
    platform::Value battle_group_4 = platform::Value::newArray();
    platform::Value bet_team_16 = platform::Value::newArray();
    platform::Value bet_team_8 = platform::Value::newArray();
    platform::Value bet_team_4 = platform::Value::newArray();
    platform::Value user_group_4 = platform::Value::newArray();
    std::vector<std::shared_ptr<headSprite>> headGroup;

    std::shared_ptr<engine::display::Sprite> award;
    std::shared_ptr<engine::display::Image> bg_award;
    std::shared_ptr<engine::display::Image> bg_award_word;
    std::shared_ptr<element::ZAV_Scale9Button> _freshBattle_btn;
    std::shared_ptr<element::ZAV_Scale9Button> lookFlw_btn;
    std::shared_ptr<engine::display::Sprite> center_sprite;
    std::shared_ptr<engine::display::Sprite> line_sprite;
    std::shared_ptr<engine::display::Sprite> win_center_sprite;
    std::shared_ptr<engine::display::Sprite> win_line_sprite;
    // line_0..line_3, win_line_0..win_line_3; action_1..7, look_1..7, win_action_1..3, win_look_1..3.
    std::vector<std::pair<std::string, std::shared_ptr<lineSprite>>> mLines;
    std::vector<std::pair<std::string, std::shared_ptr<betButton>>> mButtons;
    std::shared_ptr<engine::display::Quad> _quad;
    std::shared_ptr<engine::text::TextField> _txt;
    std::shared_ptr<element::ZAV_TimeStatus> _timer1;
    std::shared_ptr<element::ZAV_TimeStatus> _timer2;

    std::vector<double> arrayX, arrayY, arrayWinX, arrayWinY;
    int mCheckTimerRuns = 0;
    bool mInCheckTimer = false;
    bool mGroupEOpen = true;
    bool mBuilt = false;
};

}  // namespace com::pelvan::game::ui::panel
