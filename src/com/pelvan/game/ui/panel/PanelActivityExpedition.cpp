/*
 * Shows the expedition panel, where a strip of hero cards mirrors the selection held in
 * GlobalData, and the pop-up that reports what an expedition brought back. A press on the send
 * button leads through a confirmation to the request; the reply is stored first, then the hero
 * pictures fly into the button, and the landing rebuilds the strip and opens the pop-up. Two
 * things pass between the classes outside the pop-up's data: the stone gain in a static field, and
 * the touch lock, which moves from the panel to a shared holder just before the pop-up is
 * requested. The strip is rebuilt from the global records each time, so the selection has to be
 * changed there and not on the cards.
 */
#include "com/pelvan/game/ui/panel/PanelActivityExpedition.h"

#include <cmath>
#include <numbers>
#include <string>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/ActivityRecords.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemActivityExpedition.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/panel/PanelMaze.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "engine/utils/Callback.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::panel {

using engine::animation::Transitions;
using engine::animation::Tween;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;
using utils::Tools;

namespace {

double centreHeight() { return static_cast<double>(GlobalData::s_center_height_curr); }

}  // namespace

// ---- The expedition ----

PanelActivityExpedition::PanelActivityExpedition() = default;
PanelActivityExpedition::~PanelActivityExpedition() = default;

void PanelActivityExpedition::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);
    setUIs();
}

void PanelActivityExpedition::setUIs() {
    const double W = GlobalData::s_mStageWidth;
    const double C = centreHeight();
    // One degree in radians, added to the halo on each frame, so a full turn takes 360 frames
    // whatever the frame rate.
    mClip_rotation = std::numbers::pi / 180;

    mImg_bg_clip = GlobalFunction::createImage(HALO, true);
    // The halo turns about this pivot. Because x and y then place the pivot and not the corner,
    // the same 214 and 148 are added back when it is positioned: with the scene at x 0 the halo's
    // x is 0 + 110 + 214 = 324.
    mImg_bg_clip->setPivotX(214);
    mImg_bg_clip->setPivotY(148);
    mImg_bg_clip->setTouchable(false);
    mImg_bg = GlobalFunction::createImage(SCENE, true);
    mImg_bg->setX(0);
    // Centres the scene in the height left after 121 units are taken off, then lifts it by 20.
    // With C at 1000 and a scene 600 high, y is (1000 - 121 - 600) / 2 - 20 = 119.5.
    mImg_bg->setY((C - 121 - mImg_bg->height()) / 2 - 20);
    mImg_bg->setTouchable(false);
    mImg_bg_clip->setX(mImg_bg->x() + 110 + 214);
    mImg_bg_clip->setY(mImg_bg->y() + 272 + 148);
    // The halo is added before the scene so that it is drawn behind it.
    addChild(mImg_bg_clip);
    addChild(mImg_bg);

    mBtn_expedition = GlobalFunction::createButton_5("", "UI_expedition_btn_0000", true, false, 25);
    // A centred pivot makes the pulse in onENTER_FRAME_clip grow the button evenly around its
    // middle, and lets it share the halo's x and y directly.
    mBtn_expedition->setPivotX(std::trunc(mBtn_expedition->width() * 0.5));
    mBtn_expedition->setPivotY(std::trunc(mBtn_expedition->height() * 0.5));
    mBtn_expedition->setX(mImg_bg_clip->x());
    mBtn_expedition->setY(mImg_bg_clip->y());
    mBtn_expedition->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityExpedition::onTRIGGERED_send));
    addChild(mBtn_expedition);

    m9x9_bg = GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", 616, 120, platform::geom::Rectangle(30, 20, 50, 30));
    m9x9_bg->setTouchable(false);
    m9x9_bg->setX(std::trunc((W - m9x9_bg->width()) * 0.5));
    m9x9_bg->setY(C - 121 - m9x9_bg->height());
    addChild(m9x9_bg);

    static const std::vector<std::uint32_t> colours{0xFFFFFF, 0xFFCC66, 0xCCCCCC, 0xD23939};
    const int lineMax = com::pelvan::global::MainConfig::s_isEnglish ? 20 : 18;
    const std::string line = Tools::formatLineX(global::text(90190), colours, lineMax, 20, false, "left");
    mTxt_info = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_info->setTouchable(false);
    mTxt_info->setText(Tools::formatHtmlTextBr(Value::newArray({Value(line)}), "left"));
    // The layout function is stored inside the text renderer itself, so a strong pointer to the
    // renderer here would keep it alive through its own member. With weak pointers, a layout that
    // runs after either object is gone simply returns.
    std::weak_ptr<com::pelvan::display::TextFieldHtmlRenderer> info = mTxt_info;
    std::weak_ptr<lattice::display::Scale9Image> box = m9x9_bg;
    mTxt_info->mLayoutFun = [info, box](const std::vector<Value>&) {
        const auto t = info.lock();
        const auto b = box.lock();
        if (!t || !b) return;
        t->setX(b->x() + 213);
        // Text shorter than the box is centred and raised by 5: in the box of height 120, text 80
        // high leaves 40 free and starts 20 - 5 = 15 below the top. Text that fills or exceeds the
        // box starts 5 below the top instead.
        const double free = b->height() - t->getTextSnapshotFrame().height;
        t->setY(free > 0 ? std::trunc(free * 0.5) + b->y() - 5 : b->y() + 5);
    };

    mImg_avatar = map::EffectLayer::newAvatarImgById("A_1201_5", 0, 0);
    if (mImg_avatar) {
        mImg_avatar->setTouchable(false);
        mImg_avatar->setX(50);
        mImg_avatar->setY(m9x9_bg->y() + 50);
        addChild(mImg_avatar);
    }
    addChild(mTxt_info);

    // Has to follow the creation of m9x9_bg, because the strip takes its vertical position from
    // that box.
    setItemUIs();
    addEventListener(Event::ENTER_FRAME, listen(this, &PanelActivityExpedition::onENTER_FRAME_clip));
    if (GlobalData::s_mEventDispatcher)
        subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_UI,
                               listen(this, &PanelActivityExpedition::onUPDATE_PANELACTIVITYEXPEDITION_UI));
}

