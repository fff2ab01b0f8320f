#pragma once
// The PVP hub ("center_pvp"): a bar of three tabs over the selected tab's content.
//
// - Tab 0, the fragment hunt: a PanelChip at the bottom of the hub's children.
// - Tab 1, the arena: the ranking ("user.get_rank_list", title rows, the own row) or the battle
//   reports ("user.get_msg", newest first), switched by a button; opens the rank-up pop-up after
//   a fight raised the arena title.
// - Tab 2, the tournament (PanelCenterPVP.tournament.cpp): the player's tournament record
//   ("user.my_extreme"), built only while the server's phase agrees with the client's timetable,
//   checked once a second; the podium of the last tournament, the two daily blessing windows and
//   their claim ("user.extreme_grant"), the gift, blessing and entry buttons and the phase line.
//
// The tabs run on a shape::TabController: the tab shown last is s_tabBarSelectedIndex (the arena
// task row writes 1 into it before it opens the hub), locked tabs are switched off at creation, a
// refused change shows its dialog and puts the bar back, the stored tab is built once. A reply
// applies its record part always and rebuilds only the list it answers, and only while the tab
// build that sent it is current.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "com/pelvan/game/ui/shape/TabController.h"
#include "engine/events/Subscription.h"

namespace engine::display { class Sprite; class Image; }
namespace engine::events { class TouchEvent; }
namespace engine::text { class TextField; }
namespace platform::utils { class Timer; }
namespace lattice::display { class Scale3Image; class Scale9Image; }
namespace com::pelvan::game::ui::element { class ZAV_TextField; class ZAV_Scale9Button; class ZAV_MutilTextFieldIcon; }

namespace com::pelvan::game::ui::screen {

class PanelCenterPVP : public PanelCenterMainAvatar {
public:
    static constexpr const char* ROW_RANK = "ItemPVP";
    static constexpr const char* ROW_REPORT = "ItemPVPMsg";
    static constexpr const char* ROBOT_ID = "r999999999_6_0";
    // The arena tab's marks stand this far before the end of the hint, which is half the list wide.
    static constexpr double MARKS_BACK = 55;

    // The tab shown last; a new hub opens on it. Reset at logout.
    static inline std::int32_t s_tabBarSelectedIndex = 0;
    static void resetForTests() { s_tabBarSelectedIndex = 0; }

    PanelCenterPVP();
    ~PanelCenterPVP() override;

    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;

    // The tutorial hook.
    virtual void checkGuide();

    // ---- The tabs' lock checks (static: they read the player's level and the configuration) ----
    static shape::TabAnswer fragmentChange();
    static shape::TabAnswer arenaChange();
    static shape::TabAnswer tournamentChange();
    static shape::TabAnswer fragmentOffTap();
    static shape::TabAnswer arenaOffTap();
    static shape::TabAnswer tournamentOffTap();
    static bool tournamentSwitchOff();

    // ---- The arena ----
    // Asks for the ranking; `_mast` skips the 10-second rule (every build of the tab forces it).
    void selectList(bool _mast);
    void selectMsg();
    void onTRIGGERED_btns(engine::events::Event* _event);

    // The ranking rows of a "user.get_rank_list" reply's data, with title rows, the robot filter
    // and the own row; `selfId` gets the row to scroll to (-1: none).
    static platform::Value rankingRows(const platform::Value& rankList, const std::string& uid, bool firstPvp,
                                       std::int32_t& selfId);
    // The reports, newest first, each with numberIndex (its time in ms) and indexID_s (its place).
    static platform::Value reportRows(const platform::Value& reports);
    // The record part of the ranking reply: records.current_rank (a number only).
    static void applyRank(const platform::Value& data);

    // ---- The tournament tab (PanelCenterPVP.tournament.cpp) ----
    static constexpr const char* AWARD_BTN = "awardBtn";
    static constexpr const char* BLESS_BTN = "blessBtn";
    static constexpr const char* APPLY_BTN = "applyBtn";
    static constexpr const char* BATTLEINFO_BTN = "battleinfoBtn";

    // The entry button for a record and the client's phase ("time" of getExtremeTime).
    struct TournamentEntry {
        std::string name;
        std::int32_t label = 0;
        bool enabled = false;
        bool glows = false;
    };
    static TournamentEntry tournamentEntry(const platform::Value& record, const std::string& clientPhase);
    // Whether the record's phase (and, in "battle", its match) agrees with the client's phase.
    static bool phaseAgrees(const platform::Value& record, const platform::Value& clientPhase);

    // The two daily blessing windows at an instant (server ms, read on the game calendar).
    enum class BlessState { None, Before, Window1, Between, Window2, After };
    struct BlessLines {
        BlessState state = BlessState::None;
        std::string first, second;
        std::uint32_t firstColour = 0x808080, secondColour = 0x808080;
    };
    static BlessLines blessLines(std::int64_t nowMs, const platform::Value& grantGift);
    // The claim button's state in a window state: nullopt leaves it as it is.
    static std::optional<bool> blessButtonEnabled(BlessState state, bool isBless, const platform::Value& claimed);
    // Whether a blessing window opened in (lastMs, nowMs].
    static bool blessWindowOpened(std::int64_t lastMs, std::int64_t nowMs, const platform::Value& grantGift);
    // The phase line for the client's phase.
    static std::string termName(const platform::Value& clientPhase);
    // Minutes of a window line: "00" for 0, else the plain number.
    static std::string minuteText(int minutes);
    // The record part of the claim reply; answers the energy refill date to show (or null).
    static platform::Value applyExtremeGrant(const platform::Value& data);
    // The blessing's energy for the player: the champion's zone gets the first amount.
    static std::int32_t blessAmount(const platform::Value& record, const platform::Value& userZone,
                                    const platform::Value& grantGift);

