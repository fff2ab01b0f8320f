#pragma once
// The PVP hub ("center_pvp"): a bar of three tabs over the selected tab's content.
//
// - Tab 0, the fragment hunt: a PanelChip at the bottom of the hub's children.
// - Tab 1, the arena: the ranking ("user.get_rank_list", title rows, the own row) or the battle
//   reports ("user.get_msg", newest first), switched by a button; opens the rank-up pop-up after
//   a fight raised the arena title.
// - Tab 2, the tournament: an empty tab until the tournament screens exist.
//
// The tabs run on a shape::TabController: the tab shown last is s_tabBarSelectedIndex (the arena
// task row writes 1 into it before it opens the hub), locked tabs are switched off at creation, a
// refused change shows its dialog and puts the bar back, the stored tab is built once. A reply
// applies its record part always and rebuilds only the list it answers, and only while the tab
// build that sent it is current.
#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "com/pelvan/game/ui/shape/TabController.h"

namespace engine::display { class Sprite; class Image; }
namespace lattice::display { class Scale3Image; class Scale9Image; }
namespace com::pelvan::game::ui::element { class ZAV_TextField; class ZAV_Scale9Button; class ZAV_MutilTextFieldIcon; }

namespace com::pelvan::game::ui::screen {

class PanelCenterPVP : public PanelCenterMainAvatar {
public:
    static constexpr const char* ROW_RANK = "ItemPVP";
    static constexpr const char* ROW_REPORT = "ItemPVPMsg";
    static constexpr const char* ROBOT_ID = "r999999999_6_0";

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
