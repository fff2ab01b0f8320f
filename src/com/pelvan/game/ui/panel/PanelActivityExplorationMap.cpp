/*
 * Builds the exploration map as one tall sprite inside a scroller: background pages stacked
 * downwards, then battle and gift nodes, a guide hand and, while stages lie ahead, a fog.
 * ExplorationRules decides what a node looks like, what a press means and how far the view may
 * scroll; this code draws and sends. Pictures, signs and buttons lie in parallel arrays where
 * index n - 1 belongs to node n, and the gift reply changes its node in place through them. A
 * successful refresh does not redraw the map but closes it.
 */
#include "com/pelvan/game/ui/panel/PanelActivityExplorationMap.h"

#include <cmath>

#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/manager/ConfigManager.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/ExplorationRules.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/controls/ScrollContainer.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/VerticalLayout.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;
using R = ExplorationRules;

namespace {

const std::vector<std::uint32_t> kDialogColours{0xFFFFFF, 0xFFCC66, 0xFFCC66, 0xFFCC66};

std::string dialogText(const std::string& text) {
    return utils::Tools::formatLineX(text, kDialogColours, 21, 20, false, "left");
}

// The alert outlives this call and runs ok when the player answers, so callers pass a function
// guarded by the panel's subscriptions.
void confirm(int title, const std::string& text, std::function<void()> ok) {
    AlertButtonGroup group;
    group.ok = std::move(ok);
    group.no = [] { GlobalFunction::functionNull(); };
    GlobalFunction::popAlert(global::text(title), dialogText(text), group, true);
}

void banner(int text) { stage::OverlayHooks::words(global::text(text), 2, 0.5, 0); }

// The position entry of a place; an entry the document lacks reads as an empty object.
Value placeEntry(int place) {
    const Value entry = manager::ConfigManager::getInstance().getUIPos("explor_" + std::to_string(place));
    if (entry.isObject()) return entry;
    platform::utils::trace("exploration map: no position entry explor_" + std::to_string(place));
    // Reads through num() then give their defaults: the node stays on the map at x 0, with scale 1
    // for a battle and a 100 by 100 button, instead of stopping the build.
    return Value::newObject();
}

// Null is tested before the conversion because it would convert to 0, a finite number, and a
// missing width would become 0 instead of the default 100. Text that is no number converts to NaN
// and gives the default too.
double num(const Value& entry, const char* key, double otherwise) {
    const Value& v = entry[key];
    if (v.isNullish()) return otherwise;
    const double n = platform::ToNumber(v);
    return std::isfinite(n) ? n : otherwise;
}

// For calls the juggler makes later: the function is tied to the owner's subscriptions instead of
// being handed over bare.
engine::utils::Callback callback(lattice::core::LatticeControl& owner, std::function<void()> f) {
    return engine::utils::Callback(std::function<void()>(owner.subscriptions().guard(std::move(f))));
}

}  // namespace

PanelActivityExplorationMap::PanelActivityExplorationMap() : _sp(std::make_shared<engine::display::Sprite>()) {}
PanelActivityExplorationMap::~PanelActivityExplorationMap() = default;

void PanelActivityExplorationMap::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);
    // Has to precede setUI, which takes the scroller's size and place from this background.
    setPopPanelBg(global::text(90554), GlobalData::s_center_height + 100, 640, true);
    setUI();
}

double PanelActivityExplorationMap::viewHeight() const { return mScrollMap ? mScrollMap->height() : 0; }

// Nodes count from 1, so node 1 is mPart_arr[0]. The due node can lie past the last one once all
// is done, and that gives no centre. The point returned is the picture's pivot, which for a gift
// is 0.6 of its width.
std::optional<std::pair<double, double>> PanelActivityExplorationMap::nodeCentre(int n) const {
    if (n < 1 || n > static_cast<int>(mPart_arr.size()) || !mPart_arr[n - 1]) return std::nullopt;
    return std::make_pair(mPart_arr[n - 1]->x(), mPart_arr[n - 1]->y());
}

