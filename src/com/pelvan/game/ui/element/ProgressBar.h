#pragma once
// The health bar of a hero card, centred on the widget's origin: a frame ("aFrame" + type), a fill
// ("aHp" + type) clipped to the remaining health, tick marks every 1000 health points whose
// density depends on the maximum, and a flash ("aHp3") over the stretch just lost that fades out
// in one second on the overlay's effect clock. Not touchable.
//
// Tick marks, for k = 1 to int(maxHp / 1000 x 0.95), the first matching rule:
//   k a multiple of 125:                      1 wide, H - 3 high, 0xFFFF99
//   k a multiple of 25 and maxHp < 250000:    3 wide, H - 3 high, 0x111111
//   k a multiple of 5 and maxHp < 50000:      2 wide, H - 7 high, 0x111111 at alpha 0.8
//   maxHp < 10000:                            1 wide, H - 11 high, 0x111111 at alpha 0.5
// where W x H is the size of the fill with its holder, taken before any clip so that the marks
// span the whole bar; a mark's left edge stands at W x k / (maxHp / 1000) - W / 2.

#include <memory>

#include "engine/display/Sprite.h"

namespace engine::display { class Image; }

namespace com::pelvan::game::ui::element {

class ProgressBar : public engine::display::Sprite {
public:
    static constexpr int HP_LINE = 1000;
    static constexpr int HP_HIDE_LINE = 10000;
    static constexpr int HP_HIDE_BIG = 50000;
    static constexpr int HP_HIDE_GOD = 250000;

    // A bar of the type showing the fraction; a fraction other than 1 is shown at once through a
    // forced refresh. No clip rectangle and no flash on a full bar.
    explicit ProgressBar(int _type, double _per = 1, double _maxHp = 0);
    ~ProgressBar() override;

    // Shows a new fraction (nothing when it is the one shown, unless forced). Below the battle's
    // fastest speed the flash covers the stretch from the new fill's end, as wide as the stretch
    // lost (at least 1; a rise keeps its negative width), at alpha 1; at the fastest speed the
    // flash is hidden. In both cases it then fades to alpha 0 over one second ("easeInOut") and is
    // hidden. The fill is clipped to the new fraction (rounded half up; 1 unit is drawn 2 wide,
    // nothing for a fraction of 0 or less).
    void refresh(double _per, bool _isForce = false);

    double per() const noexcept { return m_per; }
    const std::shared_ptr<engine::display::Image>& bottom() const noexcept { return m_bottom; }
    const std::shared_ptr<engine::display::Image>& middle() const noexcept { return m_middle; }
    const std::shared_ptr<engine::display::Sprite>& middleSpr() const noexcept { return m_middleSpr; }
    const std::shared_ptr<engine::display::Image>& top() const noexcept { return m_top; }
    const std::shared_ptr<engine::display::Sprite>& topSpr() const noexcept { return m_topSpr; }
    // The holder of the tick marks (a child of the fill's holder), or null without marks.
    const std::shared_ptr<engine::display::Sprite>& marks() const noexcept { return m_marks; }

private:
    std::shared_ptr<engine::display::Image> m_bottom;
    std::shared_ptr<engine::display::Image> m_middle;
    std::shared_ptr<engine::display::Sprite> m_middleSpr;
    std::shared_ptr<engine::display::Image> m_top;
    std::shared_ptr<engine::display::Sprite> m_topSpr;
    std::shared_ptr<engine::display::Sprite> m_allSpr;
    double m_per = 1;
    std::shared_ptr<engine::display::Sprite> m_marks;
};

}  // namespace com::pelvan::game::ui::element
