/*
 * Runs the life of a reused list row. A new item passes through setData, which stores it, tears
 * the old content down, registers the listeners and lets the subclass build in init before the
 * label fade and the layout start. A new position only arms mTweenOn and lays the row out, and the
 * slides use that flag up. The hero card is drawn as a flattened snapshot, so the code that
 * changes a mark on it has to flatten again. Two jugglers, one for the row and one for the label
 * fade, are driven by the same frame handler and stopped before the children go.
 */
#include "com/pelvan/game/ui/element/ItemBase.h"

#include <cmath>
#include <utility>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/events/Listener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"

namespace com::pelvan::game::ui::element {

using engine::animation::Tween;
using engine::events::Event;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;

namespace {

// Times are in seconds. Each label holds for 2 and fades for 0.5, so a step lasts 2.5 and the full
// cycle of both labels 5.
constexpr double kLvHold = 2;
constexpr double kLvFade = 0.5;
constexpr double kSlideIn = 0.4;
constexpr double kSlideOut = 0.2;
// Delay added per list position, which makes the rows move one after another instead of as a
// block.
constexpr double kSlideStep = 0.05;
constexpr double kSlideInDelay = 0.2;

// A label of the card: 90 x 35, kept when it leaves the stage, size 20, centred, shadowed.
std::shared_ptr<ZAV_TextField> cardLabel(const std::string& text, std::uint32_t color) {
    auto label = std::make_shared<ZAV_TextField>(text, 90, 35, false);
    label->setFontSize(20);
    label->setFontColor(color);
    label->setHAlign("center");
    label->shadowFilter(0x171717);
    return label;
}

}  // namespace

ItemBase::ItemBase() {
    setBlendMode("normal");
    mIsAvatarTouch = true;
    setIsSelected(false);
    // The renderer's own icon and label are switched off because the rows draw their content
    // themselves.
    setItemHasIcon(false);
    setItemHasLabel(false);
    setLabelFactory(nullptr);
    setLabelFunction(nullptr);
    mTouchB = true;
    mIsInitB = false;
    mIsInitClass = false;
}

ItemBase::~ItemBase() = default;

// ---- Item and position ----

void ItemBase::setData(const Value& value) {
    // The base stores the item first, so data() below already returns the new one.
    DefaultListItemRenderer::setData(value);
    // With a null item the old children and listeners stay as they are until the next real item
    // arrives.
    if (data().isNullish()) return;
    mTweenOn = false;
    mCheckData = data();
    // Everything of the former item goes before init runs. The listeners are registered after this
    // call because it removes them too.
    clear();
    initListeners();
    init(data());
    // Has to follow init: the fade starts only if init has built both labels, normally through
    // setAvatar.
    setLvClip();
    layoutWH();
}

void ItemBase::setIndex(int value) {
    // Compared before the base call, which overwrites the index. The list's -1 for "no position"
    // never arms a slide.
    const bool changed = value != -1 && value != index();
    DefaultListItemRenderer::setIndex(value);
    if (!changed) return;
    mTweenOn = true;
    layoutWH();
}

// ---- Marks ----

void ItemBase::reflatten() {
    // A flattened sprite draws a stored snapshot, so a child's change stays unseen until it is
    // flattened again. The card comes first because the row's snapshot contains it.
    if (mAvatar) mAvatar->flatten();
    if (isFlattened()) flatten();
}

void ItemBase::visibleMask(bool _visible) {
    const auto mask = mMask_000000();
    // Leaving when nothing changes spares the cost of flattening again, and a row without a card
    // has no mask at all.
    if (!mask || mask->visible() == _visible) return;
    mask->setVisible(_visible);
    reflatten();
}

void ItemBase::visibleLock(bool _visible) {
    if (!mAvatar) return;
    if (!mUI_lock) {
        mUI_lock = GlobalFunction::createImage("UI_icon_lock_1_0000");
        // The scale is set before width() and height() are read below, as both include it.
        // Otherwise the icon would be placed by its full size.
        mUI_lock->setScaleX(0.6);
        mUI_lock->setScaleY(0.6);
        mUI_lock->setTouchable(false);
        mUI_lock->setX(GlobalData::s_iconRec.width - mUI_lock->width() + 10);
        mUI_lock->setY(GlobalData::s_iconRec.height - mUI_lock->height() + 15);
        mAvatar->addChild(mUI_lock);
    }
    // A new image starts visible, so a first call with false gets past this check and hides it.
    if (mUI_lock->visible() == _visible) return;
    mUI_lock->setVisible(_visible);
    reflatten();
}

void ItemBase::visibleTeam(std::int32_t _type, std::int32_t _index) {
    if (!mAvatar) return;
    mUI_team_type = _type;
    // The old tag is always disposed and built anew, because text, colour and presence may all
    // differ between two calls.
    if (mUI_team) mUI_team->removeFromParent(true);
    if (mTxt_team) mTxt_team->removeFromParent(true);
    mUI_team = nullptr;
    mTxt_team = nullptr;
    if (_type != 0) {
        std::uint32_t color = 0xD23939;
        int typeText = 0;
        switch (_type) {
            case 1: typeText = 25046; break;
            case 2: color = 0xFFCC66; typeText = 25047; break;
            case 3: typeText = 25048; break;
            case 4: typeText = 25049; break;
            case 5: color = 0xFFCC66; typeText = 25050; break;
            // An unknown type keeps typeText at 0. With index -1 the text is then empty and no tag
            // is drawn, though mUI_team_type still holds the type.
            default: break;
        }
        std::string text;
        // The index outranks the type's text: type 2 with index 3 shows text 10134 followed by
        // "3", while type 2 with -1 shows text 25047. The colour follows the type in both cases.
        if (_index == 0)
            text = GlobalLanguageStr::getLanguageStr(20015);
        else if (_index == -1)
            text = typeText ? GlobalLanguageStr::getLanguageStr(typeText) : std::string();
        else
            text = GlobalLanguageStr::getLanguageStr(10134) + std::to_string(_index);
        if (!text.empty()) {
            mUI_team = utils::Tools::newQuad(92, 17, 0, 0, 0x171717);
            mUI_team->setTouchable(false);
            mUI_team->setX(0);
            // The strip's lower edge sits at 75: with a height of 17 it starts at 58 and its text
            // field at 54.
            mUI_team->setY(75 - mUI_team->height());
            mTxt_team = global::GlobalTextStyle::getTextField(text, 15, color, "center", 88, 50, "");
            mTxt_team->setX(mUI_team->x());
            mTxt_team->setY(mUI_team->y() - 4);
            mAvatar->addChild(mUI_team);
            mAvatar->addChild(mTxt_team);
        }
    }
    reflatten();
}

void ItemBase::visibleSelect(bool _visible) {
    const auto tick = mSelect();
    if (!tick || tick->visible() == _visible) return;
    tick->setVisible(_visible);
    reflatten();
}

void ItemBase::setUISelect() {
    if (!mAvatar) return;
    mUI_select = GlobalFunction::createImage("UI_tag_2_0000");
    mUI_select->setTouchable(false);
    mUI_select->setX(GlobalData::s_iconRec90.width - mUI_select->width() + 5);
    mUI_select->setY(GlobalData::s_iconRec90.height - mUI_select->height() + 10);
    mAvatar->addChild(mUI_select);
    // The new image is visible by default, so this call both hides it and refreshes the card's
    // snapshot. It must come after the tick is added.
    visibleSelect(false);
}

// ---- Hooks ----

void ItemBase::initVar() {}
void ItemBase::onREMOVED_FROM_STAGE(Event*) {}
void ItemBase::onTRIGGERED(Event*) {}
void ItemBase::onCHANGE(Event*) {}
void ItemBase::onREMOVED(Event*) {}
void ItemBase::init(const Value&) {}
void ItemBase::setUI() {}
void ItemBase::changeUILayout() {}
void ItemBase::layoutWH() {}
void ItemBase::changeWH() {}
void ItemBase::myDispose() {}
void ItemBase::checkLock() {}

// ---- Owners ----

screen::PanelBase* ItemBase::getPanelBase() const {
    // Each step up may yield null, for instance while the row is in no list. The cast also gives
    // null when the list's parent is some other container.
    auto* viewPort = parent();
    auto* list = viewPort ? viewPort->parent() : nullptr;
    auto* panel = list ? list->parent() : nullptr;
    return panel ? dynamic_cast<screen::PanelBase*>(panel) : nullptr;
}

lattice::controls::List* ItemBase::getOwner() const {
    auto* viewPort = parent();
    auto* list = viewPort ? viewPort->parent() : nullptr;
    return list ? dynamic_cast<lattice::controls::List*>(list) : nullptr;
}

// ---- Slides ----

void ItemBase::tweenX(bool, bool _isCross) {
    if (!mTweenOn) return;
    // The flag is used up even if no slide follows, and tweenXout shares it. Only another change
    // of position arms either of them again.
    mTweenOn = false;
    // A pivot other than 0 means that the row is already displaced by a slide, which must not be
    // started over.
    if (pivotX() != 0) return;
    const screen::PanelBase* panel = getPanelBase();
    const double d = module::map::Position::SCREEN_WIDTH;
    const bool fromLeft = _isCross && index() % 2 == 0;
    auto* juggler = global::gameJuggler();
    if (panel && !panel->isReady && juggler) {
        // The pivot moves the content the opposite way: +d puts the row one screen width to the
        // left, -d to the right. With _isCross, even positions come from the left and odd ones
        // from the right.
        setPivotX(fromLeft ? d : -d);
        auto tween = std::make_shared<Tween>(Value(shared_from_this()), kSlideIn, engine::animation::Transitions::EASE_OUT);
        // The row at position 3 starts after 3 * 0.05 + 0.2 = 0.35 seconds.
        tween->setDelay(index() * kSlideStep + kSlideInDelay);
        tween->animate("pivotX", 0);
        juggler->add(tween);
    } else {
        setPivotX(0);
    }
}

void ItemBase::tweenXout(bool, bool _isCross) {
    if (!mTweenOn) return;
    mTweenOn = false;
    if (pivotX() != 0) return;
    const screen::PanelBase* panel = getPanelBase();
    const double d = module::map::Position::SCREEN_WIDTH;
    const double target = _isCross && index() % 2 == 0 ? d : -d;
    auto* juggler = global::gameJuggler();
    // Without a panel, with a panel already marked as out, or without a juggler, the row stays in
    // place.
    if (!panel || panel->isOut || !juggler) return;
    setPivotX(0);
    auto tween = std::make_shared<Tween>(Value(shared_from_this()), kSlideOut);
    // There is no base delay on the way out: position 0 leaves at once and position 4 after 0.2
    // seconds.
    tween->setDelay(index() * kSlideStep);
    tween->animate("pivotX", target);
    juggler->add(tween);
}

// ---- Hero card ----

void ItemBase::setAvatar(const std::string& _id, std::int32_t _lvType, const Value& _data, bool _number,
                         bool _isLeader, bool) {
    const Value record = _data.isNullish() ? data() : _data;
    mAvatarData = std::make_shared<Avatar>(_id, record, false);
    mAvatar = HeroCardHooks::card(*mAvatarData, _isLeader);
    mUI_team_type = 0;

    // The mask is added before the labels, so they stay readable above it. It starts hidden and is
    // shown through visibleMask.
    mUI_mask = GlobalFunction::createImage("UI_bg_card_2_0004");
    mUI_mask->setX(0);
    mUI_mask->setY(0);
    mUI_mask->setAlpha(0.65);
    mUI_mask->setTouchable(false);
    mUI_mask->setVisible(false);
    mAvatar->addChild(mUI_mask);

    // Wraps a label in a sprite that can be centred and faded as one. The x is cut to a whole
    // number: a width of 61 gives 14.5 and so 14. Each call points mTxt_lv at the newest holder.
    auto holder = [this](const std::shared_ptr<ZAV_TextField>& label, double y) {
        mTxt_lv = std::make_shared<engine::display::Sprite>();
        mTxt_lv->addChild(label);
        mTxt_lv->setTouchable(false);
        mTxt_lv->setX(std::trunc((90 - mTxt_lv->width()) * 0.5));
        mTxt_lv->setY(y);
        mAvatar->addChild(mTxt_lv);
    };
    if (_lvType == 1 || _lvType == 3) {
        // At or above the highest level, text 20180 takes the number's place and the label turns
        // gold. With a maximum of 40, level 39 still shows its number in white.
        const bool atMax = mAvatarData->lv >= mAvatarData->getLvMax();
        const Value v = atMax ? Value(GlobalLanguageStr::getLanguageStr(20180)) : Value(mAvatarData->lv);
        auto label = cardLabel(GlobalLanguageStr::getLanguageStr(20017, v), atMax ? 0xFFCC00 : 0xFFFFFF);
        label->setY(-5);
        holder(label, 95);
    }
    // A hero of phase 0 gets no phase label. mLv_ then stays unset and setLvClip has nothing to
    // fade.
    if ((_lvType == 2 || _lvType == 3) && mAvatarData->phase != 0) {
        // The definition may be missing, in which case the maximum is looked up with an empty id.
        const auto definition = mAvatarData->avatarData();
        const std::int32_t max = Avatar::getPhaseMax(definition ? definition->id : std::string());
        const std::string text = mAvatarData->phase == max
                                     ? GlobalLanguageStr::getLanguageStr(20314)
                                     : GlobalLanguageStr::getLanguageStr(20292, mAvatarData->phase);
        mLv_ = cardLabel(text, 0xD0FF00);
        mLv_->setTouchable(false);
        mLv_->setX(-3);
        mLv_->setY(90);
        mAvatar->addChild(mLv_);
    }
    // The number label also goes into mTxt_lv, so next to a phase label it is the one that takes
    // part in the fade.
    if (_number) {
        const Value item = data();
        const Value number = item.isObject() ? item["numberIndex"] : Value::undefined();
        holder(cardLabel(GlobalLanguageStr::getLanguageStr(20181, number), 0xFFFFFF), 90);
    }
    // Taken last, once all parts are in. Marks added later must flatten the card again.
    mAvatar->flatten();
}

void ItemBase::setLvClip() {
    if (!mLv_ || !mTxt_lv || !mAvatar || data().isNullish()) return;
    if (mAvatarData && mAvatarData->phase < 1) return;
    // A fade that is still running is dropped first, or two cycles would change the same alphas.
    if (mJugglerLv) mJugglerLv->purge();
    mJugglerLv = std::make_shared<engine::animation::Juggler>();
    // Sets the starting alphas before the first frame, so that the two overlapping labels are not
    // seen together.
    lvStepA();
    addEventListener(Event::ENTER_FRAME, listen(this, &ItemBase::onEnterFrame));
}

void ItemBase::lvStepA() {
    if (!mJugglerLv || !mTxt_lv || !mLv_) return;
    // The card has to be live during the fade, since a flattened one would not show the changing
    // alpha.
    if (mAvatar) mAvatar->unflatten();
    mTxt_lv->setAlpha(1);
    mLv_->setAlpha(0);
    auto out = std::make_shared<Tween>(Value(std::static_pointer_cast<engine::display::DisplayObject>(mTxt_lv)), kLvFade);
    out->setDelay(kLvHold);
    out->animate("alpha", 0);
    // Only the fade-out carries the callback. Both tweens last equally long, and a second callback
    // would start the next step twice.
    out->setOnComplete(std::function<void()>(subscriptions().guard([this] { lvStepB(); })));
    auto in = std::make_shared<Tween>(Value(std::static_pointer_cast<engine::display::DisplayObject>(mLv_)), kLvFade);
    in->setDelay(kLvHold);
    in->animate("alpha", 1);
    mJugglerLv->add(out);
    mJugglerLv->add(in);
}

void ItemBase::lvStepB() {
    // A step that fires after the tear-down finds the fields null and ends the cycle here.
    if (!mJugglerLv || !mTxt_lv || !mLv_) return;
    if (mAvatar) mAvatar->unflatten();
    mTxt_lv->setAlpha(0);
    mLv_->setAlpha(1);
    auto out = std::make_shared<Tween>(Value(std::static_pointer_cast<engine::display::DisplayObject>(mLv_)), kLvFade);
    out->setDelay(kLvHold);
    out->animate("alpha", 0);
    out->setOnComplete(std::function<void()>(subscriptions().guard([this] { lvStepA(); })));
    auto in = std::make_shared<Tween>(Value(std::static_pointer_cast<engine::display::DisplayObject>(mTxt_lv)), kLvFade);
    in->setDelay(kLvHold);
    in->animate("alpha", 1);
    mJugglerLv->add(out);
    mJugglerLv->add(in);
}

ItemBase::Value ItemBase::getBettrGiveOther() {
    // A row without a hero gives zero for both, so callers can add up the result without a check.
    return mAvatarData ? mAvatarData->getFeedGive() : Value::newObject({{"exp", 0}, {"gold", 0}});
}

bool ItemBase::checkIsTeam() {
    const Value item = data();
    // A missing item or id is looked up as an empty string.
    const Value id = item.isObject() ? item["id"] : Value::undefined();
    return GlobalFunction::checkIsTeamMember(id.isNullish() ? std::string() : id.toString());
}

// ---- Juggler ----

void ItemBase::setJuggle() {
    // Repeated calls keep the running juggler and its tweens.
    if (mJuggler) return;
    mJuggler = std::make_shared<engine::animation::Juggler>();
    addEventListener(Event::ENTER_FRAME, listen(this, &ItemBase::onEnterFrame));
}

void ItemBase::delJuggle() {
    // Purging comes before the pointers are dropped, so tweens are gone even if someone else still
    // holds a juggler. The frame listener may stay: with both fields null it does nothing.
    if (mJuggler) mJuggler->purge();
    if (mJugglerLv) mJugglerLv->purge();
    mJuggler = nullptr;
    mJugglerLv = nullptr;
}

void ItemBase::onEnterFrame(engine::events::EnterFrameEvent* e) {
    if (!e) return;
    // Held while advancing: a step may replace or drop the field.
    if (const auto juggler = mJuggler) juggler->advanceTime(e->passedTime());
    if (const auto juggler = mJugglerLv) juggler->advanceTime(e->passedTime());
}

// ---- Tear-down ----

void ItemBase::clearChildren() {
    auto release = [](const std::shared_ptr<Avatar>& hero) {
        if (!hero) return;
        HeroCardHooks::release(*hero);
        hero->clearData();
    };
    // The heroes are released first, while the display objects of their cards still exist.
    release(mAvatarData);
    for (const auto& hero : mAvatarDatas) release(hero);
    utils::EngineTools::removeChildrenClear(this, true);
    // These fields are handled apart from the children, so they are released even when they were
    // never added to the row.
    screen::removeAndDispose(mTxt_num, mTxt_title, mTxt_str0, mTxt_info, mTxt_lv);
    // Only the row's own juggler is stopped here. clear() stops the label fade beforehand through
    // delJuggle.
    if (mJuggler) mJuggler->purge();
    mAvatarData = nullptr;
    mAvatarDatas.clear();
    mJuggler = nullptr;
    // Children of the tree just disposed: forgotten so that nothing uses them again.
    screen::forget(mBg, mScale9Image, mUI_mask, mUI_lock, mUI_team, mUI_select, mBox_all, mTag_status, mAvatar, mLv_,
                   mTxt_team, mImgLight, mBgImg, mImg_bg_lv);
}

void ItemBase::clear() {
    // A row caught in the middle of a slide would otherwise carry its offset over to the next
    // item.
    setPivotX(0);
    delJuggle();
    clearChildren();
    DefaultListItemRenderer::dispose();
}

void ItemBase::initListeners() {
    // Removing first keeps a second call from registering the handlers twice.
    clearBaseListeners();
    addEventListener(TouchEvent::TOUCH, listen(this, &ItemBase::button_touchHandler));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ItemBase::button_removedFromStageHandler));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ItemBase::onREMOVED_FROM_STAGE));
    addEventListener(Event::TRIGGERED, listen(this, &ItemBase::onTRIGGERED));
}