// Runs at set-up, on each UPDATE_UI event and after a flight has landed. The containers are made
// once and afterwards only emptied, so the touch listener is not added twice and the drawing order
// stays backdrop, cards, flying pictures.
void PanelActivityExpedition::setItemUIs() {
    const double W = GlobalData::s_mStageWidth;
    if (!mQuad) {
        mQuad = Tools::newQuad(static_cast<int>(W), 130, 0, 0, 0x000000);
        mQuad->setAlpha(0.7);
        addChild(mQuad);
    }
    if (mBox) {
        utils::EngineTools::removeChildrenClear(mBox.get(), true, true);
    } else {
        mBox = std::make_shared<engine::display::Sprite>();
        mBox->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &PanelActivityExpedition::onTOUCH));
        addChild(mBox);
    }
    if (mBoxShow) {
        utils::EngineTools::removeChildrenClear(mBoxShow.get(), true, true);
    } else {
        // Holds the pictures in flight. It lies above the cards, so it is made untouchable to let
        // presses through to mBox.
        mBoxShow = std::make_shared<engine::display::Sprite>();
        mBoxShow->setTouchable(false);
        addChild(mBoxShow);
    }
    const Value& chosen = GlobalData::s_tempExpeditionArr;
    const Value& records = GlobalData::s_tempExpeditionElements;
    for (int i = 0; i < SLOTS; ++i) {
        // Each slot gets a card. This status 0 record stands in when the slot has no id, or when
        // the id has no object among the records, so a short or missing selection still gives a
        // full strip.
        Value record = Value::newObject({{"status", 0}});
        if (chosen.isArray() && static_cast<std::size_t>(i) < chosen.length() && !chosen[static_cast<std::size_t>(i)].isNullish()) {
            const std::string id = chosen[static_cast<std::size_t>(i)].toString();
            if (!id.empty() && records.isObject() && records[id].isObject()) record = records[id];
        }
        auto card = std::make_shared<element::ItemActivityExpedition>();
        card->setData(record);
        card->setX(std::trunc(i * SLOT_STEP));
        card->setY(0);
        mBox->addChild(card);
    }
    // The strip is centred by fixed numbers and not by its measured width: a stage 640 wide gives
    // (640 - 575 + 25) / 2 = 45.
    mBox->setX(std::trunc((W - 575 + 25) * 0.5));
    mBox->setY(m9x9_bg ? m9x9_bg->y() - m9x9_bg->height() - 50 : 0);
    // Both containers must share one position: showExpedition moves pictures from one to the other
    // using the card's own coordinates, and a difference here would make them jump at the start of
    // the flight.
    mBoxShow->setX(mBox->x());
    mBoxShow->setY(mBox->y());
    mQuad->setY(mBox->y() - 10);
}

