/*
 * Frames one web page as a pop-up: it lays out the frame, hands the page's address to the shared
 * web view and tells the player whether a browser took it. Entering the stage triggers a single
 * build, which replaces the view held in GlobalData; leaving the stage disposes of the widgets and
 * drops that view. The derived agreement page reuses the build with other settings and, in its
 * first-time form, adds two check boxes. Each box is a pair of images whose visibility is the only
 * record of the tick. Its button closes the pop-up before it runs the caller's continuation.
 */
#include "com/pelvan/game/ui/panel/PanelHelpNotice.h"

#include <cmath>
#include <utility>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/StageWebViewBase.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/Host.h"
#include "platform/StageWebView.h"
#include "platform/events/Event.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using global::text;

namespace {

// The view is cleared before the reference goes, so its teardown does not wait for the last owner
// to let go. Calling this with no view held is harmless.
void dropWebView() {
    if (GlobalData::s_stageWebViewBase) GlobalData::s_stageWebViewBase->clear();
    GlobalData::s_stageWebViewBase = nullptr;
}

// True only when a touch ended on the image in this event. A hidden image never counts, which lets
// two images in the same place act as one box.
bool touched(engine::events::TouchEvent* touch, const std::shared_ptr<engine::display::Image>& image) {
    return image && image->visible() && touch->getTouch(image.get(), engine::events::TouchPhase::ENDED);
}

}  // namespace

PanelHelpNotice::PanelHelpNotice(const std::string& _address, const std::string& _title)
    : address(_address), title(_title) {}

PanelHelpNotice::~PanelHelpNotice() = default;

// The view sits 30 units in from each side and 70 below the frame's top. With a 640 by 850 frame,
// a free height of 150 and both ratios 1.5, it is (640 - 60) * 1.5 = 870 pixels wide and (850 -
// 150) * 1.5 = 1050 high. In frame units it ends at 770, which leaves 80 at the bottom for the
// button. Each product is cut to whole pixels before the x offset is added.
platform::geom::Rectangle PanelHelpNotice::viewRectangle(double gx, double gy, double frameW, double frameH,
                                                         double freeH) {
    const double w = GlobalData::s_mStage_Engine_w;
    const double h = GlobalData::s_mStage_Engine_h;
    return platform::geom::Rectangle(std::trunc((gx + 30) * w) + GlobalData::s_isNotFullScreenX, std::trunc((gy + 70) * h),
                                     std::trunc((frameW - 60) * w), std::trunc((frameH - freeH) * h));
}

void PanelHelpNotice::initializeHandler(Event*) {
    // The listener goes first, so that a later return to the stage does not build a second set of
    // widgets over the first.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    htmlFun();
}

