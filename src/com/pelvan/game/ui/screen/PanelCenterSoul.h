#pragma once
// The soul screen ("panel_gold_metallurgy"), opened from the home screen, with three tabs:
//
// 0  the mystery shop: a kind bar of the shop kinds ("normal", "advanced", "super") the player's
//    VIP level reaches, the goods of the selected kind ("user.mystery_shop_info" {s_type}) as
//    ItemSoulShop rows, the kind's shopkeeper and words, the moment of the next automatic refresh
//    (a server time of day on the game calendar) and a refresh for coins
//    ("user.mystery_shop_refresh_by_coin" {s_type}). Each tab of the kind bar stands for the kind
//    it shows, also when the configuration leaves a gap (a player who reaches no kind gets
//    "normal"). A countdown ("PANEL_CENTERSOUL" on the one-second tick) asks for the goods again
//    when the refresh is due; while the replies still name a refresh in the past it asks again
//    after a back-off (2 s, doubling up to 60 s) instead of every second.
// 1  the hero-soul exchange list (ItemAvatarSoul rows), 2 the equipment-soul list (ItemEquipSoul):
//    one entry per template of which the player holds souls, exchangeable entries first, then
//    higher stars, then more souls, then the id as text.
//
// The hero-soul and equipment-soul tabs carry a badge while an exchange is possible
// (checkSoulIcon, which the home screen also asks for its own soul badge); showing any tab takes
// the home screen's soul badge away. A purchase ("update_soulshop_list" {b}) rebuilds the shop rows
// without a request; an exchange ("update_avatarsoul_list", "update_equipsoul_list") rebuilds the
// tab. The row the exchange list scrolls to is kept in the screen's context; the exchange rows
// reach it through the static facade currSoulIndex / setCurrSoulIndex.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "engine/events/Subscription.h"
#include "platform/Value.h"

namespace engine::display { class Image; class Sprite; }
namespace engine::events { class TouchEvent; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::game::ui::element { class ZAV_HtmlText; class ZAV_Scale9Button; class ZAV_TextPop; }
namespace com::pelvan::game::ui::shape { class TabController; }

namespace com::pelvan::game::ui::screen {

class PanelCenterSoul : public PanelCenterPVE {
public:
    static constexpr const char* CLASS_NAME = "PanelCenterSoul";
    static constexpr const char* TICK_NAME = "PANEL_CENTERSOUL";
    static constexpr const char* SOULSHOP_ROW = "ItemSoulShop";
    static constexpr const char* AVATARSOUL_ROW = "ItemAvatarSoul";
    static constexpr const char* EQUIPSOUL_ROW = "ItemEquipSoul";
    static constexpr std::array<const char*, 3> KINDS{"normal", "advanced", "super"};
    static constexpr std::array<int, 3> KIND_TITLES{90579, 90580, 90581};
    static constexpr int BACKOFF_FIRST = 2;
    static constexpr int BACKOFF_MAX = 60;

    // What the screen keeps while it is shown: the row an exchange list scrolls to after a rebuild
    // (the exchange rows set it; -1 none).
    struct Context {
        std::int32_t soulIndex = -1;
    };
    // The facade the exchange rows use: the shown screen's row index, -1 while no soul screen is
    // shown; a write while none is shown is dropped.
    static std::int32_t currSoulIndex();
    static void setCurrSoulIndex(std::int32_t index);

    PanelCenterSoul();
    ~PanelCenterSoul() override;

    // ---- Rules without the screen ----
    // The kinds (0 normal, 1 advanced, 2 super) the VIP level reaches, in that order; kinds the
    // configuration lacks are left out.
    static std::vector<int> reachedKinds(double vipLv, const platform::Value& shopConfig);
    // The exchange entries of `souls` (template id to count; zero counts left out), sorted;
    // `equip` picks the equipment table. `found`: whether one is exchangeable.
    static platform::Value soulEntries(bool equip, bool* found = nullptr);
    // {x1, x2, x}: whether a hero soul, an equipment soul, or either can be exchanged now.
    static platform::Value checkSoulIcon();
    // The rows of a shop state.
    static platform::Value shopRows(const platform::Value& state, const std::string& kind);
    // The next-refresh line's time of day: the refresh moment on the game calendar, "HH:NN:SS".
    static std::string refreshClock(double lastRefreshMs, double intervalMinutes);
    // The shop state of an info reply's data over the state kept: only a list `items`, a list `b`
    // of numbers and a number `t` are taken (a missing `b` is none bought).
    static platform::Value mergeShopState(const platform::Value& kept, const platform::Value& data);

    // ---- The screen ----
    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void update() override;
    void setList() override;
    void addList() override;
    virtual void radioBar_Complete(engine::events::Event* e);
    virtual void radioBar_Change(engine::events::Event* e);
    virtual void update_Shop();
    virtual void get_Info(const platform::Value& data);
    virtual void setList_Shop();
    virtual void addList_Shop();
    virtual void updateAvatar();
    virtual void checkTime();
    virtual void time_Tick(int value);
    virtual void btn_Triggered(engine::events::Event* e);
    virtual void send();
    static void applyRefresh(const platform::Value& re);
    virtual void refresh(const platform::Value& re);
    virtual void UPDATE_SOULSHOP_LIST(engine::events::Event* e);
    virtual void UPDATE_AVATARSOUL_LIST(engine::events::Event* e);
    virtual void UPDATE_EQUIPSOUL_LIST(engine::events::Event* e);
    virtual void checkAvatarIcon(bool b);
    virtual void checkEquipIcon(bool b);
    virtual void ruleTouch(engine::events::TouchEvent* eve);

    // The tab shown (0 shop, 1 hero souls, 2 equipment souls).
    std::int32_t shownTab() const;
    // The kind of kind-bar tab `i` (0 when there is no such tab).
    int kindOfTab(int i) const;
    const std::vector<int>& kindTabs() const { return mKindTabs; }
    int radioIndex() const { return _radioIndex; }
    int secondsLeft() const { return _time; }
    bool countingDown() const { return mTick.active(); }
    const platform::Value& shopState() const { return _data; }
    const platform::Value& shownEntries() const { return mEntries; }

    // ---- Fields ----
    int _radioIndex = 0;
    int _time = -1;
    std::shared_ptr<engine::display::Sprite> mAvatarIcon, mEquipIcon;
    std::shared_ptr<lattice::display::Scale9Image> _bg;
    std::shared_ptr<element::ZAV_HtmlText> _txt1, _txt2;
    std::shared_ptr<element::ZAV_Scale9Button> _btn;
    std::shared_ptr<engine::display::Sprite> _sp;
    std::shared_ptr<element::ZAV_TextPop> _textPop;
    std::shared_ptr<engine::display::Image> _avatar;
    platform::Value _configShop = platform::Value::null();
    platform::Value _data = platform::Value::null();
    std::shared_ptr<engine::display::Sprite> _spRule;

private:
    // The screen on the stage, whose context the facade reads and writes.
    static inline PanelCenterSoul* s_shown = nullptr;
    Context mContext;

    const platform::Value& kindConfig(int kind) const;
    int selectedKind() const;
    void requestKind(int kind);

    std::int32_t mTabStored = 0;
    std::unique_ptr<shape::TabController> mTabs;
    std::vector<int> mKindTabs;
    engine::events::Subscription mTick;
    // Replies in a row that named a refresh in the past; the wait before the next request doubles.
    int mStaleReplies = 0;
    platform::Value mEntries = platform::Value::null();
};

}  // namespace com::pelvan::game::ui::screen