// Later children cover earlier ones, so the order of adding is the order of layers: pages, nodes,
// guide, fog. The arrays are emptied first because positions in them stand for node numbers.
void PanelActivityExplorationMap::setUI() {
    mMap_arr.clear();
    mBtn_arr.clear();
    mPart_arr.clear();
    mSign_arr.clear();
    _sp = std::make_shared<engine::display::Sprite>();
    _cfgNum = R::mapMax();
    _count = R::nodeCount(_cfgNum);
    _mapNum = R::pageCount(_cfgNum);
    const int S = R::stage();
    const int F = R::stageFinish();
    const Value& cfg = R::config();

    for (int j = 0; j < _mapNum; ++j) {
        mBg = GlobalFunction::createImage("UI_map_exploration", true);
        mBg->setTouchable(false);
        pageHeight = mBg->height();
        // Pages of the same picture stand one under the other: with a height of 800, three pages
        // start at 0, 800 and 1600. After the loop mBg is the last page, and its width sizes the
        // scroller.
        mBg->setY(j * pageHeight);
        _sp->addChild(mBg);
        mMap_arr.push_back(mBg);
    }

    // Nodes alternate between battle and gift, two to a stage: stage 1 has nodes 1 and 2, stage 2
    // has 3 and 4. showGiftOpened counts on this order.
    for (int n = 1; n <= _count; ++n) {
        const R::Node at = R::node(n);
        const R::Look look = R::look(n, S, F);
        const Value entry = placeEntry(at.place);
        std::shared_ptr<engine::display::Image> picture;
        if (at.kind == R::Kind::Battle) {
            const std::string ui = entry["ui"].isString() ? entry["ui"].asString() : std::string("UI_exploration_building_1_");
            picture = GlobalFunction::createImage(ui, true);
            GlobalFunction::setPivot(*picture, 0.5, 0.5);
            picture->setScaleX(num(entry, "scale", 1));
        } else {
            picture = GlobalFunction::createImage(R::giftPicture(look.opened, R::boxKind(cfg, at.stage)));
            // showGiftOpened gives the opened box the same pivot and position; if the two
            // differed, the box would jump when it opens.
            picture->setPivotX(picture->width() * 0.6);
            picture->setPivotY(picture->height() * 0.5);
        }
        // The tint for a node that look() marks as tinted; showGiftOpened sets 0xFFFFFF on the
        // next battle to lift it.
        if (look.tinted) picture->setColor(0x666666);
        picture->setX(num(entry, "posX", 0));
        picture->setY(R::centreY(n, _mapNum, pageHeight, num(entry, "posY", 0)));
        picture->setTouchable(false);
        mPart_arr.push_back(picture);
        // Added before the picture so that it lies beneath it, and placed from the picture's final
        // position: for x 200 and width 80, the shadow's x is 200 - 40 + 15 = 175.
        if (at.kind == R::Kind::Gift) {
            auto shadow = GlobalFunction::createImage("UI_gift_shadow_0000");
            shadow->setTouchable(false);
            shadow->setX(picture->x() - picture->width() * 0.5 + 15);
            shadow->setY(picture->y() - 2);
            _sp->addChild(shadow);
        }
        _sp->addChild(picture);
        std::shared_ptr<engine::display::Sprite> sign;
        if (look.marker) {
            sign = makeSign(at.kind == R::Kind::Gift);
            sign->setX(picture->x());
            sign->setY(at.kind == R::Kind::Battle ? picture->y() + 30 : picture->y());
            _sp->addChild(sign);
        }
        // Pushed even when there is no sign, because a skipped entry would shift the later signs
        // away from their node numbers.
        mSign_arr.push_back(sign);
        auto button = std::make_shared<element::ZAV_Button>("", "UI_btn_mainFun0000", false, false);
        // The name carries kind and number, and pressNode gets nothing else to tell the nodes
        // apart. The picture beneath takes no touches; the button does.
        button->setName((at.kind == R::Kind::Battle ? BATTLE_NAME : GIFT_NAME) + std::to_string(n));
        GlobalFunction::setPivot(*button, 0.5, 0.5);
        button->setWidth(num(entry, "width", 100));
        button->setHeight(num(entry, "height", 100));
        button->setX(picture->x());
        button->setY(picture->y());
        button->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityExplorationMap::onTRIGGERED_btn));
        mBtn_arr.push_back(button);
        _sp->addChild(button);
    }

    mGuideSpr = createGuideSpr();
    _sp->addChild(mGuideSpr);
    // Needs _count and the filled mPart_arr, so it cannot run before the node loop.
    updateGuidePos();

    mScrollMap = std::make_shared<lattice::controls::ScrollContainer>();
    mScrollMap->setLayout(std::make_shared<lattice::layout::VerticalLayout>());
    mScrollMap->setWidth(mBg ? mBg->width() : 563);
    mScrollMap->setHeight(mImg9_baseBg ? mImg9_baseBg->height() - 200 : 600);
    mScrollMap->setPageThrowDuration(0);
    mScrollMap->setHasElasticEdges(false);
    if (mImg9_baseBg) mScrollMap->setX(mImg9_baseBg->x() + (mImg9_baseBg->width() - mScrollMap->width()) * 0.5);
    mScrollMap->setY(85);
    mScrollMap->addChild(_sp);
    addChild(mScrollMap);
    // The lower end of the map: three pages of 800 in a view of 760 give 2400 - 760 = 1640. It is
    // only a first position, which updateMapPos replaces at the end of the build.
    mScrollMap->setVerticalScrollPosition(_mapNum * pageHeight - mScrollMap->height());
    mScrollMap->addEventListener(Event::SCROLL, listen(this, &PanelActivityExplorationMap::scrollFun));

    mFresh_spr = std::make_shared<engine::display::Sprite>();
    addChild(mFresh_spr);
    const Value& start = GlobalData::s_exploration_data;
    // Refreshes left; none when the start data holds no count.
    freshNum = start.isObject() ? start["refresh_count"].toInt32() : 0;
    // freshNum is a copy from the build of the map; it needs no later update because a successful
    // refresh closes the map.
    mFresh_txt = GlobalFunction::createTextField(300, 40, global::text(90560, freshNum), "", 20, 0xFFFFFF, false);
    mFresh_spr->addChild(mFresh_txt);
    mFresh_btn = std::make_shared<element::ZAV_Scale9Button>(global::text(90648), 150, 70);
    mFresh_btn->setX(mFresh_txt->x() + mFresh_txt->width() + 25);
    mFresh_btn->setName(FRESH_BTN_NAME);
    mFresh_btn->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityExplorationMap::onTRIGGERED));
    mFresh_spr->addChild(mFresh_btn);
    // The label is centred on the button's height, so the button has to exist first.
    mFresh_txt->setY(mFresh_btn->y() + (mFresh_btn->height() - mFresh_txt->height()) * 0.5);
    if (mImg9_baseBg) {
        mFresh_spr->setX((mImg9_baseBg->width() - mFresh_spr->width()) * 0.5 + 30);
        mFresh_spr->setY(mImg9_baseBg->height() - mFresh_spr->height() - 35);
    }

    // Added last, so it covers nodes and guide, and it takes no touches. Its y is not set here but
    // by updateMapPos.
    if (R::hasFog(S, _count)) {
        mWarFog = GlobalFunction::createImage("pic_war_fog", true);
        mWarFog->setTouchable(false);
        _sp->addChild(mWarFog);
    }
    // Comes last because it needs the node centres, the scroller's height and the fog.
    updateMapPos();
}