void ItemBase::clearBaseListeners() {
    // Each removal names the same object and method as its registration. A listener added in
    // initListeners needs its counterpart here.
    removeEventListener(TouchEvent::TOUCH, listen(this, &ItemBase::button_touchHandler));
    removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ItemBase::button_removedFromStageHandler));
    removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ItemBase::onREMOVED_FROM_STAGE));
    removeEventListener(Event::TRIGGERED, listen(this, &ItemBase::onTRIGGERED));
}

void ItemBase::button_removedFromStageHandler(Event* event) {
    mCheckData = Value::null();
    DefaultListItemRenderer::button_removedFromStageHandler(event);
}

// ---- Touch ----

void ItemBase::button_touchHandler(TouchEvent* event) {
    // Read before the base handler runs, because that handler may change the list's selection on
    // the same touch end.
    if (event && event->getTouch(this, TouchPhase::ENDED)) getPrevSelectIndexID();
    DefaultListItemRenderer::button_touchHandler(event);
    onTouchEventExt(event);
}

void ItemBase::onTouchEventExt(TouchEvent* e) {
    if (!e) return;
    if (const auto touch = e->getTouch(this)) {
        if (touch->phase() == TouchPhase::BEGAN)
            onTouchBEGAN();
        else if (touch->phase() == TouchPhase::ENDED)
            onTouchENDED();
    }
    if (!mAvatar) return;
    // The row and the card are asked separately. A touch on a card inside the row therefore
    // reaches both pairs of hooks, and mIsAvatarTouch decides which highlight reacts.
    if (const auto touch = e->getTouch(mAvatar.get())) {
        if (touch->phase() == TouchPhase::BEGAN)
            onTouchAvatarB();
        else if (touch->phase() == TouchPhase::ENDED)
            onTouchAvatarE();
    }
}

