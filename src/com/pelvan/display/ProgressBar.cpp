/*
 * Builds the pictures in init, which the constructor calls, and turns ratios into clip rectangles
 * on the fill. The last ratio shown, mP, links the setters: setRatio and setRatioProperty write
 * it, and setClip reads it to find the stretch to flash, so setClip has to come before the new
 * ratio is set. The flash bar is made on first need, and from then on a frame listener fades it.
 * After dispose the fill is null, which makes the ratio setters and setClip return early.
 */
#include "com/pelvan/display/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/textures/Texture.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/textures/Scale3Textures.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::display {

using engine::events::Event;
using engine::events::listen;
using platform::geom::Rectangle;

namespace {

// A texture trimmed in an atlas carries a frame with its untrimmed size. Using that size where
// there is one keeps trimming from changing the layout; otherwise the texture's own size serves.
Rectangle frameOf(const engine::textures::Texture& texture) {
    if (const Rectangle* frame = texture.frame()) return *frame;
    return {0, 0, texture.width(), texture.height()};
}

}  // namespace

ProgressBar::ProgressBar(const TexturePtr& _uiBg, const TexturePtr& _uiBar, const platform::Value& _cfg) {
    init(_uiBg, _uiBar, _cfg);
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::init(const TexturePtr& _uiBg, const TexturePtr& _uiBar, const platform::Value& _cfg) {
    mBg = std::make_shared<engine::display::Image>(_uiBg);
    const Rectangle frame = frameOf(*_uiBg);
    mBg->setWidth(frame.width + 4);
    mBg->setHeight(frame.height);
    addChild(mBg);
    // The full width that every ratio is scaled by. A frame 200 wide gives a background of 204 and
    // a fill of 200.
    mMax = frame.width;
    lattice::textures::Scale3Textures textures(_uiBar, _cfg["f"].toNumber(), _cfg["s"].toNumber());
    mBar = std::make_shared<lattice::display::Scale3Image>(std::move(textures), 1.0);
    mBar->setWidth(mMax);
    addChild(mBar);
    mBar->setX(_cfg["x"].toNumber());
    mBar->setY(_cfg["y"].toNumber());
}

void ProgressBar::setRatio(double _p) {
    if (!mBar) return;
    const bool shown = _p > 0;
    mBar->setVisible(shown);
    if (mTop) mTop->setVisible(shown);
    if (!shown) return;
    mP = std::clamp(_p, 0.0, 1.0);
    // Whole units only: with mMax 150, a ratio of 0.333 gives 49.95 and so 49, while 0.001 gives
    // 0.15, which is raised to 1 so that a sliver stays visible.
    const double w = std::trunc(std::max(1.0, mMax * mP));
    const Rectangle clip(0, 0, w, mBar->height());
    mBar->setClipRect(&clip);
    if (mTop) {
        mTop->setX(w);
        // The marker is hidden at full; the setVisible call above brings it back at the next lower
        // positive ratio.
        if (mP >= 1) mTop->setVisible(false);
    }
}

void ProgressBar::addTop(const TexturePtr& _t, double _pivotX, double _pivotY) {
    if (mBar) addChild(mBar);
    mTop = std::make_shared<engine::display::Image>(_t);
    const Rectangle frame = frameOf(*_t);
    mTop->setWidth(frame.width);
    mTop->setHeight(frame.height);
    // Half the size is cut to a whole unit before the offset is added: a marker 21 wide with
    // offset 3 gets pivot 13.
    mTop->setPivotX(std::trunc(mTop->width() / 2) + _pivotX);
    mTop->setPivotY(std::trunc(mTop->height() / 2) + _pivotY);
    addChild(mTop);
    mTop->setY(5);
}

void ProgressBar::setClip(double _ratio, std::uint32_t _color) {
    // mP starts at 0, so a call with 0 before any ratio was shown makes no flash bar.
    if (_ratio == mP) return;
    if (!mBar_clip && mBar) {
        // Added together with the flash bar, hence once; it stays until dispose and does nothing
        // while the alpha is 0 or less.
        addEventListener(Event::ENTER_FRAME, listen(this, &ProgressBar::onENTER_FRAME));
        mBar_clip = std::make_shared<lattice::display::Scale3Image>(mBar->textures(), 1.0);
        mBar_clip->setColor(_color);
        addChild(mBar_clip);
        mBar_clip->setX(mBar->x());
        mBar_clip->setY(mBar->y());
    }
    if (!mBar_clip) return;
    mBar_clip->setAlpha(1);
    // With mMax 200, a shown ratio of 0.8 and a new one of 0.5, the clip starts at 100 and is 60
    // wide. A call during a fade restarts it at full alpha with the new stretch.
    const Rectangle clip(mMax * _ratio, 0, mMax * mP - mMax * _ratio, mBar_clip->height());
    mBar_clip->setClipRect(&clip);
}

void ProgressBar::onENTER_FRAME(Event*) {
    if (mBar_clip && mBar_clip->alpha() > 0) mBar_clip->setAlpha(mBar_clip->alpha() - 0.1);
}

void ProgressBar::setRatioProperty(double _p) {
    if (!mBar) return;
    const bool shown = _p > 0;
    mBar->setVisible(shown);
    if (!shown) return;
    mP = std::clamp(_p, 0.0, 1.0);
    mBar->setWidth(mMax);
    // When the fill's width reads 200, a value of 0.5 gives a clip 94 wide, where setRatio would
    // give 100.
    const Rectangle clip(mBar->x(), mBar->y(), (mBar->width() - 12) * _p, mBar->height());
    mBar->setClipRect(&clip);
}

void ProgressBar::dispose() {
    if (mBar) {
        mBar->removeFromParent(true);
        mBar->dispose();
    }
    if (mBg) mBg->dispose();
    if (mTop) mTop->dispose();
    if (mBar_clip) {
        mBar_clip->removeFromParent(true);
        mBar_clip->dispose();
    }
    removeEventListener(Event::ENTER_FRAME, listen(this, &ProgressBar::onENTER_FRAME));
    engine::display::Sprite::dispose();
    // The pointers go last, after the base has disposed the sprite; once they are null, a second
    // call skips the pictures.
    mTop.reset();
    mBg.reset();
    mBar.reset();
    mBar_clip.reset();
}

}  // namespace com::pelvan::display