// The text field takes its size from the yellow band, so the band gets its width first; the pivot
// is set once both children are in, so that it is the middle of the whole sign.
std::shared_ptr<engine::display::Sprite> PanelActivityExplorationMap::makeSign(bool isgift) {
    auto sign = std::make_shared<engine::display::Sprite>();
    auto img = GlobalFunction::createImage("UI_wordbg_yellow_0_0000");
    img->setWidth(128);
    sign->addChild(img);
    auto info = GlobalFunction::createTextField(static_cast<int>(img->width()), static_cast<int>(img->height()),
                                                global::text(isgift ? 20377 : 90594), "", 20, 0x000000, false);
    info->setHAlign("center");
    info->setVAlign("center");
    sign->addChild(info);
    GlobalFunction::setPivot(*sign, 0.5, 0.5);
    sign->setTouchable(false);
    return sign;
}

std::shared_ptr<engine::display::Sprite> PanelActivityExplorationMap::createGuideSpr() {
    auto guide = std::make_shared<engine::display::Sprite>();
    guide->setTouchable(false);
    m_clickImg = map::EffectLayer::newImg("guideClick", 0, 0);
    m_clickImg->setAlpha(0.6);
    m_clickImg->setScaleX(1.1);
    m_clickImg->setScaleY(1.1);
    guide->addChild(m_clickImg);
    m_arrowheadImg = map::EffectLayer::newImg("guideMouse", 0, 0);
    m_arrowheadImg->setPivotX(m_arrowheadImg->width());
    m_arrowheadImg->setPivotY(m_arrowheadImg->height() * 0.5);
    m_arrowheadImg->setRotation(-2);
    m_arrowheadImg->setScaleX(0.7);
    m_arrowheadImg->setScaleY(0.7);
    guide->addChild(m_arrowheadImg);
    // Both tweens swing there and back, and are kept in members because onREMOVED_FROM_STAGE must
    // take them off the juggler. Without a juggler the guide is still built but stands still.
    if (auto* juggler = global::gameJuggler()) {
        _tween = std::make_shared<engine::animation::Tween>(Value(std::static_pointer_cast<platform::Object>(m_clickImg)), 0.5,
                                                            engine::animation::Transitions::EASE_IN_OUT);
        _tween->scaleTo(1.3);
        _tween->setReverse(true);
        _tween->setRepeatCount(0);
        juggler->add(_tween);
        _tween1 = std::make_shared<engine::animation::Tween>(
            Value(std::static_pointer_cast<platform::Object>(m_arrowheadImg)), 0.5, engine::animation::Transitions::EASE_IN_OUT);
        // Relative to where the hand is now, so the swing goes 20 to the right and 35 down from
        // its start.
        _tween1->moveTo(m_arrowheadImg->x() + 20, m_arrowheadImg->y() + 35);
        _tween1->setReverse(true);
        _tween1->setRepeatCount(0);
        juggler->add(_tween1);
    }
    return guide;
}