void ItemBase::onTouchBEGAN() {
    if (!mIsAvatarTouch && mImgLight) mImgLight->setVisible(true);
}

void ItemBase::onTouchENDED() {
    if (!mIsAvatarTouch && mImgLight) mImgLight->setVisible(false);
}

void ItemBase::showCardOver(bool visible) {
    if (!mIsAvatarTouch || !mAvatar) return;
    // The press picture is found by name, and a card without one simply shows no highlight. The
    // snapshot is renewed only when the picture is there.
    if (auto over = mAvatar->getChildByName(CARD_OVER)) {
        over->setVisible(visible);
        mAvatar->flatten();
    }
}

void ItemBase::onTouchAvatarB() { showCardOver(true); }

void ItemBase::onTouchAvatarE() { showCardOver(false); }

std::int32_t ItemBase::getPrevSelectIndexID() {
    // Outside a list the last remembered index is returned unchanged.
    if (auto* list = getOwner()) mPrevIndexID = list->selectedIndex();
    return mPrevIndexID;
}

void ItemBase::setListSelectIndex(std::int32_t _index) {
    // A negative index restores the remembered selection: after a tap that began with row 2
    // selected, the default call selects 2 again, while 5 selects row 5.
    if (auto* list = getOwner()) list->setSelectedIndex(_index < 0 ? mPrevIndexID : _index);
}