void PanelActivityExpedition::onUPDATE_PANELACTIVITYEXPEDITION_UI(Event*) { setItemUIs(); }

void PanelActivityExpedition::onENTER_FRAME_clip(engine::events::EnterFrameEvent*) {
    if (mImg_bg_clip) mImg_bg_clip->setRotation(mImg_bg_clip->rotation() + mClip_rotation);
    if (mBtn_expedition) {
        // The angle advances 5 degrees a frame and wraps at 360. The absolute sine keeps the scale
        // between 1 and 1.2 and gives one pulse per 180 degrees, or 36 frames; at 30 degrees the
        // scale is 1 + 0.2 * 0.5 = 1.1.
        if (mClip_scale >= 360) mClip_scale = 0;
        mClip_scale += 5;
        const double s = 1 + 0.2 * std::fabs(std::sin(mClip_scale * std::numbers::pi / 180));
        mBtn_expedition->setScaleX(s);
        mBtn_expedition->setScaleY(s);
    }
}

// A touch beginning anywhere on the strip opens the same selection panel, whichever card was hit.
// This works only while the panel's direct parent is a PanelMaze; under another parent, or none,
// the cast yields null and the touch is ignored.
void PanelActivityExpedition::onTOUCH(engine::events::TouchEvent* _event) {
    if (!mBox || !_event || !_event->getTouch(mBox.get(), engine::events::TouchPhase::BEGAN)) return;
    if (!dynamic_cast<PanelMaze*>(parent())) return;
    GlobalFunction::showPanel_Center("expedition_select", false, true, Value::null(), false);
}

// An absent or empty selection ends in a message and no request. Otherwise nothing is sent until
// the player confirms, and the selection is read again at that moment by gotoExpedition.
void PanelActivityExpedition::onTRIGGERED_send(Event*) {
    const Value& chosen = GlobalData::s_tempExpeditionArr;
    if (!chosen.isArray() || chosen.length() == 0) {
        GlobalFunction::popError(global::text(90209));
        return;
    }
    GlobalFunction::AlertButtonGroup group;
    // The alert holds this callback, which captures the panel, so it is wrapped by the panel's
    // subscriptions just like the flight's completion callback.
    group.ok = subscriptions().guard([this] { gotoExpedition(); });
    group.no = &GlobalFunction::functionNull;
    GlobalFunction::popAlert(
        "", Tools::formatLineX(global::text(90210), GlobalTextStyle::COLOR_W_B_Y_O, 21, 20, false, "left"),
        std::move(group), true);
}

void PanelActivityExpedition::gotoExpedition() {
    // A copy: the selection is emptied by the reply, the request keeps what was sent.
    Value sent = Value::newArray();
    const Value& chosen = GlobalData::s_tempExpeditionArr;
    for (std::size_t i = 0; chosen.isArray() && i < chosen.length(); ++i) sent.push(chosen[i]);
    // The two callbacks split the work: the first captures just the sent ids and calls a static
    // method, so storing the result needs no panel, while the second captures the panel and plays
    // the flight.
    net::SendServiceRPCFun::send_user_expedition(
        screen::guardedReply(
            *this, [sent](const Value& re) { return applyExpedition(re, sent); },
            [this](const Value& re, std::int32_t) {
                // The game stays untouchable from here until the reward pop-up has built.
                mFlightLock.take();
                // Every way on from here has to give the lock up: showExpedition does so when its
                // parts are missing, onFlightLanded hands it over, and onREMOVED_FROM_STAGE
                // releases it if the panel leaves during the flight.
                showExpedition(re["data"]);
            }),
        Value::newObject({{"aids", sent}}));
}

