/*
 * Shows a message dialog with a title, up to three buttons and a close button. Reaching the stage
 * builds it in one of two forms: framed with textures when the shared background texture is there,
 * or plain quads and text when it is not. The framed form waits for the message renderer to report
 * the drawn size, then places everything once and starts the opening tween; the plain form is
 * placed at once and again when the size is known. A button runs its callback and normally asks
 * the game to close the pop-up. Leaving the stage runs the close callback and tears the dialog
 * down, so an instance serves one showing.
 */
#include "com/pelvan/game/ui/panel/PanelPop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "com/pelvan/display/ExVerticalCenteredPopUpContentManager.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalConstUIName.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/textures/Scale3Textures.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextFormat.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;

namespace {

// The framed form counts this on both sides of the message, so a 600 wide frame leaves 520 for the
// words, and again in the frame's height.
constexpr double kMargin = 40;
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 70;
// The plain form's buttons.
constexpr double kPlainButtonWidth = 140;
constexpr double kPlainButtonHeight = 44;
// Used both between neighbouring buttons and between the message and the button row.
constexpr double kPlainGap = 10;
// The plain form's width (its words wrap inside it), the room its title takes above the message
// and the plate's margin around the words.
constexpr double kPlainWidth = 480;
constexpr double kPlainTitleHeight = 40;
constexpr double kPlainPadding = 16;

using global::text;

// A label that is missing or empty falls back to the language text with the given id, so a button
// is not left blank by an empty setting.
std::string caption(const std::optional<std::string>& ui, int fallback) {
    return ui && !ui->empty() ? *ui : text(fallback);
}

bool truthy(const platform::Value& v) { return v.toBoolean(); }

// A labelled quad that dispatches "triggered" when a touch ends on it.
std::shared_ptr<engine::display::Sprite> plainButton(const std::string& label) {
    auto button = std::make_shared<engine::display::Sprite>();
    button->addChild(std::make_shared<engine::display::Quad>(kPlainButtonWidth, kPlainButtonHeight, 0x7A5A2A));
    auto field = std::make_shared<engine::text::TextField>(static_cast<int>(kPlainButtonWidth),
                                                           static_cast<int>(kPlainButtonHeight), label,
                                                           com::pelvan::global::GlobalConfig::FONT_0, 20, 0xFFFFFF);
    // The label lets touches through to the quad behind it.
    field->setTouchable(false);
    button->addChild(field);
    // The button owns this listener, so a shared pointer captured here would make the button keep
    // itself alive.
    std::weak_ptr<engine::display::Sprite> weak = button;
    button->addEventListener(engine::events::TouchEvent::TOUCH, listen([weak](Event* e) {
        auto self = weak.lock();
        auto* touchEvent = static_cast<engine::events::TouchEvent*>(e);
        if (self && touchEvent->getTouch(self.get(), engine::events::TouchPhase::ENDED)) {
            self->dispatchEventWith(Event::TRIGGERED);
        }
    }));
    return button;
}

}  // namespace

PanelPop::PanelPop(const std::string& _title, const std::string& _info, std::optional<AlertButtonGroup> _funGroup,
                   int)
    : mStr_title(_title.empty() ? text(90010) : _title), mStr_info(_info), mFunCfg(std::move(_funGroup)) {
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelPop::initializeHandler));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &PanelPop::onREMOVED_FROM_STAGE));
    _btnNum = 0;
    if (mFunCfg) {
        const AlertButtonGroup& g = *mFunCfg;
        // Counted from the callbacks, because the buttons themselves are not built until init and
        // _btnNum is still zero.
        const int buttons = (g.ok ? 1 : 0) + (g.no ? 1 : 0) + (g.append ? 1 : 0);
        // The close button: asked for, or forced by two or three buttons (see the layout), and not
        // suppressed. The plain form draws none, and there the keys stand in for it.
        const bool closeOffered =
            (truthy(g.closeA) || buttons == 3 || (buttons == 2 && g.ok && g.no)) && !truthy(g.noClose);
        // True when the buttons are the only way out. A lone ok without closeA gives true; ok with
        // no gives false, because that pair brings a close button, unless noClose suppresses it.
        mButtonsOnly = buttons > 0 && !closeOffered;
    }
    map::GameMapLayer::setAuto(false);
}

PanelPop::~PanelPop() = default;

void PanelPop::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelPop::initializeHandler));
    init();
}

