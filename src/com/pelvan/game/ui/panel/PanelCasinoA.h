#pragma once
// The point pool ("center_casino_A"): a pop-up with a single-draw and a ten-draw box, the price of
// each, the player's points and, on the single box, the free draw: a countdown while the waiting
// time runs, then "free draw" (or, once the day's free draws are used, a grey note and a paid
// single box). The raised "update_casino_A" replaces the boxes with the price bar.
//
// The class holds the draw logic the coin pool (PanelCasinoB) and the result screen
// (PanelCasinoResult) inherit; every choice between the pools is made by the panel's name
// (casino::poolOfName). Every draw, from any sender, goes through requestDraw and its successful
// reply through re_wager: the local booking, the player's attributes and records (replaced only by
// an object), the new heroes, then the hand-over to the overlay's reveal over the home screen.
//
// The pools' countdowns tick under names of their own ("casino_pool_score", "casino_pool_coin"),
// apart from the hub's and the shop's.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterCasino.h"
#include "engine/display/Sprite.h"
#include "platform/Value.h"

namespace engine::display { class Image; }
namespace engine::events { class TouchEvent; }
namespace engine::text { class TextField; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::game::ui::element {
class HtmlTextField;
class ZAV_Button;
class ZAV_IconText;
class ZAV_MutilTextFieldIcon;
class ZAV_TimeStatus;
}  // namespace com::pelvan::game::ui::element
namespace com::pelvan::display { class ScrollScreenForTxt; }

namespace com::pelvan::game::ui::panel {

// The medal counter on a coin pool box: the medal picture over a half-width word backing and
// text 90424 with the number.
class madel_component : public engine::display::Sprite {
public:
    madel_component();
    ~madel_component() override;
    virtual void setUI();
    virtual void clear();
    double Num() const { return _num; }
    void Num(double value);
    const std::shared_ptr<engine::text::TextField>& textField() const { return _txt; }

private:
    std::shared_ptr<engine::display::Image> _icon, _bg_txt;
    std::shared_ptr<engine::text::TextField> _txt;
    double _num = std::numeric_limits<double>::quiet_NaN();
};

class PanelCasinoA : public screen::PanelCenterCasino {
public:
    static constexpr const char* BTN_NAME_CASINO_ONE = "btn_name_casino_one";
    static constexpr const char* BTN_NAME_CASINO_TEN = "btn_name_casino_ten";
    static constexpr const char* TICK_POOL_SCORE = "casino_pool_score";
    static constexpr const char* TICK_POOL_COIN = "casino_pool_coin";

    PanelCasinoA();
    ~PanelCasinoA() override;

    // ---- Draw requests and replies (static: the router's free draw has no pool) ----
    // Sends "user.wager_avatar" with casino::drawParams and `reply` (nothing else is checked).
    static void requestDraw(casino::Pool pool, int times, bool free, std::optional<int> heroCount,
                            std::function<void(const platform::Value&)> reply);
    // A free single draw from outside the pools (the router's "update_casino_free_A"/"_B"): the
    // stored hero count, no bag check, re_wager as the reply.
    static void free_wager(bool _isCoin);
    // A successful draw reply: the record part, then the hand-over.
    static void re_wager(const platform::Value& _re);
    // The record part: booking, "attrs" and "records" (objects only), the new heroes.
    static void applyWager(const platform::Value& _re);
    // The hand-over: the result screen's values, the tutorial's wait, the home screen, the reveal.
    static void handOver(const platform::Value& _re);

    // ---- Overrides ----
    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onBTN_NAME_BACK() override;

    // ---- Own operations ----
    virtual void setUI_box(bool _bottom = false);
    virtual void delBoxUI();
    virtual void setPopUI(bool _bottom = false);
    virtual void createTime();
    virtual void createFree();
    virtual void setFree();
    virtual void onTOUCH(engine::events::TouchEvent* _event);
    // What a finished touch of the box of that name does (the tests' way in).
    virtual void tapBox(const std::string& boxName);
    virtual void setBoxUI(bool _bottom = false);
    virtual void formatTxtInfo();
    // The amount line: `amount`, with the pool's label and icon when `labelled`.
    virtual void setTxtInfo(const platform::Value& amount, bool labelled);
    virtual void onTRIGGERED_btns(engine::events::Event* _event);
    // What a tap on the bar button of that name does (the tests' way in).
    virtual void pressBar(const std::string& buttonName);
    virtual void checkWager(int _times = 1, int _free = 0);
    virtual void onFree();
    // The pools' reply: closes the pop-up, re_wager, then the server's point balance.
    std::function<void(const platform::Value&)> re_wager_avatar();

    casino::Pool pool() const { return casino::poolOfName(name()); }

    bool _score = false;
    bool _isNormalFree = false;
    std::uint32_t _mColor = 0xFFFFFF;
    platform::Value _userData = platform::Value::null();
    double mNum_one = std::numeric_limits<double>::quiet_NaN();
    double mNum_ten = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<engine::display::Sprite> mBox;
    std::shared_ptr<lattice::display::Scale9Image> btn_one, btn_ten;
    std::shared_ptr<element::ZAV_Button> mBtn_one, mBtn_ten;
    std::shared_ptr<engine::text::TextField> pay_ont_txt, pay_ten_txt, mTxt_one, mTxt_ten, mTxt_info;
    std::shared_ptr<engine::display::Image> _wordA_bg, _wordB_bg, _btnA_bg, _btnB_bg, _sale;
    std::shared_ptr<element::ZAV_MutilTextFieldIcon> _txt_coin;
    std::shared_ptr<element::ZAV_TimeStatus> mTime_a;
    std::shared_ptr<element::ZAV_IconText> mFree_a;
    std::shared_ptr<engine::display::Image> mImgBgClip;
    std::shared_ptr<madel_component> _madel_a, _madel_b;
    std::shared_ptr<element::HtmlTextField> _oneInfo_txt;
    std::shared_ptr<engine::text::TextField> _tenInfo_txt;
    std::string mMilestoneText;   // the milestone line's text, before its colour markup
    std::string mEventText;       // the event text the pop-up scrolls, before its font markup

protected:
    // The last box position the amount line stands under (kept after the boxes are released).
    double mLineX = 50, mLineY = 470;
};

}  // namespace com::pelvan::game::ui::panel