// Stores the outcome without touching any panel. The hero ids come from the list echoed in the
// reply's params when there is one, otherwise from the copy taken at sending, since the live
// selection is cleared here.
std::int32_t PanelActivityExpedition::applyExpedition(const Value& _re, const Value& _sent) {
    sound::SoundManager::getOnlyExample().playSound("E_8003", 0.3);
    const Value& data = _re["data"];
    const utils::ReplyFields params(_re["params"], "user.expedition");
    const Value* echo = params.list("aids", utils::ReplyFields::Optional);
    const Value& sent = echo ? *echo : _sent;
    GlobalFunction::clearExpeditionItems();

    const utils::ReplyFields fields(data, "user.expedition");
    // The reply carries a new total and not a gain, so the old amount is read before the records
    // are updated at the end of the method. From 100 to 130 gives 30, a drop to 90 gives 0, and a
    // stored amount that is not a number counts as 0.
    const double before = platform::ToNumber(GlobalData::s_userData()["attrs"]["dn_stone"]);
    std::int32_t gained = 0;
    if (const auto total = fields.number("dn_stone", utils::ReplyFields::Optional)) {
        const double d = *total - (std::isnan(before) ? 0 : before);
        gained = d > 0 ? static_cast<std::int32_t>(d) : 0;
    }
    // The pop-up reads the gain from this static field, as its own data holds just the heroes. It
    // is written on each reply, also with 0, so an earlier gain can't show up again.
    PanelActivityExpeditionAward::mDnStone = gained;
    // The server took the sent heroes whatever else the reply holds.
    global::ActivityRecords::expedition(sent, data);
    return gained;
}

// Sends each hero picture along an arc into the send button while it shrinks and fades. When the
// containers or the button are missing there is no landing to wait for, so the lock is released at
// once.
void PanelActivityExpedition::showExpedition(const Value& _data) {
    if (!mBoxShow || !mBox || !mBtn_expedition) {
        mFlightLock.release();
        return;
    }
    auto* juggler = global::gameJuggler();
    // A reply without a get_avatars object becomes an empty object, and the pop-up then opens
    // without cards.
    const Value gained = _data.isObject() && _data["get_avatars"].isObject() ? _data["get_avatars"] : Value::newObject();
    // The target is converted into mBoxShow's coordinates by subtracting its position. The
    // button's x and y are its centre because of its pivot.
    const double tx = std::trunc(mBtn_expedition->x() - mBoxShow->x() - 15);
    const double ty = std::trunc(mBtn_expedition->y() - mBoxShow->y());
    const double T = FLIGHT_TIME;
    bool completionSet = false;
    const int n = mBox->numChildren();
    for (int i = 0; i < n; ++i) {
        auto card = std::dynamic_pointer_cast<element::ItemActivityExpedition>(mBox->getChildAt(i));
        if (!card || !card->mAvatar) continue;
        auto picture = card->mAvatar;
        // Detached without being disposed, then dropped by the card, so that the picture now
        // belongs to mBoxShow alone and rebuilding the cards does not affect it.
        picture->removeFromParent(false);
        card->mAvatar.reset();
        picture->setX(card->x());
        picture->setY(card->y());
        mBoxShow->addChild(picture);
        const Value target(picture);
        if (juggler) juggler->removeTweens(target);
        auto rise = std::make_shared<Tween>(target, T / 2, Transitions::EASE_OUT);
        // The peak lies 150 above the midpoint between start and target. For a card at y 0 and ty
        // at -49, the picture rises to -49 / 2 - 150 = -174.5 and then falls to -49.
        rise->animate("y", (ty + card->y()) / 2 - 150);
        auto fall = std::make_shared<Tween>(target, T / 2, Transitions::EASE_IN);
        // The fall waits for the rise to end, because both drive y. The sideways tween runs evenly
        // over the whole time, and together they draw the arc.
        fall->setDelay(T / 2);
        fall->animate("y", ty);
        auto across = std::make_shared<Tween>(target, T, Transitions::LINEAR);
        across->animate("x", tx);
        auto shrink = std::make_shared<Tween>(target, T, Transitions::EASE_IN);
        shrink->scaleTo(0.3);
        shrink->fadeTo(0.2);
        // Just one picture carries the completion callback, so the landing runs once per flight
        // and not once per hero. All flights last the same time, so slot 0 can speak for the rest.
        if (i == 0) {
            shrink->setOnComplete(engine::utils::Callback(
                std::function<void()>(subscriptions().guard([this, gained] { onFlightLanded(gained); }))));
            completionSet = true;
        }
        if (juggler)
            for (const auto& t : {rise, fall, across, shrink}) juggler->add(t);
    }
    // Slot 0 holds the first hero sent; without its picture (or a juggler) the result shows at once.
    if (!completionSet || !juggler) onFlightLanded(gained);
}

