#pragma once
// The milestone cells of the lucky wheel's bar and of the spending ranking's bar, and the reward
// cell of the milestone award box. The cells are sprites of their page, not list rows.
//
// ItemActivityRoulette: a gift box standing on its bottom centre with the threshold below it and a
// claim count above it; it pulses while it has something to claim, is grey otherwise, and a tap
// announces {data: its milestone, num: its claims} on the event bus ("update_activity_fun_roulette").
// ItemActivitySpendRankAward: the same box on the spending bar; a threshold opens at most one claim
// (the claimed list, not a count) and a tap announces "update_activity_fun_SpendRank".
// ItemActivityRouletteAward: one award of a gift on its plate with its line below.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/global/AwardView.h"
#include "engine/display/Sprite.h"
#include "engine/events/Subscription.h"
#include "platform/Value.h"

namespace engine::display { class Image; }
namespace engine::events {
class EnterFrameEvent;
class Event;
}  // namespace engine::events
namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::element {

class ZAV_Button;

class ItemActivityRoulette : public engine::display::Sprite {
public:
    static constexpr const char* UPDATE_SPEND_RANK = "update_activity_fun_SpendRank";

    explicit ItemActivityRoulette(const platform::Value& _data, std::int32_t _mStr_id = 20424);
    ~ItemActivityRoulette() override;

    const platform::Value& data() const { return mData; }
    std::int32_t times() const { return mData_times; }
    bool greyed() const { return mFilter; }
    const std::shared_ptr<engine::display::Image>& picture() const { return mImg_bg; }
    const std::shared_ptr<engine::text::TextField>& countLabel() const { return mTxt_times; }
    const std::shared_ptr<engine::text::TextField>& thresholdLabel() const { return mTxt_num; }

    virtual void check_num(std::int32_t _times, double _p, double _max);
    virtual void setFilter(bool grey);
    virtual void onTRIGGERED(engine::events::Event* _event);
    void onENTER_FRAME(engine::events::EnterFrameEvent* _event);
    // Takes the cell apart (its page's tear-down).
    void clear();

protected:
    void init(const platform::Value& _data, std::int32_t textId);
    void showCount();

    bool mFilter = false;
    std::int32_t mData_times = 0;
    std::int32_t mClip_timer = 0;
    std::int32_t mStr_id = 20424;
    platform::Value mData = platform::Value::null();
    std::shared_ptr<engine::display::Image> mImg_bg;
    std::shared_ptr<ZAV_Button> mBtn_bg;
    std::shared_ptr<engine::text::TextField> mTxt_times, mTxt_times_s, mTxt_num;
};

class ItemActivitySpendRankAward : public ItemActivityRoulette {
public:
    ItemActivitySpendRankAward(const platform::Value& _data, std::int32_t _mStr_id);
    void check_num(std::int32_t _times, double _p, double _max) override;
    void onTRIGGERED(engine::events::Event* _event) override;
};

class ItemActivityRouletteAward : public engine::display::Sprite {
public:
    explicit ItemActivityRouletteAward(const global::AwardView& _data);
    ~ItemActivityRouletteAward() override;

private:
    std::shared_ptr<engine::display::Image> mImg_bg;
    std::shared_ptr<engine::text::TextField> mTxt_name;
};

}  // namespace com::pelvan::game::ui::element
