#pragma once
// A horizontal bar: a background picture 4 units wider than the fill, and a three-slice fill
// stretched to the full width that shows a ratio by being clipped, so that its rounded ends keep
// their shape. An optional end marker rides on the fill's edge; an optional flash bar shows, in a
// colour, the stretch just lost and fades it out by 0.1 of alpha per frame.
//
// Configuration (members read as numbers): "f" and "s", the first and the stretchable second
// region of the fill texture; "x" and "y", the fill's place.

#include <cstdint>
#include <memory>

#include "engine/display/Sprite.h"
#include "platform/Value.h"

namespace engine::display { class Image; }
namespace engine::events { class Event; }
namespace engine::textures { class Texture; }
namespace lattice::display { class Scale3Image; }

namespace com::pelvan::display {

class ProgressBar : public engine::display::Sprite {
public:
    using TexturePtr = std::shared_ptr<engine::textures::Texture>;

    ProgressBar(const TexturePtr& _uiBg, const TexturePtr& _uiBar, const platform::Value& _cfg);
    ~ProgressBar() override;

    // Releases the pictures; a second call does nothing more.
    void dispose() override;
    void init(const TexturePtr& _uiBg, const TexturePtr& _uiBar, const platform::Value& _cfg);
    // Flashes the stretch between the ratio given and the one shown (call it right before setRatio
    // with the same ratio). The first flash makes the flash bar in the colour; nothing happens when
    // the ratio is the one shown.
    void setClip(double _ratio, std::uint32_t _color = 0xFFFF00);
    // One fading step of the flash bar.
    void onENTER_FRAME(engine::events::Event* event);
    // The last ratio shown, 0 to 1.
    double ratio() const noexcept { return mP; }
    // The write side of `ratio`: shows the fill at full width clipped to (width - 12) x the value;
    // the marker stays as it is.
    void setRatioProperty(double _p);
    // An end marker picture, centred on its place plus the pivot offsets, at y 5, in front of the fill.
    void addTop(const TexturePtr& _t, double _pivotX = 0, double _pivotY = 0);
    // Shows the ratio (clamped to 1; at least one unit of fill for any positive ratio); 0 or less
    // (or not a number) hides fill and marker and keeps the ratio shown before.
    void setRatio(double _p);

    const std::shared_ptr<engine::display::Image>& background() const noexcept { return mBg; }
    const std::shared_ptr<lattice::display::Scale3Image>& bar() const noexcept { return mBar; }
    const std::shared_ptr<lattice::display::Scale3Image>& flashBar() const noexcept { return mBar_clip; }
    const std::shared_ptr<engine::display::Image>& top() const noexcept { return mTop; }
    double maxWidth() const noexcept { return mMax; }

private:
    std::shared_ptr<engine::display::Image> mBg;
    std::shared_ptr<lattice::display::Scale3Image> mBar;
    std::shared_ptr<lattice::display::Scale3Image> mBar_clip;
    double mMax = 0;
    double mP = 0;
    std::shared_ptr<engine::display::Image> mTop;
};

}  // namespace com::pelvan::display
