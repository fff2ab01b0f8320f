#pragma once
// One gift picture of the welfare draw: a number of a colour row on the board, the flying copy that
// carries a new tag into the board, or a number of the roll pop-up's strip. It shows the picture
// "UI_welfare_gift_000" + index with the caption "x " and the tag count below it (none below 1),
// pulses when its count changes (three times on its first change, once on every later one: the
// pulse count is never reset), and tells the player by a banner what the gift is when touched.
//
// Its data ({index, count, data: the row's reward {type, data}, mainIndex}) builds it. The tile's
// size is its picture's; the picture is centred on (width, height), so it spans from half its size
// to one and a half times its size. scaleX and scaleY (also by name, for tweens) scale the picture
// around its centre, not the tile, so the caption keeps its size.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"

namespace engine::animation { class Tween; }

namespace com::pelvan::game::ui::element {

class ItemWelfare : public ItemBase {
public:
    static constexpr const char* PICTURE = "UI_welfare_gift_000";
    static constexpr double PULSE_SECONDS = 0.3;
    static constexpr double PULSE_SCALE = 1.3;

    ItemWelfare();
    ~ItemWelfare() override;

    // The picture of a number's picture index.
    static std::string pictureName(std::int32_t index);

    void init(const Value& _data) override;
    void changeWH() override;
    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    // A touch that ends on the picture shows the gift's banner.
    void img_Touch(engine::events::TouchEvent* _event);
    // The banner text of a touch (what img_Touch shows); empty without a reward.
    std::string bannerText() const;
    // A new count: the caption and the pulse.
    void updateTag(std::int32_t count);

    void setScaleX(double value) override;
    void setScaleY(double value) override;
    double pictureScaleX() const;
    double pictureScaleY() const;
    const engine::utils::PropertyTable& propertyTable() const override;

    std::int32_t count() const;
    std::string caption() const;
    // Pulse steps started so far in the tile's life.
    std::int32_t pulses() const noexcept { return _tCount; }
    const std::shared_ptr<engine::display::Image>& picture() const noexcept { return _img; }
    const std::shared_ptr<ZAV_TextField>& captionField() const noexcept { return _txt; }

private:
    void grow();
    void shrink();
    // One half of the pulse: scales the tile to `scale`, then runs `next` unless it is null.
    void pulseTo(double scale, void (ItemWelfare::*next)());
    void stopPulse();

    std::shared_ptr<engine::display::Image> _img;
    std::shared_ptr<ZAV_TextField> _txt;
    // The pulse step running, if any: the juggler holds it while it runs (the tween holds the tile as
    // its target, so a strong reference here would keep both alive once the pulse is over).
    std::weak_ptr<engine::animation::Tween> _t;
    std::int32_t _tCount = 0;
    double _pictureW = 0;   // the picture's unscaled size
    double _pictureH = 0;
};

}  // namespace com::pelvan::game::ui::element
