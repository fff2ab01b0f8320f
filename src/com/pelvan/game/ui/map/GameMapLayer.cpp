/*
 * Builds the battle scene and moves it with the battle clock. A single instance serves as
 * GameMap's view: its stage holds a stack of background, shadow and figures for each lane, with
 * the separators, effects, heads-up display and floating texts drawn above them. Enter-frame
 * events on the stage advance GameMap's clock, which runs the tweens queued here. show creates the
 * lane list, closeLine re-lays it as lanes are won, and clear drops it, so lane calls made outside
 * that span find no lane and do nothing. Much of the rest passes the view's calls on to the layer
 * that draws them.
 */
#include "com/pelvan/game/ui/map/GameMapLayer.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleHost.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/WidgetHooks.h"
#include "com/pelvan/game/ui/map/AvatarLayer.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/map/BgLayer.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/InfoLayer.h"
#include "com/pelvan/game/ui/map/LineLayer.h"
#include "com/pelvan/game/ui/map/ShadowLayer.h"
#include "com/pelvan/game/ui/map/DoorLayer.h"
#include "com/pelvan/game/ui/map/UiLayer.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "com/pelvan/display/ExVerticalCenteredPopUpContentManager.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"

namespace com::pelvan::game::ui::map {

using engine::animation::Tween;
using engine::display::Sprite;
using engine::events::listen;
using global::GlobalData;
using module::map::GameMap;
using module::map::Position;

namespace {

// Sole owner of the scene. The pointer is empty until getOnlyExample fills it and again after
// resetForTests, so raw pointers handed out earlier die with that reset.
std::unique_ptr<GameMapLayer>& onlyExample() {
    static std::unique_ptr<GameMapLayer> scene;
    return scene;
}

// floor(v + 0.5) as an int (0 for NaN and the infinities).
std::int32_t R(double v) { return platform::ToInt32(std::floor(v + 0.5)); }

// The result of lane i in the running battle; 0 while it fights or without a battle.
std::int32_t winnerOf(std::size_t i) {
    const GameMap* map = GameMap::currentMap;
    return map && i < map->winnerList.size() ? map->winnerList[i] : 0;
}

// The 1.6 s wait plus 0.4 s of motion ends at 2.0 s, the same delay after which closeLine takes a
// won lane off the stage. Change one of these times and the neighbours no longer finish widening
// as the closed lane disappears.
std::shared_ptr<Tween> laneTween(platform::Value target) {
    auto tween = std::make_shared<Tween>(std::move(target), 0.4, "easeInOut");
    tween->setDelay(1.6);
    return tween;
}

}  // namespace

// ---- Statics ----------------------------------------------------------------------------------------

bool GameMapLayer::isFast_() noexcept { return fpsLv >= static_cast<std::int32_t>(FPS_LIST.size()) - 2; }

// Levels are indices into FPS_LIST, so the top one is size - 1, while isFast_ also accepts the
// level below it. With four entries, isFast_ holds from level 2 and isFastest_ from level 3.
bool GameMapLayer::isFastest_() noexcept { return fpsLv == static_cast<std::int32_t>(FPS_LIST.size()) - 1; }

void GameMapLayer::setAuto(bool _isAuto) {
    // Setting the state it already has ends here, so repeated calls neither pop the words again
    // nor send a second "autoOff".
    if (_isAuto == isAuto_) return;
    // Stored before the event goes out, so a listener that reads the flag sees the new state.
    isAuto_ = _isAuto;
    std::string words;
    if (_isAuto) {
        words = global::GlobalLanguageStr::getLanguageStr(32003);
    } else {
        words = global::GlobalLanguageStr::getLanguageStr(32004);
        // Switching off is announced on the bus, switching on is not. The dispatcher may be null,
        // and then the words still appear.
        if (const auto& bus = GlobalData::s_mEventDispatcher) bus->dispatchEventWith("autoOff");
    }
    GameMap::host().popWords(words, 1.0, 0.3, 0);
}

GameMapLayer* GameMapLayer::getOnlyExample() {
    auto& scene = onlyExample();
    // The constructor runs init before the pointer is stored. Code reached from init must not call
    // getOnlyExample, because it would still find the slot empty and start building another scene.
    if (!scene) scene.reset(new GameMapLayer());
    return scene.get();
}

// Looks without building: null when no scene exists yet. Use it where asking should not bring the
// whole layer tree to life.
GameMapLayer* GameMapLayer::madeExample() { return onlyExample().get(); }

void GameMapLayer::install() {
    // Builds the scene if needed, since the view has to be a live object before battle code calls
    // through it.
    GameMap::setView(getOnlyExample());
    holdUnderDialogs();
    auto& widgets = element::WidgetHooks::get();
    // This hook and the two below are filled only when empty, so one set earlier is kept and a
    // second install changes nothing about them. The lambdas capture no scene, so they hold no
    // pointer that a reset could leave dangling.
    if (!widgets.isBattleFastest) widgets.isBattleFastest = [] { return isFastest_(); };
    auto& root = GameHooks::get();
    if (!root.setAuto) root.setAuto = [](bool on) { setAuto(on); };
    if (!figureOf) figureOf = [](const Avatar& _avatar) -> DisplayObjectPtr { return _avatar.fightRes(); };
    // The music's fades run on the battle clock.
    sound::SoundManager::setSceneJugglerSource([] { return getOnlyExample()->juggler(); });
}

void GameMapLayer::refreshHp(const Avatar& _avatar, std::int32_t _hp, bool _isInit) {
    _avatar.refreshHp(_hp, _isInit);
}

void GameMapLayer::hideActionNum(const Avatar& _avatar) { _avatar.hideActionNum(); }

// Lets the pop-up manager switch isPlay, which onEnterFrame hands to the clock on the next frame.
void GameMapLayer::holdUnderDialogs() {
    com::pelvan::display::ExVerticalCenteredPopUpContentManager::s_battlePlay = [](bool play) { isPlay = play; };
}

void GameMapLayer::resetForTests() {
    auto& scene = onlyExample();
    // The view is withdrawn before the scene is destroyed, or GameMap would keep a pointer to a
    // deleted object. The comparison leaves a view set by someone else in place.
    if (scene && &GameMap::view() == scene.get()) GameMap::setView(nullptr);
    scene.reset();
    // Callbacks queued by closeLine capture the scene as a raw pointer, so the clock must be
    // emptied before it advances again.
    GameMap::clock().purge();
    fpsLv = 1;
    canFpsLv = 1;
    isAuto_ = false;
    isPlay = true;
    isReady = false;
    // Until install sets it again, addAvatar adds nothing and figureOnScene answers false.
    figureOf = nullptr;
    UiLayer::resetForTests();
}

// The clock belongs to GameMap, not to this object. What is queued on it can outlive the scene's
// lanes, which is why both clear and resetForTests purge it.
module::map::BattleClock& GameMapLayer::clock() noexcept { return GameMap::clock(); }

// ---- Construction -----------------------------------------------------------------------------------

GameMapLayer::GameMapLayer() { init(); }

// The stage is shared and its parent may still hold it, so the listener, which points at this
// object, is taken off first. It has to name the same event, object and method that init
// registered.
GameMapLayer::~GameMapLayer() {
    if (mapStage) {
        mapStage->removeEventListener(engine::events::Event::ENTER_FRAME, listen(this, &GameMapLayer::onEnterFrame));
        mapStage->removeFromParent(false);
    }
}

const std::shared_ptr<engine::animation::Juggler>& GameMapLayer::juggler() const { return clock().juggler(); }

void GameMapLayer::init() {
    mapStage = std::make_shared<BaseLayer>();
    mapStage->setTouchable(true);
    mapStage->setY(0);
    mgLayer = std::make_shared<BaseLayer>();
    mgLayer->setTouchable(true);
    effectLayer = std::make_shared<EffectLayer>();
    // Both states are handed over as functions, so the effect layer asks for the current value
    // instead of working from one fixed at construction.
    effectLayer->isFastestFn = [] { return isFastest_(); };
    effectLayer->isReadyFn = [] { return isReady; };
    lineLayer = std::make_shared<LineLayer>();
    uiLayer = std::make_shared<UiLayer>();
    doorLayer = std::make_shared<DoorLayer>();
    // Drops fly to the heads-up display's bag icon.
    bagIcon = [this]() -> DisplayObjectPtr { return uiLayer ? uiLayer->m_bag : nullptr; };
    infoLayer = std::make_shared<InfoLayer>();
    // A plain pointer, valid because this scene owns both layers. Replacing effectLayer later
    // would mean setting it again here.
    infoLayer->effectLayer = effectLayer.get();
    // The order of adding is the drawing order: lanes at the bottom, then separators, effects,
    // heads-up display, and the texts on top. The door layer is not among the stage's children
    // here.
    mapStage->addChild(mgLayer);
    mapStage->addChild(lineLayer);
    mapStage->addChild(effectLayer);
    mapStage->addChild(uiLayer);
    mapStage->addChild(infoLayer);
    // Stays hidden until show has built the lanes; visibility is also one of the inputs to the
    // clock's frame time.
    mapStage->setVisible(false);
    // A stored value that reads as false leaves the current setting as it is; the same goes for
    // the tips index below.
    const platform::Value iconStyle = global::GlobalLocalStore::getIconStyle();
    if (iconStyle.toBoolean()) module::avatar::Avatar::iconStyle = iconStyle.toInt32();
    const platform::Value helpTips = global::GlobalLocalStore::getHelpTips();
    if (helpTips.toBoolean()) UiLayer::tipsIndex = helpTips.toUint32();
    mapStage->addEventListener(engine::events::Event::ENTER_FRAME, listen(this, &GameMapLayer::onEnterFrame));
}

// ---- Lanes ------------------------------------------------------------------------------------------

void GameMapLayer::show(std::int32_t _lines) {
    // Each lane's sprite stands on the lane's centre, and its clip rectangle extends half a lane
    // to either side. With a fight width of 3600 and three lanes, w is 1200, the sprites stand at
    // 600, 1800 and 3000, and each rectangle starts at -600.
    const double w = Position::FIGHT_WIDTH / _lines;
    // Taller than the fight area by the share startMg lifts the lanes, so the part that slides
    // through in moveMg is not clipped away.
    const double h = Position::FIGHT_HEIGHT * (Position::FIGHT_EXTRA_Y + 1);
    // Starts a new list but does not take earlier lane sprites off mgLayer; clear does that, so it
    // belongs between two calls of show.
    lineLayerList.emplace();
    for (std::int32_t i = 0; i < _lines; ++i) {
        LineEntry entry;
        entry.spr = std::make_shared<Sprite>();
        entry.bg = std::make_shared<BgLayer>();
        entry.shadow = std::make_shared<ShadowLayer>();
        entry.avatar = std::make_shared<AvatarLayer>();
        entry.avatar->line = i;
        entry.avatar->setTouchable(true);
        entry.rect = platform::geom::Rectangle(-R(w / 2), 0, R(w), h);
        entry.spr->addChild(entry.bg);
        entry.spr->addChild(entry.shadow);
        entry.spr->addChild(entry.avatar);
        entry.spr->setX(R(w * (i + 0.5)));
        entry.spr->setClipRect(&entry.rect);
        mgLayer->addChild(entry.spr);
        lineLayerList->push_back(std::move(entry));
    }
    mapStage->setVisible(true);
}

// The one bounds check the lane lookups share: null before show, after clear, and for an index out
// of range. The pointer leads into the list, so do not keep it across either of those calls.
const GameMapLayer::LineEntry* GameMapLayer::lineEntry(std::int32_t _line) const {
    if (!lineLayerList || _line < 0 || static_cast<std::size_t>(_line) >= lineLayerList->size()) return nullptr;
    return &(*lineLayerList)[static_cast<std::size_t>(_line)];
}

std::shared_ptr<Sprite> GameMapLayer::getLineSpr(std::int32_t _line) const {
    const LineEntry* entry = lineEntry(_line);
    return entry ? entry->spr : nullptr;
}

std::shared_ptr<BgLayer> GameMapLayer::getLineBg(std::int32_t _line) const {
    const LineEntry* entry = lineEntry(_line);
    return entry ? entry->bg : nullptr;
}

// Gives the lane's centre, not its left edge, and it changes while closeLine's tweens run. A
// missing lane gives 0, so a caller that must tell the two apart checks lineEntry first.
std::int32_t GameMapLayer::getLineX(std::int32_t _line) const {
    const LineEntry* entry = lineEntry(_line);
    return entry ? platform::ToInt32(entry->spr->x()) : 0;
}

void GameMapLayer::addAvatar(const Avatar& _avatar, std::int32_t _index) {
    if (!figureOf) return;
    addFigure(figureOf(_avatar), _avatar.line, _index);
}

void GameMapLayer::addFigure(const DisplayObjectPtr& _figure, std::int32_t _line, std::int32_t _index) {
    const LineEntry* entry = lineEntry(_line);
    if (!entry || !_figure) return;
    // Negative indices count from the top. With five figures, -1 gives 5 and lands on top, -3
    // gives 3, and -9 would give -3 and is raised to 0, the bottom.
    if (_index < 0) _index = std::max(0, entry->avatar->numChildren() + _index + 1);
    entry->avatar->addChildAt(_figure, _index);
}

void GameMapLayer::sortAvatar() {
    if (!lineLayerList) return;
    for (const LineEntry& entry : *lineLayerList) entry.avatar->sort();
}

void GameMapLayer::clearAvatar() {
    if (!lineLayerList) return;
    for (const LineEntry& entry : *lineLayerList) entry.avatar->clear();
}

void GameMapLayer::releaseHero(Avatar& _avatar) {
    _avatar.clearUI();
    _avatar.clearRes();
}

void GameMapLayer::initBg() {
    if (!lineLayerList) return;
    for (std::size_t i = 0; i < lineLayerList->size(); ++i) (*lineLayerList)[i].bg->init(static_cast<std::int32_t>(i));
}

// Lifts lanes and separators by the extra height, the starting position from which moveMg brings
// them down to 0.
void GameMapLayer::startMg() {
    const double y = -(Position::FIGHT_HEIGHT * Position::FIGHT_EXTRA_Y);
    if (lineLayerList)
        for (const LineEntry& entry : *lineLayerList) entry.spr->setY(y);
    for (const auto& separator : lineLayer->lineFgList) separator->setY(y);
}

void GameMapLayer::moveMg() {
    // Lanes and separators get the same duration and linear easing, so they stay lined up on the
    // way down.
    const auto slide = [this](const DisplayObjectPtr& target) {
        auto tween = std::make_shared<Tween>(platform::Value(target), 1.2, "linear");
        tween->animate("y", 0);
        addTween(std::move(tween));
    };
    if (lineLayerList)
        for (const LineEntry& entry : *lineLayerList) slide(entry.spr);
    for (const auto& separator : lineLayer->lineFgList) slide(separator);
}

// Works in two passes, because the new lane width depends on how many lanes remain and that is
// known only after the first. It can run again as further lanes are won.
void GameMapLayer::closeLine() {
    if (!lineLayerList) return;
    const std::size_t lanes = lineLayerList->size();
    std::int32_t open = static_cast<std::int32_t>(lanes);

    for (std::size_t i = 0; i < lanes; ++i) {
        const std::int32_t won = winnerOf(i);
        if (won == 0) continue;
        const LineEntry& entry = (*lineLayerList)[i];
        if (entry.avatar->addClose(won)) {
            const auto lane = entry.spr;
            // Sent to the back, so the neighbours that widen over the closing lane are drawn in
            // front of it.
            if (auto* parent = lane->parent()) parent->setChildIndex(lane, 0);
            playSound("doorOpen");
            const auto line = static_cast<std::int32_t>(i);
            delayCall(engine::utils::Callback([this, won] { playSound(won == 1 ? "E_9020" : "E_9021"); }), 1.0);
            delayCall(engine::utils::Callback([this, line, won] { changeSignBar(line, won); }), 1.0);
            // The captured pointer keeps the sprite alive for the delay even if the lane list is
            // dropped in the meantime.
            delayCall(engine::utils::Callback([lane] { lane->removeFromParent(false); }), 2.0);
        }
        // Counts every won lane out, including one where addClose returned false, so a later call
        // still divides the width among the lanes still fought.
        --open;
    }

    // The lanes still fought share the fight area. With none left the width is 0 (3600 / 0 gives 0),
    // nothing is re-laid and every separator collapses onto the edge.
    const std::int32_t w = R(Position::FIGHT_WIDTH / open);
    // The left edge of the next open lane; won lanes add nothing to it. With a width of 3600 and
    // the middle of three lanes won, w is 1800: the first lane moves to 900, both inner separators
    // meet at 1800, and the last lane moves to 2700.
    std::int32_t total = 0;
    for (std::size_t i = 0; i < lanes; ++i) {
        if (winnerOf(i) == 0) {
            const LineEntry& entry = (*lineLayerList)[i];
            // The clip rectangle is no display object: it follows a timer tween, re-assigned each step.
            auto clipTween = laneTween(platform::Value::null());
            struct Span {
                bool started = false;
                double x = 0, width = 0;
            };
            // The starting rectangle is read at the first update, not now, so changes an earlier
            // closing makes to it before then are taken into account.
            auto span = std::make_shared<Span>();
            // A plain pointer, because a shared one inside the tween's own callback would make the
            // tween own itself and never be freed. It is valid there since the callback belongs to
            // that tween.
            Tween* raw = clipTween.get();
            const std::int32_t line = static_cast<std::int32_t>(i);
            const double toX = -R(w / 2.0);
            const double toWidth = w;
            clipTween->setOnUpdate(engine::utils::Callback([this, raw, span, line, lane = entry.spr, toX, toWidth] {
                // Looked up anew at each step, since the list may have been dropped or rebuilt. If
                // the index now holds a different sprite, the tween belongs to a former lane and
                // must not touch this one.
                const LineEntry* current = lineEntry(line);
                if (!current || current->spr != lane) return;
                auto& rect = (*lineLayerList)[static_cast<std::size_t>(line)].rect;
                if (!span->started) {
                    span->started = true;
                    span->x = rect.x;
                    span->width = rect.width;
                }
                const double p = raw->progress();
                // Written back to the lane's own entry, so the next closing starts from the
                // current shape. Going from x -600, width 1200 to x -900, width 1800, a p of 0.5
                // gives -750 and 1500.
                rect.x = span->x + p * (toX - span->x);
                rect.width = span->width + p * (toWidth - span->width);
                lane->setClipRect(&rect);
            }));
            addTween(std::move(clipTween));
            auto move = laneTween(platform::Value(std::static_pointer_cast<engine::display::DisplayObject>(entry.spr)));
            move->animate("x", R(total + w / 2.0));
            addTween(std::move(move));
            total += w;
        }
        if (i < lineLayer->lineFgList.size()) {
            const auto separator = lineLayer->lineFgList[i];
            auto move = laneTween(platform::Value(std::static_pointer_cast<engine::display::DisplayObject>(separator)));
            move->animate("x", total);
            move->setOnComplete(engine::utils::Callback([separator] {
                // A separator that ends on either edge no longer divides two lanes. It is hidden
                // only on arrival, so it remains visible while it travels.
                if (separator->x() <= 0 || separator->x() >= Position::FIGHT_WIDTH) separator->setVisible(false);
            }));
            addTween(std::move(move));
        }
    }
}

// ---- The battle clock -------------------------------------------------------------------------------

void GameMapLayer::addTween(std::shared_ptr<Tween> tween) { clock().addTween(std::move(tween)); }

void GameMapLayer::onEnterFrame(engine::events::EnterFrameEvent* e) {
    if (!e) return;
    // Clamped because fpsLv is used as an index: a level below 0 takes the first entry, one past
    // the end takes the last.
    const std::size_t level = static_cast<std::size_t>(std::clamp<std::int32_t>(fpsLv, 0, FPS_LIST.size() - 1));
    // The clock moves by what frameTime returns for the pause, visibility, ready and speed inputs,
    // not directly by the time passed. Motion that should follow the battle's speed therefore has
    // to be queued on this clock.
    clock().advance(module::map::BattleClock::frameTime(e->passedTime(), isPlay, mapStage->visible(), isReady,
                                                         FPS_LIST[level]));
}

void GameMapLayer::clear() {
    isPlay = true;
    // Done before the lanes go, so no queued tween carries on into a scene that is being taken
    // apart.
    clock().purge();
    mapStage->setVisible(false);
    mapStage->setClipRect(nullptr);
    mapStage->setScaleY(1);
    mapStage->setScaleX(1);
    mapStage->setY(0);
    mapStage->setPivotY(0);
    isReady = false;
    mgLayer->removeChildren(0, -1, false);
    mgLayer->setTouchable(true);
    // From here on lineEntry answers null, so late calls for a lane come to nothing until the next
    // show.
    lineLayerList.reset();
    effectLayer->clear();
    doorLayer->clear();
    lineLayer->clear();
    uiLayer->clear();
    infoLayer->clear();
    // The doors' touch lock ends with the battle, whenever it ends.
    module::map::GameMap::host().setTouchable(true);
    ui::shape::TouchLock::settle();
}

// ---- The view ---------------------------------------------------------------------------------------

void GameMapLayer::initUi(std::int32_t _canFpsLv, bool _clamp) {
    canFpsLv = _canFpsLv;
    // Lowers the speed to the limit but never raises it: level 3 under a limit of 1 becomes 1,
    // while level 1 under a limit of 3 stays 1. Without _clamp the current level may remain above
    // the limit.
    if (_clamp) fpsLv = std::min(fpsLv, canFpsLv);
    lineLayer->init();
    // Once per battle: a logged replay sets the speeds again on the display built.
    if (!uiLayer->m_sprFg) {
        uiLayer->init();
        // Hidden from the moment it is built; showForeground reveals it.
        uiLayer->m_sprFg->setVisible(false);
    }
}

void GameMapLayer::changeBg(std::int32_t _line, const std::string& _res, double _delay) {
    if (const auto bg = getLineBg(_line)) bg->changeBg(_res, _delay);
}

void GameMapLayer::clearEffects() { effectLayer->clear(); }

bool GameMapLayer::figureOnScene(const Avatar& _avatar) const {
    // Counts a figure only when its direct parent is a lane's avatar layer. All lanes are
    // searched, so a figure standing in a lane other than the avatar's own is found too.
    const DisplayObjectPtr figure = figureOf ? figureOf(_avatar) : nullptr;
    if (!figure || !lineLayerList) return false;
    for (const LineEntry& entry : *lineLayerList)
        if (figure->parent() == entry.avatar.get()) return true;
    return false;
}

void GameMapLayer::playSound(const std::string& _name, double _vol) {
    sound::SoundManager::getOnlyExample().playSound(_name, _vol);
}

// The effect player, the floating texts and the banners answer these.
double GameMapLayer::addSelfForAvatar(const std::string& _eId, const Avatar& _avatar, bool _isCheck,
                                      const std::string& _sound, std::int32_t _line) {
    return effectLayer->addSelfForAvatar(_eId, _avatar, _isCheck, _sound, _line);
}
double GameMapLayer::addBullet(const std::string& _eId1, const std::string& _eId2, std::int32_t _x1, std::int32_t _y1,
                               std::int32_t _x2, std::int32_t _y2, bool _isCheck, const Avatar* _avatar) {
    return effectLayer->addBullet(_eId1, _eId2, _x1, _y1, _x2, _y2, _isCheck, _avatar);
}
double GameMapLayer::addBulletForAvatar(const std::string& _eId1, const std::string& _eId2, const Avatar& _a1,
                                        const Avatar& _a2, bool _isCheck) {
    return effectLayer->addBulletForAvatar(_eId1, _eId2, _a1, _a2, _isCheck);
}
double GameMapLayer::addBulletForAvatarOnly(const std::string& _eId1, const std::string& _eId2, const Avatar& _a1,
                                            std::int32_t _xo, std::int32_t _yo, bool _isCheck) {
    return effectLayer->addBulletForAvatarOnly(_eId1, _eId2, _a1, _xo, _yo, _isCheck);
}
double GameMapLayer::addEffect(const std::string& _eId, std::int32_t _x, std::int32_t _y, double _rotation,
                               double _time, double _rate, bool _isFront) {
    return effectLayer->addEffect(_eId, _x, _y, _rotation, _time, _rate, _isFront);
}
void GameMapLayer::addEffectForAvatar(const std::string& _eId, const Avatar& _avatar, double _rotation, double _time,
                                      double _rate, std::int32_t _line) {
    effectLayer->addEffectForAvatar(_eId, _avatar, _rotation, _time, _rate, _line);
}
void GameMapLayer::addPathForAvatarOnly(const std::string& _eId, const Avatar& _a1, std::int32_t _xo,
                                        std::int32_t _yo, double _time) {
    // A mirror path draws after-images of the hero's figure.
    effectLayer->addPathForAvatarOnly(_eId, _a1, _xo, _yo, _time, figureOf ? figureOf(_a1) : nullptr);
}
void GameMapLayer::addSound(const std::string& _eId) { effectLayer->addSound(_eId); }
void GameMapLayer::popTextForAvatar(const std::string& _text, const Avatar& _avatar, std::uint32_t _color,
                                    std::int32_t _size, double _time, const std::string& _bg, std::int32_t _lift) {
    infoLayer->popTextForAvatar(_text, _avatar, _color, _size, _time, _bg, _lift);
}
void GameMapLayer::popText(const std::string& _text, std::int32_t _x, std::int32_t _y, std::uint32_t _color,
                           std::int32_t _size, double _time, bool _isDown, const std::string& _bg, std::int32_t _lift) {
    infoLayer->popText(_text, _x, _y, _color, _size, _time, _isDown, _bg, _lift);
}
void GameMapLayer::popInjuredForAvatar(const std::string& _text, const Avatar& _avatar, std::uint32_t _color,
                                       std::int32_t _size, double _time, const std::string& _bg,
                                       const Avatar* _srcAvatar) {
    infoLayer->popInjuredForAvatar(_text, _avatar, _color, _size, _time, _bg, _srcAvatar);
}
void GameMapLayer::showSkill(const std::string& _skillName, const Avatar& _avatar, const std::string& _bg) {
    infoLayer->showSkill(_skillName, _avatar, _bg);
}
void GameMapLayer::randomIn(const std::string& _text, const Avatar& _avatar) { infoLayer->randomIn(_text, _avatar); }
void GameMapLayer::addStartFight() { infoLayer->addStartFight(); }
void GameMapLayer::addDeadMode() { infoLayer->addDeadMode(); }
void GameMapLayer::addCombatSign(std::int32_t _winner, std::int32_t _x, std::int32_t _y) {
    infoLayer->addCombatSign(_winner, _x, _y);
}
// The lane's sign stands on its centre, halfway down the fight area; a lane that does not exist
// shows none.
void GameMapLayer::addLineSign(std::int32_t _team, std::int32_t _line) {
    // getLineX answers 0 for a missing lane, so without this check the sign would be placed at the
    // left edge.
    if (!lineEntry(_line)) return;
    effectLayer->addLineSign(_team, getLineX(_line), platform::ToInt32(Position::FIGHT_HEIGHT / 2));
}

// The heads-up display and the versus doors answer these.
void GameMapLayer::refreshRound(std::int32_t _round) { uiLayer->refreashRound(_round); }
void GameMapLayer::doorClose() { doorLayer->doorClose(); }
void GameMapLayer::swapMap() { doorLayer->swapMap(); }
// The title is the running battle's own (the name passed is that battle's name).
void GameMapLayer::addName(const std::string&) { uiLayer->addName(); }
// The battle's end: the win-condition line stays, the overlay opens for the winner.
void GameMapLayer::addWinSign(std::int32_t _winner) { uiLayer->addWinSign("", _winner); }
// Also called by closeLine, one second after a lane is closed, with the winner as it stood at the
// time of closing.
void GameMapLayer::changeSignBar(std::int32_t _line, std::int32_t _winner) { uiLayer->changeSignBar(_line, _winner); }
void GameMapLayer::showForeground() {
    // The sprite does not exist before initUi has built the display, so an early call does nothing
    // and is not remembered.
    if (uiLayer->m_sprFg) uiLayer->m_sprFg->setVisible(true);
}

}  // namespace com::pelvan::game::ui::map
