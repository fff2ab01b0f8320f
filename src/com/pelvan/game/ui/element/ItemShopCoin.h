#pragma once
// One row of the coin product list (premium shop and pay pop-up): the coins a product gives, its
// bonus and its price on a price strip, and a buy button. The monthly card's row also shows the
// card's terms and the days left on the player's card; while more days are left than the
// card's limit ("mon_card"[3]) its button is greyed and a press explains why.
//
// The record is {id: the product id, status: the pay table's entry [price, bonus, sort key],
// indexID_s}. The buy button pays for the product through GlobalPay::pay, after a confirmation on
// the channels whose code holds "qv".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::game::ui::element {

class ZAV_Scale9Button;

class ItemShopCoin : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemShopCoin";
    static lattice::controls::renderers::ItemRendererType registerRow();

    // ---- Rules ----
    // The coin multiplier: "task_money_rate", or 1 when it is missing, 0 or no number.
    static double rate();
    // price x 10 x rate, rounded up.
    static std::int64_t coins(double price, double rate);
    // The price line: text 2006 with the price, or the price and "个91豆" on a "91" channel.
    static std::string priceLine(const platform::Value& price, const std::string& channel);
    // 0x171717 for exactly "￥30" without a bonus, else white.
    static std::uint32_t priceColor(const std::string& line, double bonus);
    // The seconds left on the player's monthly card (-1 without one) at the server time `now`.
    static double cardSecondsLeft(const platform::Value& cardDate, double now);
    struct CardState {
        bool dayLeft = false;   // at least one whole day: the time-left line, else the no-card note
        bool disabled = false;  // more days left than the limit
        std::string timeLeft;   // the days-left words when dayLeft
    };
    static CardState cardState(double secondsLeft, const platform::Value& limitDays);

    ItemShopCoin();
    ~ItemShopCoin() override;

    void init(const Value& _data) override;
    void setUI() override;
    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    virtual void onTRIGGERED_btn(engine::events::Event* _event);
    // The purchase of the row's product.
    void gotoPay();

    bool isMonthlyCard() const { return mIsCard; }
    const std::shared_ptr<ZAV_Scale9Button>& buyButton() const { return mBtn; }

private:
    bool mIsCard = false;
    std::shared_ptr<ZAV_Scale9Button> mBtn;
};

}  // namespace com::pelvan::game::ui::element
