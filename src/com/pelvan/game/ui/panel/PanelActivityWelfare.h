#pragma once
// The welfare number draw ("welfare" of the event hub): four colour rows, each with its reward, a
// buy-or-claim button with its price and dust lines, a light and one gift tile per number holding
// the player's tags on that number. While buying is open a row's button buys dust (free buys
// first, then for gold or coins); each purchase puts a tag on a number of its row, which the roll
// pop-up ("panel_welfareinfo") reveals and which then flies into the board. Once the server has
// drawn the lucky number a column highlight rolls to it (or stands on it at once when the roll was
// shown before), and every row holding a tag on it may claim its reward.
//
// The phase comes from each state reply ("user.welfare_reward_info"), the configuration and the
// server clock (welfare::phaseOf); a countdown runs to the end of the buying window, then to the
// end of the event, and asks for the state again when it runs out. Replies write the player record
// whether the panel is still shown or not; only their screen part is guarded.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "platform/Value.h"

namespace engine::animation { class Tween; }
namespace engine::display { class Sprite; }
namespace engine::events { class TouchEvent; }
namespace com::pelvan::game::ui::element {
class ItemWelfare;
class ZAV_Scale9Button;
class ZAV_TimeStatus;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::panel {

class WelfareRoll;

class PanelActivityWelfare : public screen::PanelCenterPVE {
public:
    static constexpr const char* ACTIVITY_ID = "welfare";
    static constexpr const char* POPUP_ID = "panel_welfareinfo";
    static constexpr const char* BACKGROUND = "png_activity_bg";
    static constexpr const char* TIMER_NAME = "welfare_time";

    PanelActivityWelfare();
    ~PanelActivityWelfare() override;

    // ---- Fields ----
    platform::Value _config = platform::Value::null();     // the welfare configuration
    platform::Value _infoData = platform::Value::null();   // the last state reply's data
    platform::Value _data = platform::Value::null();       // the last purchase reply's data
    std::array<std::vector<std::int32_t>, 4> _tags;        // tags by row and number
    platform::Value _freeData = platform::Value::newArray();     // buys made per row
    platform::Value _freeConfig = platform::Value::newArray();   // free buys per row (null when no list)
    platform::Value _had_reward = platform::Value::newArray();   // claimed flags per row
    platform::Value _welfare_photo = platform::Value::newArray();   // picture index per number
    platform::Value _rewards = platform::Value::newArray();   // {type, data} per row
    platform::Value _getInfos = platform::Value::newArray();  // {type, dust, count, data} per row
    std::vector<std::shared_ptr<element::ZAV_Scale9Button>> _getBtns;
    std::array<std::vector<std::shared_ptr<element::ItemWelfare>>, 4> _goods;
    bool _isActive = false;
    std::int32_t _isFirstBuy = 0;
    std::int32_t _isPopFirstIndex = -1;
    bool _timeChcek = false;
    std::shared_ptr<element::ZAV_TimeStatus> _time;
    std::shared_ptr<engine::display::Sprite> _spRule;
    std::shared_ptr<engine::display::Sprite> _selectBig;
    std::shared_ptr<engine::display::Sprite> _lines;
    std::shared_ptr<engine::animation::Tween> _tween;
    std::shared_ptr<element::ItemWelfare> _flying;   // the flying copy of the last fly-in
    std::unique_ptr<WelfareRoll> _timer;             // the big roll
    std::int32_t _delay = 100;
    std::int32_t _delayAll = 20;
    std::int32_t _autoIndex = 0;
    bool _isDelayCall = false;

    // ---- Building and the state ----
    void initializeHandler(engine::events::Event* _event) override;
    void sendInfo();
    void re_info(const platform::Value& re);
    void getData();
    void time_OnUpdate(double);
    void time_Complete();
    void UPDATE_PANEL_WELFAREINFO(engine::events::Event* _event);
    void btnEnable(bool enabled, const std::string& text = "");
    void checkFirst();
    void onTRIGGERED_help(engine::events::TouchEvent* _event);
    void autoFlash();
    void autoFlashBig(std::int32_t number);

    // ---- The board ----
    void showItem();
    std::shared_ptr<engine::display::Sprite> getItem(int row);
    void updateItem(int row, int number, std::int32_t count);
    void endFlashBig(std::int32_t number);

    // ---- Buttons, purchases, claims, the roll ----
    void btn_Triggered(engine::events::Event* _event);
    // The row's command of the phase at the moment it runs.
    void send(int row);
    // `row`: the row the request bought.
    void re_buy(const platform::Value& re, int row);
    void re_get(const platform::Value& re);
    void clearTimer();
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // The record parts of the replies: what a purchase and a claim write into the player record
    // (also when the panel is gone), and the figures they show again on the status bar.
    static void applyPurchase(const platform::Value& data);
    static void applyClaim(const platform::Value& data);

    // The drawn number of the last state reply; -1 while none is drawn (or before any reply).
    std::int32_t drawnNumber() const;
    std::int32_t numberPool() const;
    // The tags of a row on a number; 0 outside the board.
    std::int32_t tagsAt(int row, int number) const;

private:
    void relabelForBuying();
    void setRowResult(std::size_t row, int captionId, bool claimable, bool showIcon);
};

}  // namespace com::pelvan::game::ui::panel