// The flag sits on the game's content manager, not on this dialog, so it outlasts the dialog and
// has to be set back when the dialog leaves. Without a game, or with another kind of manager, the
// call does nothing.
void PanelPop::setTouchClose(bool value) {
    auto game = GlobalData::s_mGameClassObject;
    if (!game) return;
    if (auto* manager = dynamic_cast<com::pelvan::display::ExVerticalCenteredPopUpContentManager*>(
            game->mPopUpContentManager.get())) {
        manager->isRandomTouchClose = value;
    }
}

// Copies the group into the members that the buttons and the layout read; without a group they
// keep their initial values. An avatar id takes precedence over the plain resource, but only if
// data is found for it.
void PanelPop::readGroup() {
    if (!mFunCfg) return;
    const AlertButtonGroup& g = *mFunCfg;
    mReturn_ok = g.ok;
    mReturn_no = g.no;
    mReturn_append = g.append;
    mArg_ok = g.okA;
    mArg_no = g.noA;
    mArg_append = g.appendA;
    mHasClose = truthy(g.closeA);
    mClose = g.close;
    mARes = g.res;
    if (g.aid) {
        if (auto data = command::avatar::AvatarManager::getOnlyExample()->getData(*g.aid)) mARes = data->res;
    }
}

// Builds a button for each callback that is set; a caption without a callback shows nothing. The
// callbacks and slots in the plan are references to the members, so storing into a slot fills
// mBtn_ok, mBtn_no or mBtn_append directly. Positions are left to the layout methods.
void PanelPop::addButtons(bool plain) {
    struct ButtonPlan {
        const AlertCallback& callback;
        std::optional<std::string> ui;
        int fallback;
        const char* name;
        std::shared_ptr<engine::display::Sprite>& slot;
    };
    const std::optional<std::string> none;
    ButtonPlan plans[] = {
        {mReturn_ok, mFunCfg ? mFunCfg->okUI : none, 20021, BTN_NAME_OK, mBtn_ok},
        {mReturn_no, mFunCfg ? mFunCfg->noUI : none, 20104, BTN_NAME_NO, mBtn_no},
        {mReturn_append, mFunCfg ? mFunCfg->appendUI : none, 20104, BTN_NAME_APPEND, mBtn_append},
    };
    for (ButtonPlan& s : plans) {
        if (!s.callback) continue;
        const std::string label = caption(s.ui, s.fallback);
        std::shared_ptr<engine::display::Sprite> button;
        if (plain) {
            button = plainButton(label);
        } else {
            button = std::make_shared<element::ZAV_Scale9Button>(label, kButtonWidth, kButtonHeight,
                                                                 element::ZAV_Scale9Button::BUTTON_NORMAL, true, true);
        }
        // onTRIGGERED_btns tells the buttons apart by this name alone.
        button->setName(s.name);
        ++_btnNum;
        button->addEventListener(Event::TRIGGERED, listen(this, &PanelPop::onTRIGGERED_btns));
        addChild(button);
        s.slot = button;
    }
}