// The order counts: the frame must be added and placed before its corner can be turned into stage
// coordinates for the view, and the frame must exist before the browser notice is written into it.
void PanelHelpNotice::htmlFun() {
    const double stageW = GlobalData::s_mStageWidth;
    const double stageH = GlobalData::s_mStageHeight;
    if (mTouch_self) {
        mQuad_bg = utils::Tools::newQuad(static_cast<int>(std::trunc(stageW)), static_cast<int>(std::trunc(stageH)), 0, 0,
                                         0xFF0000);
        // The quad is hidden through its alpha and not through its visible flag, because it has to
        // keep catching touches. Its red colour is therefore never seen.
        mQuad_bg->setAlpha(0);
        addChildAt(mQuad_bg, 0);
    }
    mBg_img = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 640, static_cast<int>(std::trunc(mBgHeight)),
                                                platform::geom::Rectangle(110, 55, 70, 20));
    // The size is read back from the image, and everything below is placed by it instead of by the
    // size asked for.
    const double frameW = mBg_img->width();
    const double frameH = mBg_img->height();
    mBg_img->setX(std::trunc((stageW - frameW) * 0.5));
    mBg_img->setY(std::trunc((stageH - frameH) * 0.5));
    addChild(mBg_img);

    if (!mTouch_self) {
        mBg_help_style_0 = GlobalFunction::createImage("UI_help_style_0_0000", true);
        mBg_help_style_0->setTouchable(false);
        mBg_help_style_0->setScaleX(1.35);
        mBg_help_style_0->setX((frameW - mBg_help_style_0->width()) / 2);
        mBg_help_style_0->setY(frameH - mBg_help_style_0->height() - 25);
        mBg_img->addChild(mBg_help_style_0);

        mBg_help_style_1 = GlobalFunction::createImage("UI_help_style_1_0000", true);
        mBg_help_style_1->setTouchable(false);
        mBg_help_style_1->setX((frameW / 2 - mBg_help_style_1->width()) / 2 - 15);
        mBg_help_style_1->setY(25);
        mBg_img->addChild(mBg_help_style_1);

        mBg_help_style_2 = GlobalFunction::createImage("UI_help_style_1_0000", true);
        mBg_help_style_2->setTouchable(false);
        // The right ornament is the left one mirrored, so its x is its right edge. With a frame of
        // 640 and an image of 200, the left one covers 45 to 245 and this one gets x = 640 - 60 +
        // 15 = 595, covering 395 to 595. The width is read before the flip.
        mBg_help_style_2->setX(frameW - (frameW / 2 - mBg_help_style_2->width()) / 2 + 15);
        mBg_help_style_2->setY(mBg_help_style_1->y());
        mBg_help_style_2->setScaleX(-1);
        mBg_img->addChild(mBg_help_style_2);
    }

    mBg_help_txt = GlobalTextStyle::getTextField(title, 30, 0x171717, "center", 200, 46);
    mBg_help_txt->setTouchable(false);
    mBg_help_txt->setX(frameW / 2 - mBg_help_txt->width() / 2);
    mBg_help_txt->setY(mBg_help_txt->height() / 1.5 - 10);
    mBg_img->addChild(mBg_help_txt);

    // This line stands only until showBrowserNotice, called further down in this same build,
    // replaces it.
    mBg_loading_txt = GlobalTextStyle::getTextField(text(90438), 40, 0x171717, "center", 200, 35);
    mBg_loading_txt->setTouchable(false);
    mBg_loading_txt->setX(frameW / 2 - mBg_loading_txt->width() / 2);
    mBg_loading_txt->setY(frameH / 2);
    mBg_img->addChild(mBg_loading_txt);

    const platform::geom::Point g = localToGlobal(platform::geom::Point(mBg_img->x(), mBg_img->y()));
    const platform::geom::Rectangle rect = viewRectangle(g.x, g.y, frameW, frameH, mIE_height);
    platform::Host* host = GlobalData::s_mEngine ? GlobalData::s_mEngine->nativeStage() : nullptr;
    // One page at a time: a view still held by another page goes first.
    dropWebView();
    // The two parts are joined as they are, so any separator between them must already be in one
    // of them.
    pageUrl = com::pelvan::global::MainConfig::s_SERVER_ADDRESS + address;
    GlobalData::s_stageWebViewBase =
        std::make_shared<utils::StageWebViewBase>(host ? host->stageRootPointer() : nullptr, pageUrl, rect);
    // The page shows in the desktop's browser, not in the frame: the frame says where it went, or
    // that it could not go, instead of loading for ever; the close button below closes it.
    const auto& view = GlobalData::s_stageWebViewBase->mStageWebView;
    // A missing native view counts as a page that could not be opened.
    showBrowserNotice(view && view->openedInBrowser());
    // An opener that could start no browser says so when it ends, and so does the frame.
    if (view && view->openedInBrowser()) {
        // The failure can be reported long after this build, when the frame may be gone.
        // showBrowserNotice uses mBg_img without a test, so the test is made here.
        auto failed = subscriptions().guard([this] {
            if (mBg_img) showBrowserNotice(false);
        });
        view->addEventListener(platform::StageWebView::BROWSER_FAILED, [failed](platform::events::Event&) mutable { failed(); });
    }

    auto dot = std::make_shared<engine::display::Quad>(2, 2, 0, true);
    dot->setVisible(false);
    dot->setX(std::trunc((stageW - 2) * 0.5));
    dot->setY(stageH - 2);
    addChild(dot);

    // The button is a child of the page and not of the frame, so the frame's own y is added. With
    // the frame at y 55 and 850 high, a button 50 high lands at 835, just below a view that ends
    // at 55 + 770 = 825.
    mBtn_close = std::make_shared<element::ZAV_Scale9Button>(text(20121), 126, 50, element::ZAV_Scale9Button::BUTTON_SMALL,
                                                             true, true);
    mBtn_close->setX(std::trunc((stageW - mBtn_close->width()) * 0.5));
    mBtn_close->setY(mBg_img->y() + frameH - mBtn_close->height() - 20);
    addChild(mBtn_close);
    // onTRIGGERED_btns is virtual, so this one registration also reaches the agreement page's
    // override.
    mBtn_close->addEventListener(Event::TRIGGERED, listen(this, &PanelHelpNotice::onTRIGGERED_btns));
}