void PanelActivityExplorationMap::updateGuidePos() {
    const int T = R::dueNode(R::stage(), R::stageFinish());
    // A due node past the last means nothing is left to do, for example 31 on a map of 30 nodes.
    // The guide's pictures go for good, and their pointers are dropped so that the removal handler
    // does not dispose of them again.
    if (T > _count) {
        if (mGuideSpr) {
            utils::EngineTools::removeChildrenClear(mGuideSpr.get(), true, true);
            m_clickImg = nullptr;
            m_arrowheadImg = nullptr;
        }
        mGuideSpr = nullptr;
        return;
    }
    if (!mGuideSpr) return;
    // Without a centre for the due node the guide keeps its old place.
    if (const auto centre = nodeCentre(T)) {
        mGuideSpr->setX(centre->first);
        mGuideSpr->setY(centre->second);
    }
}

// Fits guide, fog and scroll position to the stage as it is now. When no node is due, 0 is passed
// as the centre.
void PanelActivityExplorationMap::updateMapPos() {
    const int T = R::dueNode(R::stage(), R::stageFinish());
    const auto centre = nodeCentre(T);
    const R::Scroll to = R::scrollTo(T, _count, _mapNum, pageHeight, viewHeight(), centre ? centre->second : 0);
    updateGuidePos();
    // The fog moves before the scroll position is set: that setting can call scrollFun, which
    // limits the view by the fog's y and would otherwise use the old one.
    if (mWarFog && to.fogY) mWarFog->setY(*to.fogY);
    if (mScrollMap) mScrollMap->setVerticalScrollPosition(to.position);
}