    void startTimer_Extreme();
    void delTimer_Extreme();
    void startPVPExtreme();
    void setPVP_elite();
    void delPVP_elite();
    void onTimerHandler();
    void chechToBlessTime();
    void setTime();
    void update_tag();
    void afterSignUpdate();
    void clickTournament(engine::events::Event* _event);
    void onPith1(engine::events::TouchEvent* _event);
    void onPith2(engine::events::TouchEvent* _event);

    // Read by tests.
    bool tournamentReplied() const noexcept { return recMsg; }
    bool tournamentBuilt() const noexcept { return static_cast<bool>(blessBtn); }
    bool tournamentTicking() const noexcept { return static_cast<bool>(updateTimer); }
    const std::shared_ptr<element::ZAV_Scale9Button>& tournamentButton(const std::string& name) const;
    const std::shared_ptr<engine::display::Sprite>& giftBadge() const noexcept { return mTag_a; }
    const std::shared_ptr<engine::text::TextField>& blessLine(int index) const noexcept {
        return index == 0 ? first_time_txt : second_time_txt;
    }
    const std::shared_ptr<engine::text::TextField>& termLine() const noexcept { return term_txt; }
    const std::shared_ptr<engine::display::Image>& championBanner() const noexcept { return winS; }
    std::size_t tournamentCards() const noexcept { return user_arr.size(); }
    bool blessOpen(int index) const noexcept { return index == 0 ? first_status : second_status; }

    // Read by tests.
    bool showsReports() const noexcept { return mFun_status; }
    const shape::TabController* tabs() const noexcept { return mTabs.get(); }
    const std::shared_ptr<element::ZAV_Scale9Button>& switchButton() const noexcept { return mBtn_re; }
    std::shared_ptr<engine::display::Sprite> fragmentPanel() const noexcept { return _panelChip; }

private:
    void buildTabs();
    void tearDownTabs();
    void setPVP_fragment();
    void delPVP_fragment();
    void setPVPList(shape::TabToken token);
    void delPVPList();
    void setPVPList_listData();
    void re_get_rank_list(const platform::Value& data);
    void reServiceMsg(const platform::Value& data);
    void openRankUp();

    std::unique_ptr<shape::TabController> mTabs;
    shape::TabToken mArenaToken;

    // The tournament tab.
    void setTournament(shape::TabToken token);
    shape::TabToken mTournamentToken;
    bool _isapply = false;
    bool recMsg = false;
    bool first_status = false;
    bool second_status = false;
    std::shared_ptr<platform::utils::Timer> updateTimer;
    platform::Value _currPhase = platform::Value::null();
    std::int64_t mLastBlessCheckMs = 0;
    std::shared_ptr<engine::display::Image> winS;
    std::shared_ptr<lattice::display::Scale9Image> bottom_bg;
    std::shared_ptr<engine::text::TextField> txt_time_infor;
    std::shared_ptr<engine::text::TextField> first_time_txt;
    std::shared_ptr<engine::text::TextField> second_time_txt;
    std::shared_ptr<element::ZAV_Scale9Button> awardBtn;
    std::shared_ptr<element::ZAV_Scale9Button> blessBtn;
    std::shared_ptr<element::ZAV_Scale9Button> battleinfoBtn;
    std::shared_ptr<engine::display::Sprite> mTag_a;
    std::vector<std::shared_ptr<engine::display::Sprite>> user_arr;
    std::shared_ptr<engine::text::TextField> term_txt;
    std::shared_ptr<engine::display::Sprite> _spRule;
    std::shared_ptr<engine::display::Sprite> _spRule1;
    bool mIsF = false;
    bool mIsBless = false;
    // The timer and the bus listeners of the tournament tab; ended when the tab is left.
    engine::events::Subscriptions mTournamentSubs;

    std::shared_ptr<lattice::display::Scale9Image> mBg_list;
    std::shared_ptr<element::ZAV_TextField> mTxt_pkTimes;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_re;
    platform::Value mPVP_list = platform::Value::null();
    double mRefresh_s = 0;
    std::int32_t mSelfID = 0;
    bool mFun_status = false;
    platform::Value mMailListArr = platform::Value::null();
    std::shared_ptr<engine::display::Sprite> mBox_info;
    std::shared_ptr<engine::display::Image> mImg_head;
    std::shared_ptr<lattice::display::Scale3Image> mImg3_info;
    std::shared_ptr<engine::display::Sprite> _panelChip;
    std::shared_ptr<element::ZAV_MutilTextFieldIcon> _txt_coin;
};

}  // namespace com::pelvan::game::ui::screen
