/*
 * Shows HTML text in a panel limited to a maximum width and height, building its children when it
 * reaches the stage and dropping them when it leaves. The text and both sizes are kept as members,
 * and setUI rebuilds everything from them, whether called on entering the stage or by reInit. The
 * renderer reports back through its layout callback, which stores the text's rectangle and sends
 * it on as EVENT_REC.
 */
#include "com/pelvan/display/ScrollScreenForTxt.h"

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "lattice/layout/AnchorLayout.h"
#include "platform/Boxed.h"
#include "platform/Value.h"

namespace com::pelvan::display {

using engine::events::Event;
using engine::events::listen;

ScrollScreenForTxt::ScrollScreenForTxt(std::string _txt, double _w, double _h, bool _touch)
    : mStr(std::move(_txt)), mWidth(_w), mHeight(_h) {
    setTouchable(_touch);
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &ScrollScreenForTxt::initializeHandler));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ScrollScreenForTxt::onREMOVED_FROM_STAGE));
}

ScrollScreenForTxt::~ScrollScreenForTxt() = default;

void ScrollScreenForTxt::initializeHandler(Event*) {
    setLayout(std::make_shared<lattice::layout::AnchorLayout>());
    setUI();
}

void ScrollScreenForTxt::setUI() {
    // Drops the children of an earlier build first; otherwise reInit or a return to the stage
    // would stack a second text over the old one.
    clear();
    mBg = std::make_shared<engine::display::Quad>(1, 1, 0xFFFFFF, true);
    mBg->setAlpha(0);
    addChildAt(mBg, 0);

    mTextFieldHtmlRenderer = std::make_shared<TextFieldHtmlRenderer>();
    mTextFieldHtmlRenderer->setTouchable(false);
    mTextFieldHtmlRenderer->setEmbedFonts(true);
    mTextFieldHtmlRenderer->setTextFormat(nullptr);
    mTextFieldHtmlRenderer->setIsHTML(true);
    mTextFieldHtmlRenderer->setText(mStr);
    mTextFieldHtmlRenderer->setWordWrap(true);
    mTextFieldHtmlRenderer->setWidth(mWidth);
    addChild(mTextFieldHtmlRenderer);
    // The renderer belongs to the panel and calls only while the panel holds it.
    mTextFieldHtmlRenderer->mLayoutFun = [this, alive = std::weak_ptr<int>(mAlive)](
                                             const std::vector<platform::Value>&) {
        if (alive.expired() || !mTextFieldHtmlRenderer) return;
        _rect = mTextFieldHtmlRenderer->getTextSnapshotFrame();
        auto data = platform::Value::newObject(
            {{"rec", platform::Value(std::make_shared<platform::Boxed<platform::geom::Rectangle>>(*_rect))}});
        dispatchEventWith(EVENT_REC, false, data);
    };

    setMaxHeight(mHeight);
    setMaxWidth(mWidth);
}

void ScrollScreenForTxt::clear() {
    if (mBg) {
        mBg->removeFromParent(true);
        mBg->dispose();
    }
    if (mTextFieldHtmlRenderer) {
        mTextFieldHtmlRenderer->removeFromParent(true);
        mTextFieldHtmlRenderer->dispose();
    }
    // With the pointers null, clear can run again at no cost, as it does on the first setUI, when
    // nothing has been built.
    mBg.reset();
    mTextFieldHtmlRenderer.reset();
}

void ScrollScreenForTxt::onREMOVED_FROM_STAGE(Event*) {
    removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ScrollScreenForTxt::onREMOVED_FROM_STAGE));
    clear();
}

void ScrollScreenForTxt::reInit(std::string _txt, double _w, double _h) {
    mStr = std::move(_txt);
    // A negative size means keep the stored one: -1 and 300 change only the height. Zero is taken
    // as given, and so is NaN, because the test is written as a negation.
    if (!(_w < 0)) mWidth = _w;
    if (!(_h < 0)) mHeight = _h;
    setUI();
}

// Changes the limits without a rebuild: the text keeps the wrap width it was built with until the
// next setUI, which uses the sizes stored here.
void ScrollScreenForTxt::setRecWH(double _w, double _h) {
    if (!(_w < 0)) mWidth = _w;
    setMaxWidth(mWidth);
    if (!(_h < 0)) mHeight = _h;
    setMaxHeight(mHeight);
}

}  // namespace com::pelvan::display