// Holds the view within the range that the fog's current y and the map's lower end allow; without
// a fog only the lower end is passed as a limit.
void PanelActivityExplorationMap::scrollFun(Event*) {
    if (!mScrollMap) return;
    const double bottom = _mapNum * pageHeight - viewHeight();
    const double now = mScrollMap->verticalScrollPosition();
    const double kept = R::clampScroll(now, mWarFog ? std::optional<double>(mWarFog->y()) : std::nullopt, bottom);
    // Written only when the value changes, since setting the position from inside the scroll
    // listener could otherwise call the listener again without end.
    if (kept != now) mScrollMap->setVerticalScrollPosition(kept);
}

// ---- Actions ----

void PanelActivityExplorationMap::onTRIGGERED(Event* _event) {
    auto* target = _event ? dynamic_cast<element::ZAV_Scale9Button*>(_event->target()) : nullptr;
    if (!target || target->name() != FRESH_BTN_NAME) return;
    pressRefresh();
}

// Gathers the counts, the price and the coins, lets refreshPath choose the case and then only asks
// or informs; the request itself goes out from freeFresh after an "ok".
void PanelActivityExplorationMap::pressRefresh() {
    const Value& times = GlobalData::s_userData()["records"]["exploration_times"];
    const Value& cfg = R::config();
    // Whole numbers as the record and the table hold them: a missing or non-numeric count or
    // price is 0 (no refresh bought yet, none free, no price).
    const int price = cfg["refresh_price"].toInt32();
    // Coins are read as a double, not cut to 32 bits like the counts; a value that is not finite
    // counts as no coins.
    const double coin = platform::ToNumber(GlobalData::s_userData()["coin"]);
    const auto path = R::refreshPath(freshNum, R::stage(), R::stageFinish(), times["refresh_buy"].toInt32(),
                                     cfg["refresh_num"].toInt32(), std::isfinite(coin) ? coin : 0, price);
    auto fresh = subscriptions().guard([this] { freeFresh(); });
    switch (path) {
        case R::RefreshPath::NoneLeft: banner(90561); break;
        // This case asks twice: the "ok" here leads to gotofreefresh, which asks again with the
        // price.
        case R::RefreshPath::FirstStage:
            confirm(90589, global::text(90669), subscriptions().guard([this] { gotofreefresh(); }));
            break;
        case R::RefreshPath::Free: confirm(90589, global::text(90616), fresh); break;
        case R::RefreshPath::Paid: confirm(90619, global::text(90618, price), fresh); break;
        case R::RefreshPath::TooFewCoins: GlobalFunction::popErrorCoin(price, {}, ""); break;
    }
}

// The second question waits 0.1 s so that it opens after the first alert's "ok" has returned, not
// from within it. The price is copied when the first is answered. Without a juggler the second
// question never comes and nothing is refreshed.
void PanelActivityExplorationMap::gotofreefresh() {
    const int price = R::config()["refresh_price"].toInt32();
    auto* juggler = global::gameJuggler();
    if (!juggler) return;
    juggler->delayCall(callback(*this,
                                [this, price] {
                                    confirm(90619, global::text(90618, price), subscriptions().guard([this] { freeFresh(); }));
                                }),
                       0.1);
}

// Free and paid refreshes send the same request, with no price in it. The reply's first function
// writes the record and tells the entry page, the second deals with the map.
void PanelActivityExplorationMap::freeFresh() {
    net::SendServiceRPCFun::send_user_exploration_refresh(screen::guardedReply(
        *this,
        [](const Value& re) {
            const Value& data = re[net::SendAndSelect::DATA];
            if (!data.toBoolean()) return;
            ExplorationRecord::applyRefresh(data);
            // The entry page shows the new counts whether or not the map is still open.
            GlobalData::s_mEventDispatcher->dispatchEventWith(
                events::MainEvent::UPDATE_EXPLORATION_FRESH_COUNT, false,
                Value::newObject({{"refresh_count", data["refresh_count"]},
                                  {"stage", data["stage"]},
                                  {"current_stage_finish", data["current_stage_finish"]}}));
        },
        [this](const Value& re) { _refun(re); }));
}

