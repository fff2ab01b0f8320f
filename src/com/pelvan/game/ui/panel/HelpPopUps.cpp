/*
 * Builds the settings, gift-code and name-change pop-ups and carries the last two through their
 * server requests. On reaching the stage a pop-up draws its frame first and then its content,
 * because positions and the native input's size are read from the frame images. A press of the
 * button reads the typed text, sends it, and hands the reply to two functions: a static one that
 * changes the player record, then one that touches the pop-up. The native input is shown or hidden
 * through one flag combined with the state of the dialogs.
 */
#include "com/pelvan/game/ui/panel/HelpPopUps.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/ExchangeRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemHelpSetting.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "native/text/NativeText.h"
#include "platform/Host.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using global::text;
using platform::ToInt32;
using platform::Value;

namespace {

// Before the game object exists this answers false, so the input is then governed by its own flag
// alone.
bool dialogOpen() {
    const auto& game = GlobalData::s_mGameClassObject;
    return game && game->isPopUp_Open();
}


}  // namespace

// ---- Settings ----

PanelHelpSetting::PanelHelpSetting() = default;
PanelHelpSetting::~PanelHelpSetting() = default;

Value PanelHelpSetting::rows() {
    return Value::newArray({Value::newObject({{"id", 0}, {"title", text(20122)}}),
                            Value::newObject({{"id", 1}, {"title", text(20123)}})});
}

void PanelHelpSetting::initializeHandler(Event*) {
    // Taken off first, so that putting the pop-up on the stage again does not build its content a
    // second time. The pointer names the base's virtual method, and a call through it reaches this
    // override.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(text(20119), 355, 595, true);
    // The qualified name runs exactly that class's setList, with no virtual dispatch. It precedes
    // addList, which does nothing while mList is null.
    screen::PanelCenterMainAvatar::setList();
    addList();
    closeOnEscape();
}

// Compares the last entry of the pop-up layer with this very object, so a second pop-up of the
// same class on top does not count. A missing game or layer, an empty layer or an open dialog all
// answer false, and Escape is then left to others.
bool PanelHelpSetting::onTop() const {
    const auto& game = GlobalData::s_mGameClassObject;
    if (!game || game->isPopUp_Open()) return false;
    const auto& layer = game->mLayoutUIPop;
    return layer && !layer->mArr.empty() && layer->mArr.back().get() == this;
}

void PanelHelpSetting::closeOnEscape() {
    // Escape closes the settings as their close button does, while they are the top pop-up and no
    // dialog stands over them (a dialog takes the key first and closes itself). The listener goes
    // with the panel's subscriptions when it leaves the stage.
    platform::Host* host = GlobalData::s_mEngine ? GlobalData::s_mEngine->nativeStage() : nullptr;
    // Without a native stage there is no key to listen for; the pop-up works on without Escape.
    if (!host) return;
    // The flag is shared by the listener and its subscription, so the listener can still test it
    // when the panel itself may no longer be touched.
    auto live = std::make_shared<bool>(true);
    const auto id = host->addEventListener(
        [this, live](platform::NativeEvent& event) {
            // *live must stay the first test: stage() and onTop() read the panel, which may be
            // gone once the flag is false. Key code 27 is Escape, and an event whose default is
            // already prevented was taken by another listener.
            if (!*live || event.type != platform::NativeEvent::Type::KeyDown || event.keyCode != 27 ||
                event.defaultPrevented || !stage() || !onTop())
                return;
            // Marks the key as taken before closing, so that a later listener making the same
            // defaultPrevented test does not act on this press too.
            event.preventDefault();
            onTRIGGERED_closePanel(nullptr);
        },
        -1);
    // The host is captured as a bare pointer, so it has to outlive this panel's subscriptions.
    subscriptions().add(engine::events::Subscription(live, [host, id] { host->removeEventListener(id); }));
}

