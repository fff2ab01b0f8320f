#pragma once
// The shop-and-VIP screen ("center_shopAndVIP"): a tabbed screen on the list-screen frame with a
// pay button in its header ("center_pvp_pay", not recorded in the history).
//
//   tab 0  casino: the point pool, coin pool and medal exchange cards, the free-draw countdowns
//          and labels of both pools, the running events in a scrolling box, the draw's sale mark;
//   tab 1  shop: the hero bag, energy, fragment energy and friend list purchases (ItemShopHelp);
//   tab 2  VIP levels (ItemVIP) under the VIP information box;
//   tab 3  VIP gift packs (ItemVIPShopping) under the same box.
// Tabs 2 and 3 exist only while the VIP feature is on (checkIOSvip).
//
// The tab shown first is s_selectType, which the openers set before they open the screen (the
// game rules and task rows: 0 casino, 1 shop; the top bar's VIP badge 2 or 1); the screen never
// writes it. An index the tabs do not have shows the casino tab. Every tab shown, the first one
// included, is recorded in GlobalData::s_shopType for the premium-currency shop. Each tab is built
// once per change from the player record and the configuration; "update_shop_list" and
// "update_vip_gift" rebuild the tab shown.
//
// Free draws (casino tab): the rule is the draw's one free-draw component (casino::freeState): the
// point pool's free draw needs its waiting time over and a free draw left today, so its countdown
// running out shows the free label only while allowance is left. The countdowns tick under
// "mTime_a" and "mTime_b". A tap on a card with a full hero bag shows the bag-full dialog (not on
// the exchange card); otherwise a due free draw is asked for on the bus ("update_casino_free_A",
// "update_casino_free_B", answered by the router), else the pool opens.
//
// Event texts: a period {"start_time", "end_time", "info"} runs while start <= now < end (the
// server clock in seconds); its "info" gets "@0" the start and "@1" the end, written on the game
// calendar as "YYYY-MM-DD HH:NN". A table, list or date that is missing or of another kind gives
// no text; so does a cycle without a positive length in days.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "platform/Value.h"

namespace engine::display { class DisplayObject; class Image; class Sprite; }
namespace engine::events { class TouchEvent; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::display { class ScrollScreenForTxt; class TextFieldHtmlRenderer; }
namespace com::pelvan::game::ui::element { class ZAV_Button; class ZAV_IconText; class ZAV_TimeStatus; }
namespace com::pelvan::game::ui::shape { class TabController; }

namespace com::pelvan::game::ui::panel {

class PanelCenterShopVIP : public screen::PanelCenterPVE {
public:
    static constexpr const char* CLASS_NAME = "PanelCenterShopVIP";
    static constexpr const char* BTN_NAME_CASINO_A = "btn_name_casino_A";
    static constexpr const char* BTN_NAME_CASINO_B = "btn_name_casino_B";
    static constexpr const char* BTN_NAME_CASINO_C = "btn_name_casino_C";
    static constexpr const char* PAYBTN = "pay_btn";
    static constexpr const char* TIME_A = "time_a";
    static constexpr const char* TIME_B = "time_b";
    static constexpr const char* FREE_A = "free_a";
    static constexpr const char* FREE_B = "free_b";
    static constexpr const char* TICK_A = "mTime_a";
    static constexpr const char* TICK_B = "mTime_b";
    static constexpr const char* SHOP_ROW = "ItemShopHelp";
    static constexpr const char* VIP_ROW = "ItemVIP";
    static constexpr const char* VIP_GIFT_ROW = "ItemVIPShopping";
    static constexpr std::uint32_t FREE_COLOR = 0x00FF33;

    // The tab the next screen shows first.
    static inline int s_selectType = 1;
    static void resetForTests() { s_selectType = 1; }

    // ---- Event texts (PanelCenterShopVIP.events.cpp) ----
    struct DrawEventTexts {
        std::string score;   // the point pool's running draw event
        std::string coin;    // the coin pool's, followed by the ploy cycle's text
    };
    // The draw events: per pool the last running period of its list in the draw festival table;
    // the ploy cycle's text of the running cycle is added to the coin text.
    static DrawEventTexts infoUIsA();
    // The festival events: the first running "avatar" period, then the first running "equip" one.
    static std::string infoUIsB();
    // The medal exchange: the running hero-exchange cycle's text, then the equipment text as it is.
    static std::string infoUIsC();