void PanelPop::init() {
    if (!global::GlobalConstUIName::s_S9_UI_BG) {
        backupUI();
        return;
    }
    mFramed = true;
    mMinH = 180;
    mIsTip = false;
    readGroup();
    // A tip is a message without a group, or one with an avatar picture and fewer than two
    // elements in its group. It gets a simpler background, no title bar and a lower minimum
    // height. readGroup has to run first, since it settles mARes.
    mIsTip = !mFunCfg || (mARes && !mARes->empty() && mFunCfg->elementNum() < 2);
    if (mIsTip) {
        setTouchable(false);
        mImg9_bg = std::make_shared<lattice::display::Scale9Image>(*global::GlobalConstUIName::s_S9_UI_BG, 1);
        mMinH = 60;
        addChild(mImg9_bg);
    } else {
        mImg9_bg = GlobalFunction::createScale9Image("UI_bg_9slice_1_0000", 600, 250,
                                                     platform::geom::Rectangle(83, 94, 88, 100));
        mImg_titleGrainL = GlobalFunction::createImage("UI_bg_9slice_2_0000");
        mImg_titleGrainR = GlobalFunction::createImage("UI_bg_9slice_2_0000");
        // Mirrored, the image extends to the left of its x, which is why layoutFramed places it by
        // the frame's right edge.
        mImg_titleGrainR->setScaleX(-1);
        mImg3_title = std::make_shared<lattice::display::Scale3Image>(
            lattice::textures::Scale3Textures(GlobalFunction::getTexture("UI_bg_9slice_3_0000"), 90, 100,
                                              lattice::textures::Scale3Textures::DIRECTION_HORIZONTAL),
            1);
        mImg3_title->setTouchable(false);
        addChild(mImg9_bg);
        addChild(mImg_titleGrainL);
        addChild(mImg_titleGrainR);
        addChild(mImg3_title);
    }
    addButtons(false);
    // The glow needs both the particular caption and a player level below the second start_lv
    // entry. The cast relies on addButtons(false) having made a ZAV_Scale9Button; a plain button
    // is a bare Sprite and would not survive it.
    if (mBtn_ok && mFunCfg && mFunCfg->okUI && *mFunCfg->okUI == text(20308) &&
        GlobalData::s_userData()["lv"].toNumber() < GlobalData::s_mConfig_simple["start_lv"][std::size_t{1}].toNumber()) {
        static_cast<element::ZAV_ButtonBase*>(mBtn_ok.get())->showGlow(0, 0);
    }
    // At index 0 the avatar picture lies behind the frame and the words.
    if (!mASpr) {
        mASpr = std::make_shared<engine::display::Sprite>();
        addChildAt(mASpr, 0);
    }
    // Kept at zero size, and so unseen, until layoutFramed has placed everything and the tween
    // opens it.
    setScaleY(0);
    setScaleX(0);
    mTxt_info = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_info->setTouchable(false);
    if (!mStr_info.empty()) {
        // layoutFramed needs the height of the drawn words, which is known only when the renderer
        // calls back.
        mTxt_info->mLayoutFun = [this](const std::vector<platform::Value>&) {
            const platform::geom::Rectangle frame = mTxt_info->getTextSnapshotFrame();
            layoutFramed(frame.width, frame.height);
        };
    }
    mTxt_info->setIsHTML(true);
    mTxt_info->setText(mStr_info);
    addChild(mTxt_info);
    // An empty message is never drawn, so its callback would never come: lay out now around nothing.
    if (mStr_info.empty()) layoutFramed(0, 0);
}