void PanelActivityExpedition::onFlightLanded(const Value& _gained) {
    // The pictures are disposed with the strip: their tweens go first.
    if (auto* juggler = global::gameJuggler(); juggler && mBoxShow)
        for (int i = 0; i < mBoxShow->numChildren(); ++i) juggler->removeTweens(Value(mBoxShow->getChildAt(i)));
    // Disposes the landed pictures along with the old cards and redraws the strip from the
    // selection that the reply has emptied.
    setItemUIs();
    // The lock must be in the shared holder before the pop-up is requested, because setAwardUIs
    // releases it from there and has no access to this panel.
    PanelActivityExpeditionAward::handedLock() = std::move(mFlightLock);
    GlobalFunction::showPanel_Center("center_activity_expeditionaward", false, true, _gained, false);
    // No pop-up built (the router refused it): the game must not stay untouchable.
    PanelActivityExpeditionAward::handedLock().release();
}

// Leaving the panel also discards a selection that was not sent. The base class handler comes
// last, after the panel's own objects are gone.
void PanelActivityExpedition::onREMOVED_FROM_STAGE(Event* _event) {
    GlobalFunction::clearExpeditionItems();
    subscriptions().clear();
    mFlightLock.release();
    if (mBox) utils::EngineTools::removeChildrenClear(mBox.get(), true, true);
    screen::removeAndDispose(mBox, mBoxShow, mImg_bg, mImg_bg_clip, m9x9_bg, mBtn_expedition, mTxt_info, mImg_avatar,
                             mQuad);
    // The textures go after the images that draw them have been removed and disposed.
    GlobalFunction::delTextureByBD(SCENE);
    GlobalFunction::delTextureByBD(HALO);
    screen::PanelBase::onREMOVED_FROM_STAGE(_event);
}

// ---- The reward pop-up ----

shape::TouchLock& PanelActivityExpeditionAward::handedLock() {
    // Never destroyed: its release at the program's exit would reach a root already gone.
    static auto* lock = new shape::TouchLock();
    return *lock;
}

PanelActivityExpeditionAward::PanelActivityExpeditionAward(const Value& _data) : data(_data) {}
PanelActivityExpeditionAward::~PanelActivityExpeditionAward() = default;

void PanelActivityExpeditionAward::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);
    setAwardUIs(data);
    // The size is taken from the background, which exists once setAwardUIs has run. Parts that
    // stick out, such as the portrait above the top edge, are not counted.
    if (_bg) {
        _width = _bg->width();
        _height = _bg->height();
    }
}