void PanelActivityExplorationMap::_refun(const Value& _re) {
    // Tests the data again because this step also runs after a reply that changed nothing; the map
    // then stays open.
    if (!_re[net::SendAndSelect::DATA].toBoolean()) return;
    // Every pop-up closes, the map with them.
    screen::PanelPopHost::close(-1);
}

void PanelActivityExplorationMap::onTRIGGERED_btn(Event* _event) {
    auto* target = _event ? dynamic_cast<element::ZAV_Button*>(_event->target()) : nullptr;
    if (!target) return;
    pressNode(target->name());
}

void PanelActivityExplorationMap::pressNode(const std::string& name) {
    // Decided with the stage at the time of the press, not that of the build, so the buttons need
    // no change when a gift moves the stage on.
    const R::Action action = R::nodeAction(name, R::stage(), R::stageFinish());
    switch (action.what) {
        case R::Action::Nothing: break;
        case R::Action::Banner: banner(action.text); break;
        case R::Action::Opponent:
            // Asking for the opponent writes nothing to the record, so the record function is
            // empty and reback does all the work.
            net::SendServiceRPCFun::send_user_exploration_opponent(
                screen::guardedReply(*this, [](const Value&) {}, [this](const Value& re) { reback(re); }),
                Value::newObject({{"stage", action.stage}}));
            break;
        case R::Action::Gift:
            // The record function answers whether it wrote anything, and only then does reback
            // run: a reply without data plays no sound, shows no reward and opens no box.
            net::SendServiceRPCFun::send_user_exploration_get_reward(screen::guardedReply(
                *this,
                [](const Value& re) {
                    const Value& data = re[net::SendAndSelect::DATA];
                    if (!data.toBoolean()) return false;
                    // Must precede the event and reback, because the guide's next place is worked
                    // out from the stage this writes.
                    ExplorationRecord::applyGift(data);
                    GlobalData::s_mEventDispatcher->dispatchEventWith(events::MainEvent::UPDATE_EXPLORATION_FRESH_STAGE,
                                                                      false, Value::newObject({{"stage", data["stage"]}}));
                    return true;
                },
                [this](const Value& re, bool applied) {
                    if (applied) reback(re);
                }));
            break;
    }
}

// Serves both node requests and tells them apart by the reply's "method"; any name other than the
// opponent one, or none, is handled as a gift.
void PanelActivityExplorationMap::reback(const Value& _re) {
    const Value& data = _re[net::SendAndSelect::DATA];
    if (!data.toBoolean()) return;
    const std::string method = _re["method"].isString() ? _re["method"].asString() : std::string();
    if (method == "user.exploration_opponent") {
        GlobalFunction::showPanel_Center("exploration_myteam", false, true, data);
        return;
    }
    // The gift: the record is written already (the reply's record part).
    if (mWarFog) {
        // The fog rises by 150 over 0.7 s, for example from y 400 to 250. scrollFun reads its y at
        // each scroll, so the limit on the view moves along with it.
        if (auto* juggler = global::gameJuggler()) {
            auto tween = std::make_shared<engine::animation::Tween>(Value(std::static_pointer_cast<platform::Object>(mWarFog)),
                                                                    0.7, engine::animation::Transitions::EASE_OUT);
            tween->moveTo(mWarFog->x(), mWarFog->y() - 150);
            juggler->add(tween);
        }
    }
    sound::SoundManager::getOnlyExample().playSound("sound03", -1);
    const Value& gifts = data["gifts"];
    if (!gifts.isNullish())
        GlobalFunction::showReward2(Value::newObject({{"info", global::text(90131)}}), utils::Tools::changeArrayToObject(gifts));
    const double stage = platform::ToNumber(data["stage"]);
    // A stage that is no finite number becomes 0, which opens no box but still lets the guide
    // move; a fraction is cut, so 3.7 counts as 3.
    showGiftOpened(std::isfinite(stage) ? static_cast<int>(std::trunc(stage)) : 0);
}

