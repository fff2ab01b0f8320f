#pragma once
// The flower pop-up ("center_flower"): an explanation and one button (FlwButton) per flower kind
// of the `extreme` table's `flower` list (its last two entries are the popularity formula's
// numbers, no kinds), each with its price and the value it carries at the match's level.
// A button checks the match's flower window (the bet window), for coin flowers the coins (equal
// to the price is enough; gold flowers are the server's to check), asks for confirmation and
// sends "user.extreme_flower" to the player the match page chose. The reply writes the sender's
// totals, shows the rewards and fetches the match again, whose reply announces
// "update_PanelPVPFlower". The pop-up stays open.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "engine/display/Sprite.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }

namespace com::pelvan::game::ui::panel {

class FlwButton;

class PanelPopFlower : public screen::PanelBase {
public:
    static constexpr const char* CLASS_NAME = "PanelPopFlower";
    static constexpr double BTN_X[4] = {60, 342, 60, 342};
    static constexpr double BTN_Y[4] = {215, 215, 290, 290};

    PanelPopFlower();
    ~PanelPopFlower() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void init();
    void getflowerCfg();

    // The flower's record part: dust, gold, coin, VIP experience and level, each only when the
    // reply holds it as a number.
    static void applyFlower(const platform::Value& reply);

    const std::vector<std::shared_ptr<FlwButton>>& buttons() const noexcept { return btnArray; }

private:
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> txt_infor;
    platform::Value _flowerCfg = platform::Value::newArray();
    platform::Value _flower_times_cfg = platform::Value::newArray();
    std::vector<std::shared_ptr<FlwButton>> btnArray;
    platform::Value team_arr = platform::Value::null();
};

// One flower kind's button: the price button, the flower picture, the kind's icon and the value.
class FlwButton : public engine::display::Sprite {
public:
    FlwButton(const platform::Value& _arr, std::int32_t _num, std::int32_t _level, const platform::Value& _team);
    ~FlwButton() override;

    void initializeHandler(engine::events::Event* _event);
    void onREMOVED_FROM_STAGE(engine::events::Event* _event);
    void init();
    void clickHandler(engine::events::Event* _event);
    void gotoFlower();
    void sureFlower();

    const platform::Value& sendDate() const noexcept { return send_date; }
    std::string label() const;
    std::string valueLine() const;
    const engine::display::DisplayObject* flowerPicture() const noexcept { return flw_bg.get(); }
    const engine::display::DisplayObject* platePicture() const noexcept { return gift_bottom_bg.get(); }

private:
    platform::Value btn_data;
    std::int32_t btn_data_num = 0;
    std::int32_t btn_data_level = 0;
    platform::Value send_date;
    std::shared_ptr<engine::display::DisplayObject> flw_btn, flw_bg, gift_bottom_bg, gift_bg, num_txt;
    std::string mLabel, mValue;
};

}  // namespace com::pelvan::game::ui::panel