void PanelHelpSetting::addList() {
    if (!mList) return;
    // The list starts 100 below the frame's top: a frame at y 180 puts it at 280, and with no
    // frame it stands at 100.
    mList->setY((mImg9_baseBg ? mImg9_baseBg->y() : 0) + 100);
    setListTimer(mList, rows(), element::ItemHelpSetting::rowType(), false, -1);
}

// ---- The input pop-ups ----

PanelHelpInput::PanelHelpInput() = default;
PanelHelpInput::~PanelHelpInput() = default;

void PanelHelpInput::update() {}

// A missing input reads as an empty string, so callers cannot tell it from an input left blank.
std::string PanelHelpInput::typed() const { return nt ? nt->text() : std::string(); }

void PanelHelpInput::setTyped(const std::string& value) {
    if (nt) nt->setText(value);
}

// Stores the wish and applies it at once, but an open dialog wins. After showInput(true) under a
// dialog the input stays hidden until onEnterFrame finds the dialog closed.
void PanelHelpInput::showInput(bool shown) {
    mInputShown = shown;
    if (nt) nt->setVisible(mInputShown && !dialogOpen());
}

// Dialogs open and close without telling this pop-up, so visibility is worked out again each frame
// from the stored wish.
void PanelHelpInput::onEnterFrame(Event*) {
    if (nt) nt->setVisible(mInputShown && !dialogOpen());
}

void PanelHelpInput::makeInput(double x, double width, double top, const std::string& restrict_, int maxChars) {
    // Drops any earlier input, so that a repeated call does not leave two on the native stage.
    dropInput();
    const double h = GlobalData::s_mStage_Engine_h;
    nt = std::make_shared<native::text::NativeText>(1);
    nt->setAutoCorrect(true);
    nt->setTextAlign("center");
    // The size follows the vertical scale: at h = 1.5 it is 37.5, cut to 37. The clamp to 0 comes
    // before the cast because converting a negative double to unsigned is undefined in C++.
    nt->setFontSize(static_cast<unsigned>(std::max(0.0, std::trunc(h * 25))));
    // An empty restriction is not passed on, so the input keeps its default of characters; the
    // name change relies on this.
    if (!restrict_.empty()) nt->setRestrict(restrict_);
    nt->setMaxChars(maxChars);
    nt->setColor(0);
    nt->setFontFamily(com::pelvan::global::GlobalConfig::FONT_1);
    nt->setText("");
    nt->setX(x);
    nt->setWidth(width);
    // Only the vertical figures are scaled here, since x and width arrive in device pixels. With
    // top = 400 and h = 1.5 the input stands at 600, and a frame 46.6 high makes it 69 high.
    nt->setY(std::trunc(top * h));
    // As high as the input frame, so that the button under the frame stays within reach.
    nt->setHeight(std::trunc((m9x9_txt ? m9x9_txt->height() : 46.6) * h));
    mInputShown = true;
    platform::Host* host = GlobalData::s_mEngine ? GlobalData::s_mEngine->nativeStage() : nullptr;
    if (host) host->stageRoot().addChild(nt);
    // Removing before adding keeps a single frame listener however often the input is made.
    removeEventListener(Event::ENTER_FRAME, listen(this, &PanelHelpInput::onEnterFrame));
    addEventListener(Event::ENTER_FRAME, listen(this, &PanelHelpInput::onEnterFrame));
}

// The frame listener goes before the base class tears the input down, so no later frame event
// works on the visibility of a pop-up that has left.
void PanelHelpInput::onREMOVED_FROM_STAGE(Event* _event) {
    removeEventListener(Event::ENTER_FRAME, listen(this, &PanelHelpInput::onEnterFrame));
    PanelSocialSearch::onREMOVED_FROM_STAGE(_event);
}

// ---- Gift code ----

PanelHelpAwardCode::PanelHelpAwardCode() = default;
PanelHelpAwardCode::~PanelHelpAwardCode() = default;

void PanelHelpAwardCode::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(text(20218), 350, 600, true);
    setUIGroup();
}