    // The same at the server clock `now` (seconds).
    static DrawEventTexts drawEventTexts(double now);
    static std::string festivalText(double now);
    static std::string exchangeText(double now);
    static std::string ployCycleText(double now);
    // A period's text with its own start and end; "" when the text is no string or a date is missing.
    static std::string fillPeriod(const platform::Value& period);
    // A text with the dates of the two instants.
    static std::string fillDates(const platform::Value& info, double startMs, double endMs);

    // ---- Rules without the screen ----
    // The tab objects {label, indexID}: four with the VIP feature on, else two.
    static platform::Value tabObjects(bool vipOn);
    // The shop tab's entries {name, title} in their fixed order.
    static platform::Value shopEntries();
    // The background of card B: the star part (the last "_" part) of its hero id above 5 gives
    // "UI_bg_colorbottom_3_0000", else "UI_bg_colorbottom_2_0000".
    static std::string cardBBackground(const std::string& heroId);
    // The hero id each card shows ("" when the configuration lacks it): A and B the first element of
    // their entry of "show_avatar", C its entry itself.
    static std::string cardHero(int card);
    // The joined event texts of the casino tab's box.
    static std::string eventBoxText();

    PanelCenterShopVIP();
    ~PanelCenterShopVIP() override;

    // ---- The frame ----
    void initializeHandler(engine::events::Event* _event) override;
    // Rebuilds the list control and the tab shown.
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    // The pay button.
    void onTRIGGERED(engine::events::Event* _event) override;
    void addList() override;
    virtual void onMainEvent_VIP(engine::events::Event* _event);
    virtual void UPDATE_SHOP_LIST(engine::events::Event* _event);
    // Opens the pay pop-up (the VIP gift row's buy-VIP prompt calls it).
    static void gotoShopCoin();
    // The tab shown (-1 before the first build).
    std::int32_t shownTab() const;
    // A tab change as a tap on the bar makes it.
    void selectTab(std::int32_t index);

    // ---- Casino tab (PanelCenterShopVIP.casino.cpp) ----
    virtual void setCasinoUI();
    virtual void delCasinoUI();
    virtual void setFree();
    virtual void createTime(const std::string& kind);
    virtual void createFree(const std::string& kind);
    virtual void onTOUCH(engine::events::TouchEvent* _event);
    // What an ended touch on the card of that display name does.
    void pressCard(const std::string& cardName);

    // ---- Shop tab ----
    virtual void setShopUI();

    // ---- VIP tabs (PanelCenterShopVIP.vip.cpp) ----
    virtual void setVIPUI();
    virtual void delVIPInfoBox();
    virtual void checkVIPUI(bool _vis);
    virtual void onSCROLL(engine::events::Event* _event);
    static int sortVIPListFun(engine::display::DisplayObject* _a, engine::display::DisplayObject* _b);
    // The entries the VIP tab shown lists.
    const platform::Value& vipEntries() const { return _itemArr; }

    // ---- Fields ----
    bool _isNormalFree = false;
    std::uint32_t _mColor = 0xFFFFFF;
    std::shared_ptr<element::ZAV_Button> pay_btn;
    std::shared_ptr<engine::display::Sprite> mBox_info;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_VIPtime, mTxt_VIPExp;
    std::shared_ptr<engine::display::Sprite> casinoSprite;
    std::shared_ptr<lattice::display::Scale9Image> mBtn_a, mBtn_b, mBtn_c;
    std::shared_ptr<engine::display::Image> mCard_a, mCard_b, mCard_c, mSale;
    std::shared_ptr<com::pelvan::display::ScrollScreenForTxt> mInfo;
    std::shared_ptr<element::ZAV_TimeStatus> mTime_a, mTime_b;
    std::shared_ptr<element::ZAV_IconText> mFree_a, mFree_b;
    platform::Value _itemArr = platform::Value::newArray();
    platform::Value _userData = platform::Value::null();

private:
    void endTime(bool pointPool);
    std::int32_t mTabStored = 0;
    std::unique_ptr<shape::TabController> mTabs;
};

}  // namespace com::pelvan::game::ui::panel