// Runs once during the build and again if the browser fails later, so each run takes the earlier
// lines out before adding new ones. mBg_img must exist.
void PanelHelpNotice::showBrowserNotice(bool opened) {
    const double frameW = mBg_img->width();
    const double frameH = mBg_img->height();
    if (mBg_loading_txt) mBg_img->removeChild(mBg_loading_txt);
    mBg_loading_txt = GlobalTextStyle::getTextField(text(opened ? 99701 : 99702), 26, 0x171717, "center",
                                                    int(frameW - 80), 80);
    mBg_loading_txt->setTouchable(false);
    mBg_loading_txt->setX(frameW / 2 - mBg_loading_txt->width() / 2);
    mBg_loading_txt->setY(frameH / 2 - 20);
    mBg_img->addChild(mBg_loading_txt);
    // The address under it, lower in the frame, where nothing of the screen beneath the pop-up
    // stands: the words, then the address whole on a line of its own (a long one breaks over the
    // next lines of the frame's width).
    std::string where = GlobalFunction::pageAddressLine(pageUrl);
    // The old address is removed before the empty check, so a run without an address leaves none
    // on show.
    if (mBg_address_txt) mBg_img->removeChild(mBg_address_txt);
    mBg_address_txt = nullptr;
    if (where.empty()) return;
    // Splits the words from the address and drops the spaces between them. For "Go to  PAGE" with
    // the address "PAGE", at is 7 and wordsEnd is 4, which gives "Go to", a line break and "PAGE".
    // A line that starts with the address, or does not contain it, stays as it is.
    if (const auto at = where.rfind(pageUrl); at != std::string::npos && at > 0) {
        const auto wordsEnd = where.find_last_not_of(' ', at - 1);
        where = where.substr(0, wordsEnd == std::string::npos ? 0 : wordsEnd + 1) + "\n" + where.substr(at);
    }
    mBg_address_txt = GlobalTextStyle::getTextField(where, 20, 0x171717, "center", int(frameW - 80), 84);
    mBg_address_txt->setTouchable(false);
    mBg_address_txt->setX(frameW / 2 - mBg_address_txt->width() / 2);
    mBg_address_txt->setY(frameH / 2 + 90);
    mBg_img->addChild(mBg_address_txt);
}

// Only asks the game to close the pop-up; the cleanup itself happens in onREMOVED_FROM_STAGE.
void PanelHelpNotice::onTRIGGERED_btns(Event*) {
    if (const auto game = GlobalData::s_mGameClassObject) game->closePopUp();
}

