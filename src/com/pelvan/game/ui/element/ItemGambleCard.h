#pragma once
// One digit card of the coin gamble's row of five: the digit's picture, standing on a shallow arc
// (the outer cards higher, a little larger, sheared and turned towards the middle), dropping onto
// its place while it fades in, the rightmost first. Used outside any list: its maker sets `mXX`
// and the position and calls init.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"

namespace engine::animation { class Juggler; }
namespace engine::display { class Image; }

namespace com::pelvan::game::ui::element {

class ItemGambleCard : public ItemBase {
public:
    static constexpr const char* CARD_PREFIX = "UI_gamble_clip_card_000";

    ItemGambleCard();
    ~ItemGambleCard() override;

    double mXX = 0;   // x within the row
    double yS = 0;    // resting y of the picture
    std::shared_ptr<engine::display::Image> mImg_card;
    std::shared_ptr<engine::animation::Juggler> mJuggler_clip;

    // {indexID_s: the digit, id: the place 0 to 4}.
    void init(const platform::Value& _data) override;
    void onENTER_FRAME_card(engine::events::Event* _event);
    void onComplete_clip();
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // The digit the card shows.
    const std::string& digit() const noexcept { return mDigit; }

private:
    std::string mDigit;
};

}  // namespace com::pelvan::game::ui::element