void PanelActivityExplorationMap::showGiftOpened(int s) {
    // The gift of stage s - 1 opens; a stage that names no gift of this map (below 2 or beyond
    // M + 1) opens nothing, and the guide still moves on.
    const int index = 2 * (s - 1) - 1;
    // The test for s below 2 keeps negative indexes out: s = 1 gives 2 * 0 - 1 = -1, which as a
    // size_t would lie far beyond the array.
    if (s < 2 || index >= static_cast<int>(mPart_arr.size())) {
        platform::utils::trace("exploration map: the gift reply's stage " + std::to_string(s) + " names no gift node");
        updateGuidePos();
        return;
    }
    const std::string ui = R::giftPicture(true, R::boxKind(R::config(), s - 1));
    auto picture = GlobalFunction::createImage(ui);
    picture->setPivotX(picture->width() * 0.6);
    picture->setPivotY(picture->height() * 0.5);
    picture->setTouchable(false);
    // A reference into the array, so the assignment below replaces the node's entry in place and
    // the numbering stays intact.
    auto& old = mPart_arr[static_cast<std::size_t>(index)];
    if (old) {
        picture->setX(old->x());
        picture->setY(old->y());
        // Takes the old picture's layer, so it stays under what was added after it, the node's
        // button included. The index has to be read while the old picture is still a child, hence
        // its removal comes after.
        _sp->addChildAt(picture, _sp->getChildIndex(old.get()));
        old->removeFromParent(true);
    }
    old = picture;
    // After the array entry is replaced, so nodeCentre reads the new picture and not the one just
    // removed.
    updateGuidePos();
    // This sign is added on top of the node's button, but makeSign turns its touches off, so
    // presses still reach the button.
    auto sign = makeSign(true);
    sign->setX(picture->x());
    sign->setY(picture->y());
    _sp->addChild(sign);
    if (static_cast<std::size_t>(index) < mSign_arr.size()) mSign_arr[static_cast<std::size_t>(index)] = sign;
    // The battle after the opened gift. For s = 3 the gift is index 2 * 2 - 1 = 3 (node 4) and the
    // battle index 4 (node 5), which loses its tint. After the last gift the index lies past the
    // end and nothing is lit.
    const auto next = static_cast<std::size_t>(2 * (s - 1));
    if (next < mPart_arr.size() && mPart_arr[next]) mPart_arr[next]->setColor(0xFFFFFF);
}

void PanelActivityExplorationMap::onREMOVED_FROM_STAGE(Event* _event) {
    close_PageNext();
    // The tweens come off first because they move pictures that are disposed of below.
    if (auto* juggler = global::gameJuggler()) {
        if (_tween) juggler->remove(_tween.get());
        if (_tween1) juggler->remove(_tween1.get());
    }
    if (mFresh_spr) utils::EngineTools::removeChildrenClear(mFresh_spr.get(), true, true);
    // The label and the button went with the children of mFresh_spr just before, so their pointers
    // are only dropped and not disposed of again.
    screen::forget(mFresh_txt, mFresh_btn);
    screen::removeAndDispose(mFresh_spr, m_clickImg, m_arrowheadImg, mScrollMap);
    // Pages, nodes, signs, guide and fog are all children of _sp inside the scroller, so once that
    // is disposed of, only the references held here remain to be let go.
    mBg = nullptr;
    _tween = nullptr;
    _tween1 = nullptr;
    mGuideSpr = nullptr;
    mWarFog = nullptr;
    mMap_arr.clear();
    mBtn_arr.clear();
    mPart_arr.clear();
    mSign_arr.clear();
    screen::PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