// Turns the measured message height into the frame's size and all positions, then starts the
// opening. The measured width is not used.
void PanelPop::layoutFramed(double, double messageHeight) {
    // Later reports from the renderer, such as one caused by the width set below, must not add a
    // second title, close button or tween. After removal the background is null and there is
    // nothing to lay out.
    if (mLaidOut || !mImg9_bg) return;
    mLaidOut = true;
    const double p = kMargin;
    auto& bg = *mImg9_bg;
    mTxt_title = std::make_shared<element::ZAV_TextField>(mStr_title, static_cast<int>(bg.width()), 55, true);
    mTxt_title->setFontSize(30);
    mTxt_title->setFontColor(0xFFCC66);
    mTxt_title->setHAlign("center");
    mTxt_title->shadowFilter(0x171717);

    double messageWidth;
    if (!mIsTip) {
        // Three buttons need a wider frame. The title field was made at the old width, so the
        // centring below uses the new one: a 600 wide field in a 630 wide frame starts at 15.
        if (_btnNum == 3) bg.setWidth(630);
        // The bar follows the title's drawn text: a 200 wide title gives a 290 wide bar, and a
        // very short one still gets 100.
        const double barWidth = std::max(mTxt_title->textBounds().width + 90, 100.0);
        mImg3_title->setWidth(barWidth);
        mImg3_title->setX(std::trunc(bg.x() + (bg.width() - barWidth) / 2));
        mImg3_title->setY(std::trunc(bg.y() + 12));
        mImg_titleGrainL->setX(bg.x() + 15);
        mImg_titleGrainR->setX(bg.x() + bg.width() - 15);
        mImg_titleGrainL->setY(std::trunc(bg.y() + 10));
        mImg_titleGrainR->setY(mImg_titleGrainL->y());
        messageWidth = bg.width() - 2 * p;
    } else {
        bg.setWidth(_minW);
        messageWidth = bg.width() - 2 * p + 45;
    }
    mTxt_title->setX(bg.x() + std::trunc((bg.width() - mTxt_title->width()) / 2));
    mTxt_title->setY(mIsTip ? p : 7);

    if (GlobalData::s_mConfig_client["pop_res"].toNumber() > 0 && mARes && !mARes->empty() && mASpr && !mAImg) {
        mAImg = map::EffectLayer::newAvatarImg(*mARes, 0, 0);
        if (mAImg) {
            mASpr->addChild(mAImg);
            // The point four fifths down the picture rests on y 0. With the frame's top there too,
            // a 200 high picture shows 160 above the frame and has 40 behind it.
            mAImg->setPivotY(mAImg->height() * 0.8);
            mAImg->setX(bg.x() + std::trunc(bg.width() / 2));
        }
    }

    mTxt_info->setWidth(messageWidth);
    // Looks for the letters "left" anywhere in the message, markup or words, and shifts the text
    // by 8. The layout for an ok and no pair sets x again without this shift.
    const double indent = mStr_info.find("left") != std::string::npos ? 8 : 0;
    mTxt_info->setX(bg.x() + std::trunc((bg.width() - messageWidth) / 2) + indent);
    double share;
    if (mStr_title.empty()) {
        mTxt_info->setY(mTxt_title->y() + 54);
        share = 0;
    } else if (mIsTip) {
        addChild(mTxt_title);
        mTxt_info->setY(p + mTxt_title->y() + 19);
        share = 29;
    } else {
        addChild(mTxt_title);
        mTxt_info->setY(p + mTxt_title->y() + 59);
        share = 59;
    }
    // For a framed dialog with a 100 high message this is 59 + 100 + 80 + 20 = 259. One row of 70
    // high buttons adds 40 + 70 below, giving 369, and the buttons then sit at 369 - 70 - 50 =
    // 249, under a message that ends at 206.
    double frameHeight = share + messageHeight + 2 * p + 20;

    if (_btnNum == 1) {
        if (mBtn_ok) {
            mBtn_ok->setX(bg.x() + std::trunc((bg.width() - mBtn_ok->width()) / 2) - 10);
        } else if (mBtn_no) {
            mBtn_no->setX(bg.x() + std::trunc((bg.width() - mBtn_no->width()) / 2) + 10);
        }
    } else if (_btnNum == 2 && mBtn_ok && mBtn_no) {
        // In a 600 wide frame with 150 wide buttons, no spans 130 to 280 and ok starts at 325.
        mBtn_no->setX(bg.x() + bg.width() / 2 - mBtn_no->width() - 20);
        mBtn_ok->setX(bg.x() + bg.width() / 2 + 25);
        mTxt_info->setX(bg.x() + std::trunc((bg.width() - messageWidth) / 2));
        mHasClose = true;
    } else if (_btnNum == 3) {
        // The count of three means all three slots are filled, so none is checked. At 630 wide,
        // append sits at 240, ok at 80 and no at 400.
        mBtn_append->setX(std::trunc(bg.x() + (bg.width() - mBtn_append->width()) / 2));
        mBtn_ok->setX(mBtn_append->x() - mBtn_append->width() - 10);
        mBtn_no->setX(mBtn_append->x() + mBtn_append->width() + 10);
        mHasClose = true;
    }

    // noClose wins over both closeA and the close button that two or three buttons bring. The
    // close button is not counted in _btnNum, so it adds no button row to the height.
    if (mHasClose && !(mFunCfg && truthy(mFunCfg->noClose))) {
        mBtn_close = GlobalFunction::createButton_5("", "UI_btn_9slice_0000", true, false, 25);
        mBtn_close->setName(BTN_NAME_CLOSE);
        mBtn_close->addEventListener(Event::TRIGGERED, listen(this, &PanelPop::onTRIGGERED_btns));
        addChild(mBtn_close);
        mBtn_close->setX(bg.x() + bg.width() - mBtn_close->width() - 15);
        mBtn_close->setY(bg.y() + 10);
    }

    if (_btnNum > 0) {
        // A dialog that asks for a choice must not vanish on a stray tap beside it.
        setTouchClose(false);
        const auto& first = mBtn_ok ? mBtn_ok : (mBtn_no ? mBtn_no : mBtn_append);
        frameHeight += p + first->height();
    } else {
        setTouchClose(true);
        frameHeight += p;
        // A framed notice with nothing to press takes no touch, as a tip does: a tap on it closes it
        // as a tap beside it does, and not only where no part of it lies.
        if (!mBtn_close) setTouchable(false);
    }
    for (const auto* button : {&mBtn_ok, &mBtn_no, &mBtn_append}) {
        if (*button) (*button)->setY(bg.y() + frameHeight - (*button)->height() - 50);
    }
    frameHeight = std::max(mMinH, frameHeight);
    bg.setHeight(frameHeight);

    // Pivoting on the middle makes the tween grow the dialog from its centre instead of its
    // corner. It has to follow the final width and height.
    setPivotX(std::trunc(bg.width() / 2));
    setX(std::trunc(GlobalData::s_mStageWidth / 2));
    setPivotY(frameHeight / 2);

    addEventListener(Event::ENTER_FRAME, listen(this, &PanelPop::onENTER_FRAME_clip));
    // The dialog steps its own juggler from its frame event, so the opening ends with that
    // listener or with the juggler, whichever goes first.
    mJuggler_clip = std::make_shared<engine::animation::Juggler>();
    auto tween = std::make_shared<engine::animation::Tween>(
        platform::Value(std::static_pointer_cast<engine::display::DisplayObject>(shared_from_this())), 0.2,
        engine::animation::Transitions::EASE_OUT);
    tween->animate("scaleX", 1);
    tween->animate("scaleY", 1);
    mJuggler_clip->add(tween);
}