void PanelHelpAwardCode::setUIGroup() {
    const double bgX = mImg9_baseBg ? mImg9_baseBg->x() : 0;
    const double bgY = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double bgW = mImg9_baseBg ? mImg9_baseBg->width() : 600;
    mBox = std::make_shared<engine::display::Sprite>();
    mBox->setX(bgX);
    mBox->setY(bgY + 110);
    addChild(mBox);
    mTxt_uid = GlobalTextStyle::getTextField(text(20219), 30, 0xFFFFFF, "center", ToInt32(bgW), 35);
    mBox->addChild(mTxt_uid);
    m9x9_txt = GlobalFunction::createScale3Image("UI_bg_9slice_6_0000", 15, 25, 352);
    // The height is set before the button is placed, because the button's y and later the native
    // input's height are both read from this image.
    m9x9_txt->setHeight(46.6);
    m9x9_txt->setX(std::trunc(bgX + (bgW - m9x9_txt->width()) * 0.5 - 17));
    m9x9_txt->setY(mTxt_uid->y() + 35 + 10);
    mBox->addChild(m9x9_txt);
    mBtn_search = std::make_shared<element::ZAV_Scale9Button>(text(20459), 150, 70, element::ZAV_Scale9Button::BUTTON_NORMAL,
                                                              true, true);
    mBtn_search->setX(std::trunc(bgX + (bgW - mBtn_search->width()) * 0.5 - 20));
    mBtn_search->setY(m9x9_txt->y() + m9x9_txt->height() + 15);
    mBox->addChild(mBtn_search);
    mBtn_search->addEventListener(Event::TRIGGERED, listen(this, &PanelHelpAwardCode::onTRIGGERED_search));
    // Comes last because makeInput reads the height of m9x9_txt.
    setInputText();
}

void PanelHelpAwardCode::setInputText() {
    const double bgX = mImg9_baseBg ? mImg9_baseBg->x() : 0;
    const double bgW = mImg9_baseBg ? mImg9_baseBg->width() : 600;
    const double bgH = mImg9_baseBg ? mImg9_baseBg->height() : 350;
    const double w = GlobalData::s_mStage_Engine_w;
    // The input spans the whole frame and centres its text. With bgX = 20, bgW = 600 and w = 1.5
    // it starts at 30 plus the screen offset and is 900 wide. On a stage 960 high with a frame of
    // 350, the top is 305 + 163 = 468 stage units. A code takes letters and digits only, 20 at
    // most.
    makeInput(std::trunc(bgX * w) + GlobalData::s_isNotFullScreenX, std::trunc(bgW * w),
              (GlobalData::s_mStageHeight - bgH) * 0.5 + 163, "a-zA-Z0-9", 20);
}

// The first reply function captures nothing of the pop-up, so it can change the record after the
// pop-up is gone; the second uses `this` and needs the guard.
void PanelHelpAwardCode::onTRIGGERED_search(Event*) {
    // No check of its own: an empty code goes to the server as it is.
    net::SendServiceRPCFun::send_user_get_reward_by_code(
        screen::guardedReply(
            *this, [](const Value& re) { applyCodeAward(re[net::SendAndSelect::DATA]); },
            [this](const Value& re) { reCodeAward(re); }),
        Value::newObject({{"code", typed()}}));
    // The code has already been copied into the request above, so clearing the field does not
    // alter what is sent.
    setTyped("");
}

// The record is changed first, since the bar is then asked to show it. Without a current bar only
// the record changes.
void PanelHelpAwardCode::applyCodeAward(const Value& data) {
    global::ExchangeRecords::codeAward(data);
    if (auto* bar = IPanelTopMain::current()) bar->updateAll();
}

// Runs after applyCodeAward and only displays. Both fields are optional: a missing info becomes an
// empty text and missing rewards an empty object, so showReward2 gets both arguments in any case.
void PanelHelpAwardCode::reCodeAward(const Value& _re) {
    sound::SoundManager::getOnlyExample().playSound("sound05");
    setTyped("");
    const Value& data = _re[net::SendAndSelect::DATA];
    const utils::ReplyFields fields(data, "user.get_reward_by_code");
    const auto info = fields.string("info", utils::ReplyFields::Optional);
    const Value* rewards = fields.object("rewards", utils::ReplyFields::Optional);
    GlobalFunction::showReward2(Value::newObject({{"info", info ? Value(*info) : Value("")}}),
                                rewards ? *rewards : Value::newObject());
}