// The remaining pointers are forgotten only after the children have been removed, and the base
// class has its turn last.
void PanelHelpNotice::onREMOVED_FROM_STAGE(Event* _event) {
    screen::removeAndDispose(mBtn_close, mBg_img);
    dropWebView();
    utils::EngineTools::removeChildrenClear(this, true, true);
    screen::forget(mBg_help_style_0, mBg_help_style_1, mBg_help_style_2, mBg_help_txt, mBg_loading_txt, mBg_address_txt,
                   mQuad_bg);
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

// ---- The terms agreement ----

PanelNoticeQv::PanelNoticeQv(const std::string& _address, const std::string& _title, bool _isFirst,
                             std::function<void()> _funciton)
    : PanelHelpNotice(_address, _title), mIsFirst(_isFirst), mFunNext(std::move(_funciton)) {}

PanelNoticeQv::~PanelNoticeQv() = default;

// The two settings must be in place before htmlFun reads them. The first turns on the
// touch-blocking quad and leaves out the ornaments; the second shortens the view from 700 to 550
// units of an 850 frame, making room for the boxes. The label and the boxes need the button that
// htmlFun makes, so they come after it.
void PanelNoticeQv::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    if (mIsFirst) {
        mTouch_self = true;
        mIE_height = 300;
    }
    htmlFun();
    if (mBtn_close) mBtn_close->setText(text(95012));
    // The repeat form stops here: it has no boxes, and its button stays visible from the start.
    if (!mIsFirst || !mBtn_close) return;
    mOA_0 = GlobalFunction::createImage("UI_tag_sell_to_book_0000", false);
    mOA_1 = GlobalFunction::createImage("UI_tag_sell_to_book_0001", false);
    mOA_1->setVisible(false);
    mOB_0 = GlobalFunction::createImage("UI_tag_sell_to_book_0000", false);
    mOB_1 = GlobalFunction::createImage("UI_tag_sell_to_book_0001", false);
    mOB_1->setVisible(false);
    // The boxes are placed from the button. With the button at y 835 they stand at 685 and 760,
    // below a shortened view that ends at 55 + 70 + 550 = 675.
    mOA_0->setX(mBtn_close->x() - 110);
    mOA_0->setY(mBtn_close->y() - 150);
    mOA_1->setX(mOA_0->x());
    mOA_1->setY(mOA_0->y());
    mOB_0->setX(mOA_0->x());
    mOB_0->setY(mOA_0->y() + 75);
    mOB_1->setX(mOB_0->x());
    mOB_1->setY(mOB_0->y());
    addChild(mOA_0);
    addChild(mOA_1);
    addChild(mOB_0);
    addChild(mOB_1);
    mTxt_OA = GlobalTextStyle::getTextField(text(95013), 30, 0x4B2C1B, "left", 400, 46);
    mTxt_OA->setX(mOA_0->x() + mOA_0->width() + 10);
    mTxt_OA->setY(mOA_0->y() + 5);
    mTxt_OB = GlobalTextStyle::getTextField(text(95014), 30, 0x4B2C1B, "left", 400, 46);
    mTxt_OB->setX(mOB_0->x() + mOB_0->width() + 10);
    mTxt_OB->setY(mOB_0->y() + 5);
    addChild(mTxt_OA);
    addChild(mTxt_OB);
    // Hides the button before the first touch, since both boxes start unticked.
    checkIsPass();
    addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &PanelNoticeQv::onTOUCH_check));
}

// Without the box images this is false, so the repeat form must not call checkIsPass: it would
// hide its only button.
bool PanelNoticeQv::isPassed() const { return mOA_1 && mOB_1 && mOA_1->visible() && mOB_1->visible(); }

void PanelNoticeQv::checkIsPass() {
    if (mBtn_close) mBtn_close->setVisible(isPassed());
}

void PanelNoticeQv::onTOUCH_check(Event* _event) {
    auto* touch = dynamic_cast<engine::events::TouchEvent*>(_event);
    if (!touch) return;
    // The parameters mean "hide this, show that": the same helper ticks and unticks, depending on
    // the order of the pair.
    const auto flip = [this](const std::shared_ptr<engine::display::Image>& off,
                             const std::shared_ptr<engine::display::Image>& on) {
        off->setVisible(false);
        if (on) on->setVisible(true);
        checkIsPass();
    };
    // At most one box flips per event. The else chain also keeps the image that was just shown
    // from being tested against the same touch.
    if (touched(touch, mOA_0)) flip(mOA_0, mOA_1);
    else if (touched(touch, mOA_1)) flip(mOA_1, mOA_0);
    else if (touched(touch, mOB_0)) flip(mOB_0, mOB_1);
    else if (touched(touch, mOB_1)) flip(mOB_1, mOB_0);
}

void PanelNoticeQv::onTRIGGERED_btns(Event*) {
    // The continuation is taken first, so that neither a second press nor the page's teardown can
    // run it again.
    std::function<void()> next = std::move(mFunNext);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    mFunNext = nullptr;
    if (const auto game = GlobalData::s_mGameClassObject) game->closePopUp();
    // Called through the local copy, because closing the pop-up may already have torn this page
    // down.
    if (next) next();
}

void PanelNoticeQv::onREMOVED_FROM_STAGE(Event* _event) {
    removeEventListener(engine::events::TouchEvent::TOUCH, listen(this, &PanelNoticeQv::onTOUCH_check));
    screen::removeAndDispose(mOA_0, mOA_1, mOB_0, mOB_1, mTxt_OA, mTxt_OB);
    PanelHelpNotice::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