void PanelPop::onENTER_FRAME_clip(Event* e) {
    // Held for the step: a step that closes or disposes this dialog lets go of the juggler.
    if (const auto juggler = mJuggler_clip)
        juggler->advanceTime(static_cast<engine::events::EnterFrameEvent*>(e)->passedTime());
}

void PanelPop::dispose() {
    // The opening tween holds this dialog. One disposed while it still opens, as the stage's
    // children are when the program ends, drops it, so the two do not keep each other alive.
    if (const auto juggler = std::exchange(mJuggler_clip, nullptr)) juggler->purge();
    Sprite::dispose();
}

// Needs none of the frame textures and appears at full size, without an opening tween. mImg9_bg
// stays null here, so layoutFramed would return at once.
void PanelPop::backupUI() {
    using platform::text::TextFormat;
    // A dark plate under the words, so they stay readable over whatever the stage shows.
    mPlainPlate = std::make_shared<engine::display::Quad>(kPlainWidth + 2 * kPlainPadding, 2 * kPlainPadding, 0x101018);
    addChild(mPlainPlate);

    mTxt_plainTitle = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_plainTitle->setTouchable(false);
    mTxt_plainTitle->setWidth(kPlainWidth);
    mTxt_plainTitle->setWordWrap(true);
    mTxt_plainTitle->setIsHTML(true);
    mTxt_plainTitle->setTextFormat(std::make_shared<TextFormat>(GlobalTextStyle::style_format(25, 0xFFFFAA, "center")));
    mTxt_plainTitle->setText(mStr_title);
    mTxt_plainTitle->setX(kPlainPadding);
    mTxt_plainTitle->setY(kPlainPadding);
    addChild(mTxt_plainTitle);

    // The message below the title, broken into lines inside the dialog's width.
    mTxt_info = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_info->setTouchable(false);
    mTxt_info->setWidth(kPlainWidth);
    mTxt_info->setWordWrap(true);
    mTxt_info->setIsHTML(true);
    mTxt_info->setTextFormat(std::make_shared<TextFormat>(GlobalTextStyle::style_format(20, 0xFFFFFF, "left")));
    mTxt_info->setText(mStr_info);
    mTxt_info->setX(kPlainPadding);
    mTxt_info->setY(kPlainPadding + (mStr_title.empty() ? 0 : kPlainTitleHeight));
    addChild(mTxt_info);

    // The group still counts: its buttons as plain labelled buttons, its close when the dialog goes.
    readGroup();
    addButtons(true);
    if (_btnNum > 0) setTouchClose(false);
    // Laid out now as if the message had no height, so the buttons have places before the text is
    // drawn. An empty message needs no second pass.
    layoutPlain(0);
    if (!mStr_info.empty()) {
        mTxt_info->mLayoutFun = [this](const std::vector<platform::Value>&) {
            layoutPlain(mTxt_info->getTextSnapshotFrame().height);
        };
    }
}