// ---- Name change ----

PanelHelpNameChange::PanelHelpNameChange() = default;
PanelHelpNameChange::~PanelHelpNameChange() = default;

// Answers 0 while the game constants are not loaded, and then any coin count that is a number from
// 0 up passes the check in onTRIGGERED_search. It is read afresh at each call, so the check and
// the later booking each use the constants of their moment.
std::int32_t PanelHelpNameChange::price() {
    const Value& simple = GlobalData::s_mConfig_simple;
    return simple.isObject() ? platform::ToInt32(platform::ToNumber(simple["rename"])) : 0;
}

void PanelHelpNameChange::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(text(20305), 420, 600, true);
    setUIGroup();
}

void PanelHelpNameChange::setUIGroup() {
    const double bgX = mImg9_baseBg ? mImg9_baseBg->x() : 0;
    const double bgY = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double bgW = mImg9_baseBg ? mImg9_baseBg->width() : 600;
    mBox = std::make_shared<engine::display::Sprite>();
    mBox->setX(bgX);
    mBox->setY(bgY + 110);
    addChild(mBox);
    mTxt_uid = GlobalTextStyle::getTextField(text(90093), 30, 0xFFFFFF, "center", ToInt32(bgW), 35);
    mTxt_uid->setY(1);
    mBox->addChild(mTxt_uid);
    // The line shows the constant as it is configured, while the charge goes through price(). A
    // missing constant leaves the place for the number empty.
    const Value& rename = GlobalData::s_mConfig_simple.isObject() ? GlobalData::s_mConfig_simple["rename"] : Value::undefined();
    auto priceLine = GlobalTextStyle::getTextField(text(90094, rename.isNullish() ? Value("") : rename), 20, 0xFFCC66,
                                                   "center", ToInt32(bgW), 29);
    priceLine->setY(mTxt_uid->y() + 35);
    mBox->addChild(priceLine);
    m9x9_txt = GlobalFunction::createScale3Image("UI_bg_9slice_6_0000", 15, 25, 352);
    m9x9_txt->setHeight(46.6);
    m9x9_txt->setX(std::trunc(bgX + (bgW - m9x9_txt->width()) * 0.5 - 15));
    m9x9_txt->setY(priceLine->y() + 35 + 5);
    mBox->addChild(m9x9_txt);
    mBtn_search = std::make_shared<element::ZAV_Scale9Button>(text(20021), 150, 70, element::ZAV_Scale9Button::BUTTON_NORMAL,
                                                              true, true);
    mBtn_search->setX(std::trunc(bgX + (bgW - mBtn_search->width()) * 0.5 - 15));
    // The parts stack downwards from the caption: caption at 1, price line at 36, input frame at
    // 76, and the button at 76 + 46.6 + 30 = 152.6.
    mBtn_search->setY(m9x9_txt->y() + m9x9_txt->height() + 30);
    mBox->addChild(mBtn_search);
    mBtn_search->addEventListener(Event::TRIGGERED, listen(this, &PanelHelpNameChange::onTRIGGERED_search));
    setInputText();
}

void PanelHelpNameChange::setInputText() {
    const double bgH = mImg9_baseBg ? mImg9_baseBg->height() : 420;
    platform::Host* host = GlobalData::s_mEngine ? GlobalData::s_mEngine->nativeStage() : nullptr;
    // Here the input is as wide as the native stage, or as the scaled stage width when there is no
    // host. On a stage 960 high with a frame of 420 the top is 270 + 193 = 463 stage units. Any
    // character may be typed, but at most 8.
    makeInput(0, host ? host->stageWidth() : GlobalData::s_mStageWidth * GlobalData::s_mStage_Engine_w,
              (GlobalData::s_mStageHeight - bgH) * 0.5 + 193, "", 8);
}

