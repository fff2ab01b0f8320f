#pragma once
// The lucky wheel, a page of the event hub ("roulette"). One spin or ten spins for coins, or the
// day's free spin; the server draws the prizes ("user.roulette"), the page plays its robot clip and
// flies the prizes in one after the other on its own juggler, and every spin counts towards the
// milestone gifts of the bar below the buttons, claimed from the award box
// ("user.roulette_lottery").
//
// From the reply that starts the reveal to the reveal's end the page holds a token of the
// game-wide touch lock; the reveal's end and the page's tear-down give it back, and a reply
// without a prize list reveals nothing and keeps no token.
//
// The coin-spending ranking page (PanelActivitySpendRank) derives from it and keeps its award box.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/panel/RouletteRules.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "platform/Value.h"

namespace engine::animation { class Juggler; }
namespace engine::display {
class DisplayObject;
class Image;
class MovieClip;
class Sprite;
}  // namespace engine::display
namespace engine::events {
class EnterFrameEvent;
class TouchEvent;
}  // namespace engine::events
namespace engine::text { class TextField; }
namespace engine::geom { class Rectangle; }
namespace com::pelvan::game::ui::element {
class ItemActivityRoulette;
class ZAV_MutilTextFieldIcon;
class ZAV_Scale9Button;
class ZAV_TextPop;
class ZAV_TimeStatus;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::panel {

class PanelActivityRoulette : public screen::PanelBase {
public:
    static constexpr const char* BTN_NAME_ONE = "btn_name_one";
    static constexpr const char* BTN_NAME_TEN = "btn_name_ten";
    static constexpr double Y_BG = -130;

    PanelActivityRoulette();
    ~PanelActivityRoulette() override;

    // ---- Record parts of the replies (they read nothing of the page) ----
    // "user.roulette": the new totals, the wheel record, culture books, the heroes and equipment won
    // (merged by key); `cost` coins are booked for VIP points when the coins changed.
    static void applyRoulette(const platform::Value& data, std::int32_t cost);
    // "user.roulette_lottery": the wheel record, medals, the heroes and equipment won.
    static void applyRouletteLottery(const platform::Value& data);
    // The wheel's configuration ("roulette" of the activity table).
    static const platform::Value& config();

    // ---- Fields ----
    bool mWarningOne = false;
    bool mWarningTen = false;
    std::int32_t mData_curr = 0;
    std::int32_t mData_times = 0;
    std::int32_t mSelect = 0;
    platform::Value mReward = platform::Value::null();
    std::shared_ptr<engine::display::Image> mImg_bg, mImg_avatar, mImg_tBg, mImg_pay, mImg_barBg, mImg_bar;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_one, mBtn_ten, mBtn_award;
    std::shared_ptr<engine::display::Sprite> mBox_bar, mBox_ui, mBox_itemAward, mFloatSpr, mBox_award;
    double mRec_barW = 0, mRec_barH = 0;
    bool mHasBar = false;
    std::vector<roulette::MilestoneBand> mArr_fixed_gift;
    bool mHasFixedGift = false;
    std::vector<std::shared_ptr<element::ItemActivityRoulette>> mArr_itemAward;
    std::shared_ptr<engine::text::TextField> mTxt_price, _txt_free, mTxt_info;
    std::shared_ptr<element::ZAV_TextPop> mImg_title;
    std::shared_ptr<engine::display::MovieClip> mMC_btn;
    std::shared_ptr<engine::animation::Juggler> mJuggler_clip;
    platform::Value mCurr_data = platform::Value::null();
    platform::Value mFixed_gift = platform::Value::null();
    std::shared_ptr<element::ZAV_TimeStatus> _timer;
    std::shared_ptr<element::ZAV_MutilTextFieldIcon> _txt_coin;
    std::shared_ptr<engine::display::DisplayObject> mInfoBox;
    std::int32_t awardNum[2] = {0, 0};
    bool mHasAwardNum = false;
    double mY_bg = Y_BG;
    // The reveal's show end of the last spin (from the reveal's start), for tests.
    double mRevealEnd = 0;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    virtual void delBaseUI();
    virtual void setUIs();
    virtual void shake(const std::shared_ptr<engine::display::DisplayObject>& target, std::int32_t y1, std::int32_t y2,
                       double time);
    virtual void upDateProgress();
    virtual void onTRIGGERED_btn(engine::events::Event* _event);
    // The spin checks and the confirmation for the button named `name`; the test's way in too.
    void pressSpin(const std::string& name);
    virtual void sendService();
    virtual void startRoulette();
    virtual void popRoulette();
    virtual void onENTER_FRAME_clip(engine::events::EnterFrameEvent* _event);
    virtual void onMainEvent(engine::events::Event* _event);
    virtual void setUI_award();
    virtual void onTOUCH_closeAward(engine::events::TouchEvent* _event);
    virtual void onTRIGGERED_award(engine::events::Event* _event);
    virtual void delUI_award();
    // Whether the next spin costs coins.
    bool paidSpin() const;
    bool revealLocked() const { return mRevealLock.held(); }
    // The screen part of the "user.roulette" reply.
    void reService(const platform::Value& data);
    // The screen part of the "user.roulette_lottery" reply.
    void reService_award();

protected:
    // When the gift holds heroes or items and that bag is full: shows the refusal and answers true.
    bool refuseForFullBags() const;
    // The bar filled to `width`, its milestone cells made once (one per band of `bands`, each by
    // `makeCell`; milestones beyond the bands are logged under `what` and get no cell), and every
    // cell told the count and the progress.
    void drawBar(double width, std::span<const roulette::BandRow> bands, const char* what,
                 const std::function<std::shared_ptr<element::ItemActivityRoulette>(const platform::Value&)>& makeCell);
    // The page's milestone gifts ("fixed_gift" of its configuration).
    virtual const platform::Value& giftTable() const;
    // The floating prize decoration and the milestone table, made when missing.
    void buildMilestones();
    void buildFloat();
    void unlockReveal();
    // One pop-up per award of the gift (heroes and equipment one per id).
    static void popGift(const platform::Value& gift);
    std::shared_ptr<engine::display::Sprite> makeAwardBoxBackdrop();

    shape::TouchLock mRevealLock;
    bool mBuilt = false;
};

}  // namespace com::pelvan::game::ui::panel