// May run repeatedly, since it works out each position afresh. With a title and a 100 high
// message, the words start at 56, the buttons at 166, and the plate becomes 166 + 44 + 16 = 226
// high. Without buttons it is 172.
void PanelPop::layoutPlain(double messageHeight) {
    double x = kPlainPadding;
    const double buttonsY = mTxt_info->y() + messageHeight + kPlainGap;
    for (const auto* button : {&mBtn_ok, &mBtn_no, &mBtn_append}) {
        if (!*button) continue;
        (*button)->setX(x);
        (*button)->setY(buttonsY);
        // Only a button that exists moves x on, so a missing one leaves no hole: three start at
        // 16, 166 and 316, inside the 512 wide plate.
        x += kPlainButtonWidth + kPlainGap;
    }
    const double bottom = _btnNum > 0 ? buttonsY + kPlainButtonHeight : mTxt_info->y() + messageHeight;
    if (mPlainPlate) mPlainPlate->setHeight(bottom + kPlainPadding);
}

void PanelPop::onTRIGGERED_btns(Event* e) {
    auto* target = dynamic_cast<engine::display::DisplayObject*>(e->currentTarget());
    if (!target) return;
    // The callback may close, drop and dispose this dialog: hold it and run copies.
    auto keep = shared_from_this();
    const std::string name = target->name();
    // The argument step for ok and no can set this to keep the dialog open after the callback.
    // append passes a throwaway flag instead, so it closes every time, and the close button
    // matches no branch and goes straight to closing.
    bool stay = false;
    if (name == BTN_NAME_OK || name == BTN_NAME_NO) {
        const bool ok = name == BTN_NAME_OK;
        AlertCallback callback = ok ? mReturn_ok : mReturn_no;
        if (callback) {
            AlertCallback::Args args = AlertButtonGroup::takeArgs(ok ? mArg_ok : mArg_no, true, stay);
            callback(args);
        }
    } else if (name == BTN_NAME_APPEND) {
        AlertCallback callback = mReturn_append;
        if (callback) {
            bool unused = false;
            callback(AlertButtonGroup::takeArgs(mArg_append, false, unused));
        }
    }
    if (!stay) {
        if (auto game = GlobalData::s_mGameClassObject) game->closePopUp();
    }
}

void PanelPop::onREMOVED_FROM_STAGE(Event*) {
    auto keep = shared_from_this();
    // Run from here rather than from a button, so it is called however the dialog leaves the
    // stage. It comes before the teardown, while the dialog's contents are still in place.
    if (mClose) {
        auto close = mClose;
        close();
    }
    // Gives the shared manager its tap-to-close behaviour back after a dialog with buttons turned
    // it off.
    setTouchClose(true);
    removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &PanelPop::onREMOVED_FROM_STAGE));
    removeEventListener(Event::ENTER_FRAME, listen(this, &PanelPop::onENTER_FRAME_clip));
    utils::EngineTools::removeChildrenClear(this, true, true);
    clear();
    dispose();   // drops the opening's juggler too
    mImg9_bg.reset();
    mMaskBg.reset();
    mAImg.reset();
}

// Lets go of the callbacks and their arguments, which may hold other objects alive. The group is
// dropped as well because it has its own copies of them. Empty slots are skipped, so a second call
// does no harm.
void PanelPop::clear() {
    mReturn_ok = nullptr;
    mReturn_no = nullptr;
    mReturn_append = nullptr;
    mArg_ok = platform::Value();
    mArg_no = platform::Value();
    mArg_append = platform::Value();
    mFunCfg.reset();
    for (auto* slot : {&mBtn_ok, &mBtn_no, &mBtn_append, &mASpr}) {
        if (*slot) {
            (*slot)->dispose();
            slot->reset();
        }
    }
    if (mAImg) {
        mAImg->dispose();
        mAImg.reset();
    }
}

// Puts a dark, partly see-through quad of the given size behind the dialog's contents. A quad from
// an earlier call is removed first, or the two would add up to a darker shade. As a child it
// scales with the dialog.
void PanelPop::setPopBg(double _w, double _h) {
    if (mMaskBg) {
        mMaskBg->removeFromParent();
        mMaskBg->dispose();
    }
    mMaskBg = std::make_shared<engine::display::Quad>(2, 2, 0x111111);
    mMaskBg->setWidth(_w);
    mMaskBg->setHeight(_h);
    mMaskBg->setAlpha(0.75);
    addChildAt(mMaskBg, 0);
}

}  // namespace com::pelvan::game::ui::panel