void PanelHelpNameChange::onTRIGGERED_search(Event*) {
    const std::int32_t cost = price();
    const Value& record = GlobalData::s_userData();
    const double coins = record.isObject() ? platform::ToNumber(record["coin"]) : 0;
    // Written as a negated >= so that a coin value that is no number is refused as well: NaN >=
    // 100 is false, and so is NaN < 100. Without a player record the coins count as 0.
    if (!(coins >= cost)) {
        setTyped("");
        GlobalFunction::popErrorCoin(cost, {}, "");
        return;
    }
    const std::string name = typed();
    // An empty name is caught before checkName and gets its own message; the input stays open for
    // another try.
    if (name.empty()) {
        setTyped("");
        showInput(true);
        GlobalFunction::popError(text(90011));
        return;
    }
    const Value err = GlobalFunction::checkName(Value(name));
    // The native input lies over the stage, so it is hidden before any dialog comes up. Each path
    // from here on has to bring it back, or the player is left without a field.
    showInput(false);
    if (!err.isNullish() && !err.toString().empty()) {
        GlobalFunction::popError(err.toString());
        showInput(true);
        setTyped("");
        return;
    }
    // The dialog's buttons may be pressed after the pop-up has gone, so the callback is tied to
    // the panel's subscriptions rather than holding a bare `this`.
    auto back = subscriptions().guard([this] { checkNt(); });
    const Value& current = record.isObject() ? record["name"] : Value::undefined();
    // A name equal to the present one ends here, with no request sent and no price booked.
    if (current.isString() && current.asString() == name) {
        // Both buttons and the close bring the input back, still holding the name.
        GlobalFunction::tipsOS_ios(text(90010), text(90288), text(20021), back, text(20104), back, back);
        return;
    }
    // Only the confirm button leads to sendFun; the other button and the close merely restore the
    // input. The typed name stays in the hidden input meanwhile, and sendFun reads it from there.
    GlobalFunction::tipsOS_ios(text(90010), text(90107, cost, name), text(20021), subscriptions().guard([this] { sendFun(); }),
                               text(20104), back, back);
}

void PanelHelpNameChange::sendFun() {
    // The string answered by applyRename is handed to the second function, which shows the message
    // only if the pop-up may still be touched. The name is read into the request before the field
    // is cleared below.
    net::SendServiceRPCFun::send_user_change_name(
        screen::guardedReply(
            *this, [](const Value& re) { return applyRename(re); },
            [this](const Value& re, const std::string& name) {
                (void)re;
                if (!name.empty()) re_nameShown(name);
            }),
        Value::newObject({{"name", typed()}}));
    showInput(true);
    setTyped("");
}

void PanelHelpNameChange::checkNt() { showInput(true); }

// Both checks come before any change, so a reply without a usable name, or one that arrives with
// no player record, leaves name and coins as they were.
std::string PanelHelpNameChange::applyRename(const Value& re) {
    const utils::ReplyFields params(re["params"], "user.change_name params");
    const auto name = params.string("name");
    if (!name || name->empty()) return "";
    if (!GlobalData::s_userData().isObject()) return "";
    // The new name is the one the request carried: the reply answers it with no name of its own.
    global::ExchangeRecords::changeName(*name);
    if (auto* bar = IPanelTopMain::current()) bar->updateName();
    // The price is booked here, with the reply, and not when the request is sent.
    GlobalFunction::payCoinVip(price(), false, 0);
    return *name;
}

// Takes the same two steps as the callbacks in sendFun, but in one call and without a guard, so
// the pop-up must still exist.
void PanelHelpNameChange::re_name(const Value& _re) {
    const std::string name = applyRename(_re);
    if (!name.empty()) re_nameShown(name);
}

void PanelHelpNameChange::re_nameShown(const std::string& name) {
    // One button that only closes the dialog.
    GlobalFunction::tipsOS_ios("", text(90095, name), "OK", [] { GlobalFunction::functionNull(); });
}

}  // namespace com::pelvan::game::ui::panel