// ---- Highlight picture ----

void ItemBase::changeLight(std::shared_ptr<engine::textures::Texture> _texture, const std::string& _name) {
    // The name serves as the key of the current texture, so asking for the same name again changes
    // nothing.
    if (!mImgLight || mImgLight->name() == _name) return;
    mImgLight->setName(_name);
    mImgLight->setTexture(std::move(_texture));
}

void ItemBase::setLight(const std::string& _ui, const Value& _ruler) {
    // An existing picture is kept even if another name is given; changeLight is the way to swap
    // it.
    if (_ui.empty() || mImgLight) return;
    mImgLight = GlobalFunction::createImage(_ui);
    mImgLight->setName(_ui);
    // The picture lies on top of the row and must let touches through to what is below.
    mImgLight->setTouchable(false);
    mImgLight->setVisible(false);
    if (!_ruler.isNullish()) {
        mImgLight->setX(_ruler["x"].toNumber());
        mImgLight->setY(_ruler["y"].toNumber());
    }
    addChild(mImgLight);
}

void ItemBase::delLight(engine::display::DisplayObject* _dis) {
    if (mLight) mLight->dispose();
    mLight = nullptr;
    // Without an object only the row's own filter is dropped. With one, its filter is emptied and
    // disposed before it is detached.
    if (!_dis) return;
    if (const auto filter = _dis->filter()) {
        filter->clearCache();
        filter->dispose();
    }
    _dis->setFilter(nullptr);
}

// ---- Sound ----

void ItemBase::soundTriggered(bool _isReturn) {
    sound::SoundManager::getOnlyExample().playSound(_isReturn ? "btn2" : "btn1", -1);
}

}  // namespace com::pelvan::game::ui::element