// Gives the touch lock up before building anything, then lays everything out relative to the
// background. The background is created early for its measurements but added after the portrait,
// so it covers the portrait's lower part.
void PanelActivityExpeditionAward::setAwardUIs(const Value& _data) {
    handedLock().release();
    shape::TouchLock::settle();
    const double W = GlobalData::s_mStageWidth;
    const double C = centreHeight();
    mBox_award = std::make_shared<engine::display::Sprite>();
    addChild(mBox_award);

    auto portrait = map::EffectLayer::newAvatarImgById("A_1201_5", 0, 0);
    _bg = GlobalFunction::createScale9Image("UI_bg_vip_buy_0_0000", 585, 330, platform::geom::Rectangle(30, 25, 30, 15));
    _bg->setTouchable(false);
    _bg->setX(std::trunc((W - _bg->width()) * 0.5));
    _bg->setY(std::trunc((C - 121 - _bg->height()) * 0.5));
    const double bx = _bg->x(), by = _bg->y(), bw = _bg->width(), bh = _bg->height();
    if (portrait) {
        portrait->setTouchable(false);
        portrait->setX(bx + portrait->width() * 0.5);
        portrait->setY(by - 40);
        mBox_award->addChild(portrait);
    }
    mBox_award->addChild(_bg);

    auto title = GlobalFunction::createTextField(300, 40, global::GlobalLanguageStr::getStr(90450, ""), "", 30, 0xFFFFFF, false);
    // The field is narrowed to its text plus 20 before it is centred: text 180 wide gives a field
    // of 200 and, on a background 585 wide, an offset of 192.5.
    title->setWidth(title->textBounds().width + 20);
    title->setX(bx + (bw - title->width()) * 0.5);
    title->setY(by + 20);
    title->setTouchable(false);
    auto left = GlobalFunction::createImage("UI_bg_title_0_0000");
    auto right = GlobalFunction::createImage("UI_bg_title_0_0000");
    left->setX(bx + 25);
    // A negative scale mirrors the ornament around its own x, so it extends to the left from
    // there. That is why its x is the right-hand end, bx + bw - 25, without subtracting a width.
    right->setScaleX(-1);
    right->setX(bx + bw - 25);
    left->setY(title->y());
    right->setY(title->y());
    left->setTouchable(false);
    right->setTouchable(false);
    mBox_award->addChild(title);
    mBox_award->addChild(left);
    mBox_award->addChild(right);

    mBtn_close = GlobalFunction::createButtonEngine(
        "UI_btn_normalFun_0000", Value::newObject({{"t", global::text(20173)}, {"fs", 25}, {"fc", 0x111111}}));
    mBtn_close->setX(bx + (bw - mBtn_close->width()) * 0.5);
    mBtn_close->setY(by + bh - mBtn_close->height() - 25);
    mBtn_close->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityExpeditionAward::onTRIGGERED_awardClose));
    mBox_award->addChild(mBtn_close);

    mBox_result = std::make_shared<engine::display::Sprite>();
    mBox_award->addChild(mBox_result);
    int n = 0;
    if (_data.isObject())
        for (const auto& [key, record] : _data.object()->members()) {
            auto card = std::make_shared<element::ItemActivityExpedition>();
            // The card is built from the member's key, which is the hero id, with status 1; the
            // value stored under that key is not used.
            card->setData(Value::newObject({{"id", key.str()}, {"status", 1}}));
            card->setX(std::trunc(n * CARD_STEP));
            mBox_result->addChild(card);
            ++n;
        }
    if (mDnStone > 0) {
        auto line = std::make_shared<element::ZAV_MutilTextFieldIcon>(
            global::GlobalLanguageStr::getStr(90449, ""), std::to_string(static_cast<long long>(mDnStone)),
            "UI_dn_icon_stone_0000", 0x171717, 0x171717, 20);
        mStoneLine = line;
    }
    // The 15 takes the gap after the last card out of the centring. With three cards at a step of
    // 120, the offset would be (585 - 360 + 15) / 2 = 120.
    mBox_result->setX(bx + std::trunc((bw - n * CARD_STEP + 15) * 0.5));
    mBox_result->setY(by + 80);
    if (auto* line = dynamic_cast<element::ZAV_MutilTextFieldIcon*>(mStoneLine.get())) {
        // Without cards the row counts as height 0, so the stone line moves up to 80 + 30 = 110
        // below the background's top.
        const double rowH = n > 0 ? mBox_result->height() : 0;
        line->setX(bx + (bw - line->textFieldWidth()) * 0.5);
        line->setY(mBox_result->y() + rowH + 30);
        mStoneBand = GlobalFunction::createImage("UI_wordbg_yellow_0_0000");
        mStoneBand->setWidth(350);
        mStoneBand->setX(bx + (bw - 350) * 0.5);
        mStoneBand->setY(line->y());
        mStoneBand->setTouchable(false);
        // The band is added before the line so that the text is drawn on top of it.
        mBox_award->addChild(mStoneBand);
        mBox_award->addChild(mStoneLine);
    }
}

// Empties the inner row before the container that holds it. The stone line, its band and the
// background are children of mBox_award and are disposed with it, so their members are merely let
// go at the end.
void PanelActivityExpeditionAward::delAwardUIs() {
    if (mBox_result) utils::EngineTools::removeChildrenClear(mBox_result.get(), true, true);
    if (mBox_award) utils::EngineTools::removeChildrenClear(mBox_award.get(), true, true);
    screen::removeAndDispose(mBtn_close, mBox_result, mBox_award);
    screen::forget(mStoneLine, mStoneBand, _bg);
}

void PanelActivityExpeditionAward::onREMOVED_FROM_STAGE(Event* _event) {
    delAwardUIs();
    // The field is static and outlives the pop-up; clearing it keeps a later pop-up that had no
    // new reply from showing this gain.
    mDnStone = 0;
    screen::PanelBase::onREMOVED_FROM_STAGE(_event);
}

void PanelActivityExpeditionAward::onTRIGGERED_awardClose(Event*) {
    screen::PanelPopHost::close(-1, nullptr);
}

}  // namespace com::pelvan::game::ui::panel
