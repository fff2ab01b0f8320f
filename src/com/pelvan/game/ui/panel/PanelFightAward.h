#pragma once
// The card-flip bonus ("panel_fightaward", a pop-up): after an arena fight or a fragment hunt the
// fight reply's prize draw (GlobalData::s_poke_Data: "gift_list", one object of award type ->
// award data per card, and "poke_gift_index", the prize won) is shown on three face-down cards.
// The cards pulse in turn until the player taps one; the tapped card turns and shows the prize
// won, whichever card it is, then the other cards turn and show the prizes not won in list order,
// left to right. The client only chooses the card: the prize is the server's.
//
// On a replay of a stored fight (GlobalData::s_isFightReplay) nothing pulses or takes touches: the
// card picked the first time (GlobalData::s_isFightAwardIndex; card 0 when that is no card) turns
// by itself, and neither the level check nor the status-bar refresh follows.
//
// Once every prize is shown the close button works; closing starts the status bar's refresh timer
// again and dispatches "update_fightaward", which lets the result screen go on. The last prize
// shown dispatches "check_is_lv" (not on a replay).
//
// A draw of fewer than three prizes leaves the spare cards face down. Without a draw (no
// "poke_data", or no won prize in its list) there is nothing to flip: openOrSkip, which the result
// views call, then opens no pop-up and goes on at once as after a closed one. A pop-up opened
// without a draw shows its cards face down with the close button enabled.
//
// All timing runs on the game's juggler; callbacks are guarded by the pop-up's subscriptions.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "engine/utils/Callback.h"
#include "platform/Value.h"

namespace engine::animation { class Tween; }
namespace engine::display { class Image; }
namespace engine::events { class TouchEvent; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::panel {

class PanelFightAward : public screen::PanelCenterPVE {
public:
    static constexpr const char* PANEL_ID = "panel_fightaward";
    static constexpr int CARD_COUNT = 3;

    // One prize: its award type and the award data as sent.
    struct Prize {
        std::string type;
        platform::Value data;
    };

    PanelFightAward();
    ~PanelFightAward() override;

    // ---- Fields ----
    // The card picked (0 to 2); -1 before the pick.
    int _index = -1;
    // The card that pulses next while nothing is picked.
    int _effectIndex = 0;
    // The waiting pulse runs; the pick clears it.
    bool _isFlash = true;
    std::shared_ptr<engine::display::Image> _bg;
    std::shared_ptr<element::ZAV_Scale9Button> _close;
    // The three cards, left to right.
    std::vector<std::shared_ptr<engine::display::Image>> _cards;
    // The prizes not won, in list order; complete1 takes them from the front.
    std::vector<Prize> _data;
    // The prize won; empty type when there is none.
    Prize _gift;
    bool _hasGift = false;
    // The draw as read.
    platform::Value _dataConfig = platform::Value::null();
    // The cards not picked, left to right.
    std::vector<std::shared_ptr<engine::display::Image>> _others;
    // The rays behind the prize won.
    std::shared_ptr<engine::display::Image> _effect;
    // The picked card.
    std::shared_ptr<engine::display::Image> _mainImg;
    // The tween of the pulse under way.
    std::shared_ptr<engine::animation::Tween> _tween;

    // ---- Overrides ----
    // Background, the two title lines, the disabled close button, then getData and bind.
    void initializeHandler(engine::events::Event* _event) override;
    // Every child removed and disposed, the rays stopped.
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // ---- Operations ----
    // Reads the draw into _gift and _data.
    virtual void getData();
    // The three cards face down; then the automatic pick (replay) or the waiting pulse.
    virtual void bind();
    // A tap that ends on a card picks it.
    virtual void img_Touch(engine::events::TouchEvent* _event);
    // The replay's pick of the stored card.
    virtual void autoPlay();
    // The prize won on the picked card; the other cards turn.
    virtual void complete();
    // Turns the rays a degree.
    virtual void ENTER_FRAME(engine::events::Event* _event);
    // Closes once every prize is shown.
    virtual void close_triggered(engine::events::Event* _event);

    // The prize-view pictures and name labels shown so far, in the order shown (for tests).
    const std::vector<std::shared_ptr<engine::display::DisplayObject>>& prizeViews() const noexcept {
        return mPrizeViews;
    }
    const std::vector<std::string>& prizeNames() const noexcept { return mPrizeNames; }

    // Whether the stored draw has a prize won (the flip can happen).
    static bool hasDraw(const platform::Value& pokeData);
    // The result views' way into the bonus: the pop-up when a draw is stored, otherwise at once
    // what its closing would bring ("check_is_lv" unless on a replay, then "update_fightaward").
    static void openOrSkip();
    // The prizes of a draw: the one won (hasGift false when none) and the others in list order.
    static void readDraw(const platform::Value& pokeData, Prize& won, bool& hasWon, std::vector<Prize>& others);

private:
    void first();
    void pulseBack();
    void pulseEnd();
    // Steps 3 to 6 of a pick on card `index`.
    void pick(int index);
    // Turns a card face up over 0.4 s, then runs `then`.
    void turnCard(const std::shared_ptr<engine::display::Image>& card, std::function<void()> then);
    void complete1();
    // The award view of one prize on `card` (`viewY` NaN: centred on the card, and set to the y
    // used); answers the prize's name.
    std::string showPrize(const Prize& prize, engine::display::Image& card, double& viewY);
    // The prize's name under `card`, at the picked card's label height.
    void addNameLabel(const std::string& name, engine::display::Image& card, double width);
    // A callback that does nothing once the pop-up is gone.
    engine::utils::Callback guarded(std::function<void()> call);
    void finish();

    bool mDone = false;
    double mWonY = 0;
    std::vector<std::shared_ptr<engine::display::DisplayObject>> mPrizeViews;
    std::vector<std::string> mPrizeNames;
};

}  // namespace com::pelvan::game::ui::panel
