/*
 * Plays the versus screen between the lineup and the fight: two doors shut, portraits and, for
 * some battles, a power panel show on them, the scene is exchanged behind them, and they open
 * again. Control passes along by tween callbacks: doorClose leads to doorWait, whose two timers
 * call swapMap and then doorOpen, and clearDoor ends the run. The pieces are kept in fields so
 * that clearDoor can stop and drop them at any point. Timers and callbacks capture the layer as a
 * raw pointer, so it must outlive them, and it must be owned by a shared pointer because it adds
 * itself to the root.
 */
#include "com/pelvan/game/ui/map/DoorLayer.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/map/UiLayer.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "platform/utils/Trace.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/text/TextField.h"
#include "platform/errors/ArgumentError.h"
#include "platform/utils/Random.h"

namespace com::pelvan::game::ui::map {

using engine::animation::Tween;
using engine::display::DisplayObject;
using engine::display::Image;
using engine::display::MovieClip;
using engine::display::Sprite;
using global::GlobalData;
using module::map::GameMap;
using module::map::Position;
using platform::Value;

namespace {

// Dereferenced without a test, so the scene layer must exist before any method here runs.
GameMapLayer& scene() { return *GameMapLayer::getOnlyExample(); }

void playSound(const std::string& _name, double _vol = -1) {
    sound::SoundManager::getOnlyExample().playSound(_name, _vol);
}

// Takes the object as a DisplayObject, so images, clips and the layer itself reach both the tweens
// and removeTweens in the same form.
Value target(const std::shared_ptr<DisplayObject>& _do) { return Value(_do); }

// A tween of the object on the battle clock, starting after `_delay`.
std::shared_ptr<Tween> tweenOf(const std::shared_ptr<DisplayObject>& _do, double _time, const char* _transition,
                               double _delay = 0) {
    auto tween = std::make_shared<Tween>(target(_do), _time, _transition);
    if (_delay > 0) tween->setDelay(_delay);
    return tween;
}

// The flat yellow silhouette of a portrait.
std::shared_ptr<engine::filters::ColorMatrixFilter> yellowGlow() {
    // The offsets of 255 push red and green to their maximum for any pixel, and the zero row
    // removes blue. Alpha passes through unchanged, which keeps the portrait's outline. The table
    // is built once and used for each glow.
    static const std::vector<double> matrix{1, 0, 0, 0, 255, 0, 1, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    return engine::filters::ColorMatrixFilter::create(&matrix);
}

// A side's portrait; none for a side without a hero or a hero whose picture the art lacks (logged):
// the doors go on without it.
std::shared_ptr<Image> portraitOf(const std::string& _res, int _x, int _y) {
    if (_res.empty()) return nullptr;
    try {
        // Only an ArgumentError counts as missing art; other exceptions pass on to the caller.
        return EffectLayer::newAvatarImg(_res, _x, _y);
    } catch (const platform::errors::ArgumentError&) {
        platform::utils::trace("versus doors: no portrait \"" + _res + "\"");
        return nullptr;
    }
}

// The versus screen shows the power panel: a stored fight reply outside stage fights.
bool hasPowerPanel(const GameMap& _map) { return _map.re.toBoolean() && !GlobalData::s_isPVE(); }

}  // namespace

DoorLayer::DoorLayer() = default;
DoorLayer::~DoorLayer() = default;

void DoorLayer::doorClose() {
    if (scene().mgLayer) scene().mgLayer->setTouchable(false);
    // Has to come before the layer joins the root: it drops the pieces of an earlier run and also
    // takes the layer off its parent.
    clearDoor();
    if (const auto& root = GlobalData::s_mGameClassObject) root->addChild(shared_from_this());

    const double w = Position::SCREEN_WIDTH + 6;
    // Half the screen and 8 more, with y used as a door's middle. On a screen 960 high h is 488:
    // the lower door goes from 1204 to 716 and the upper one from -244 to 244, each then moved
    // back from the middle by half of DOOR_SPACE_HEIGHT.
    const double h = Position::SCREEN_HEIGHT / 2.0 + 8;
    door1 = EffectLayer::newImgIfAny("fightDoor");
    door2 = EffectLayer::newImgIfAny("fightDoor");
    if (door1 && door2) {
        door1->setWidth(w);
        door1->setHeight(h);
        // Turned upside down after the size is set, so the two halves of the same picture mirror
        // each other across the gap.
        door1->setScaleY(-door1->scaleY());
        door1->setX(Position::SCREEN_WIDTH / 2.0 + 2);
        door1->setY(Position::SCREEN_HEIGHT + h / 2);
        addChild(door1);
        auto close1 = tweenOf(door1, DOOR_MOVE_TIME, "easeOut");
        close1->animate("y", Position::SCREEN_HEIGHT - h / 2 + DOOR_SPACE_HEIGHT / 2.0);
        scene().addTween(std::move(close1));

        door2->setWidth(door1->width());
        door2->setHeight(door1->height());
        door2->setX(door2->width() / 2);
        door2->setY(-h / 2);
        addChild(door2);
        auto close2 = tweenOf(door2, DOOR_MOVE_TIME, "easeOut");
        close2->animate("y", h / 2 - DOOR_SPACE_HEIGHT / 2.0);
        // Both doors take DOOR_MOVE_TIME, so one callback is enough; a second one would start
        // doorWait twice.
        close2->setOnComplete(engine::utils::Callback([this] { doorWait(); }));
        scene().addTween(std::move(close2));
    } else {
        door1.reset();
        door2.reset();
    }
    scene().delayCall(engine::utils::Callback([] { playSound("doorClose"); }), 0.1);
}

void DoorLayer::doorWait() {
    const GameMap* map = GameMap::currentMap;
    if (!map) return;
    const bool panel = hasPowerPanel(*map);
    // How long the portraits stand; the power panel lengthens it by PVP_ADD_TIME to leave time for
    // reading.
    const double W = AVATAR_STOP_TIME + (panel ? PVP_ADD_TIME : 0);
    const std::int32_t cx = platform::ToInt32(Position::SCREEN_WIDTH / 2.0);
    const std::int32_t cy = platform::ToInt32(Position::SCREEN_HEIGHT / 2.0);

    doorBg = EffectLayer::newMc("fightDoorBg", cx, cy, 20, true);
    if (doorBg) {
        // With just the two doors on the layer this is index 0, behind both, so the clip shows
        // through the gap between them.
        addChildAt(doorBg, numChildren() - 2);
        doorBg->setScaleY(2);
        doorBg->setWidth(Position::SCREEN_WIDTH + 8);
        // The juggler advances the clip's frames; clearDoor takes it off again.
        scene().juggler()->add(doorBg);
    }

    doorFg = EffectLayer::newImgIfAny("fightDoorFg", cx, cy);
    if (doorFg) {
        doorFg->setScaleX(0.4);
        doorFg->setScaleY(0.4);
        doorFg->setAlpha(0);
        doorFg->setRotation(0.2);
        addChild(doorFg);
        auto in = tweenOf(doorFg, 0.3 * AVATAR_STOP_TIME, "easeOutBack");
        in->animate("alpha", 1);
        in->scaleTo(1);
        in->animate("rotation", 0);
        scene().addTween(std::move(in));
        // Timed by AVATAR_STOP_TIME and not by W, so the panel does not hold it back. With a stop
        // time of 2 s it comes in from 0 to 0.6 s and goes out from 1.7 to 2.1 s.
        auto out = tweenOf(doorFg, 0.2 * AVATAR_STOP_TIME, "easeIn", 0.85 * AVATAR_STOP_TIME);
        out->animate("alpha", 0.2);
        out->scaleTo(2.2);
        const std::weak_ptr<DisplayObject> fg = doorFg;
        out->setOnComplete(engine::utils::Callback([fg] { BaseLayer::removeSelf(fg.lock()); }));
        scene().addTween(std::move(out));
    }

    // One side: the portrait on its door, its yellow glow and the door's glow clip.
    const auto side = [this, W](const std::shared_ptr<Image>& door, const std::string& res,
                                std::shared_ptr<Image>& portrait, std::shared_ptr<Image>& glow,
                                std::shared_ptr<MovieClip>& doorGlow) {
        if (!door) return;
        // Read after the doors have come to rest, so the portrait, its glow and the clip land on
        // the closed position, cut to whole pixels.
        const std::int32_t x = platform::ToInt32(door->x());
        const std::int32_t y = platform::ToInt32(door->y());
        portrait = portraitOf(res, x, y);
        if (portrait) {
            addChild(portrait);
            // With a move time of 0.3 and W of 2 the portrait fades from 2.3 to 2.6 s, while
            // doorOpen comes at 1.8 * 0.3 + 2 = 2.54 s, so the doors start to part as it vanishes.
            auto fade = tweenOf(portrait, AVATAR_MOVE_TIME, "easeInOut", AVATAR_MOVE_TIME + W);
            fade->animate("alpha", 0);
            // The callback does not own the portrait; if it is already gone, lock gives null and
            // removeSelf does nothing.
            const std::weak_ptr<DisplayObject> weak = portrait;
            fade->setOnComplete(engine::utils::Callback([weak] { BaseLayer::removeSelf(weak.lock()); }));
            scene().addTween(std::move(fade));
        }
        // A second copy of the portrait, laid over the first, so the flash can fade in and out
        // without touching the picture below.
        glow = portraitOf(res, x, y);
        if (glow) {
            glow->setAlpha(0);
            glow->setFilter(yellowGlow());
            addChild(glow);
            auto in = tweenOf(glow, AVATAR_MOVE_TIME, "easeInOut", AVATAR_MOVE_TIME);
            in->animate("alpha", 1);
            scene().addTween(std::move(in));
            // Starts as the first tween ends: with a move time of 0.3 the glow rises from 0.3 to
            // 0.6 s and sinks from 0.6 to 0.9 s.
            auto out = tweenOf(glow, AVATAR_MOVE_TIME, "easeInOut", 2 * AVATAR_MOVE_TIME);
            out->animate("alpha", 0);
            const std::weak_ptr<DisplayObject> weak = glow;
            out->setOnComplete(engine::utils::Callback([weak] { BaseLayer::removeSelf(weak.lock()); }));
            scene().addTween(std::move(out));
        }
        doorGlow = EffectLayer::newMc("fightDoorGlow", x, y, 15, true);
        if (doorGlow) {
            doorGlow->setScaleX(2);
            doorGlow->setScaleY(2);
            // Until it is added the clip is kept by its field. If clearDoor drops it during the
            // delay, the weak pointer can run out and both calls then skip it.
            const std::weak_ptr<MovieClip> weak = doorGlow;
            scene().delayCall(engine::utils::Callback([this, weak] {
                                  if (auto clip = weak.lock()) addChild(clip);
                              }),
                              AVATAR_MOVE_TIME);
            // Scheduled after the call that adds the clip and with the same delay, so it begins to
            // play as it appears.
            scene().delayCall(engine::utils::Callback([weak] {
                                  if (auto clip = weak.lock()) scene().juggler()->add(clip);
                              }),
                              AVATAR_MOVE_TIME);
        }
    };
    // An empty name stands for a team without a first hero, and portraitOf answers it with no
    // picture.
    const std::string res1 = !map->team1List.empty() && map->team1List.front() ? map->team1List.front()->resId() : "";
    side(door1, res1, avatar1, avatarGlow1, doorGlow1);
    side(door2, map->getBossResId(), avatar2, avatarGlow2, doorGlow2);

    if (panel) {
        // One parent for the whole panel, so a single alpha tween fades all of its parts and one
        // removal takes them away.
        auto holder = std::make_shared<Sprite>();
        addChild(holder);
        mPowerPanel = holder;
        myPowerBg = EffectLayer::newImgIfAny("combatDoorPower");
        othersPowerBg = EffectLayer::newImgIfAny("combatDoorPower");
        // Half the plate's width and 10 more, so a plate 200 wide is placed at 110. Both rows and
        // their numbers share this x.
        const double rowX = othersPowerBg ? othersPowerBg->width() / 2 + 10 : 10;
        // The player's own row lies below the middle, on the side of door1, which carries the
        // first team's portrait; the other row lies as far above.
        const double myY = Position::SCREEN_HEIGHT / 2.0 + 1.8 * DOOR_SPACE_HEIGHT;
        const double othersY = Position::SCREEN_HEIGHT / 2.0 - 1.8 * DOOR_SPACE_HEIGHT;
        // Walks over the addresses of the fields, so that comparing the pointer tells which row a
        // plate belongs to.
        for (auto* bg : {&myPowerBg, &othersPowerBg}) {
            if (!*bg) continue;
            (*bg)->setX(rowX);
            (*bg)->setY(bg == &myPowerBg ? myY : othersY);
            holder->addChild(*bg);
        }
        const Value& data = map->re["data"];
        // A power the reply leaves out (or that is no number) shows 0.
        const auto power = [&data](const char* key) {
            const double value = data[key].toNumber();
            return std::isfinite(value) ? value : 0.0;
        };
        const std::string mine = com::pelvan::utils::Tools::formateNum(power("my_pr_power"));
        const std::string others = com::pelvan::utils::Tools::formateNum(power("pr_power"));
        const auto text = [&](const std::string& value, std::uint32_t color, double y, double down) {
            auto tf = EffectLayer::newTextField(value, "", 30, color, 0, 0, -1, -1);
            tf->setX(rowX);
            tf->setY(y + down);
            return tf;
        };
        // The shadows sit 5 pixels lower and join the holder before the coloured numbers, which
        // are therefore drawn over them.
        myPowerShadow = text(mine, 0x333333, myY, 5);
        othersPowerShadow = text(others, 0x333333, othersY, 5);
        myPower = text(mine, 0xFF9900, myY, 0);
        othersPower = text(others, 0xFF9900, othersY, 0);
        holder->addChild(myPowerShadow);
        holder->addChild(othersPowerShadow);
        holder->addChild(myPower);
        holder->addChild(othersPower);
        firstSign = EffectLayer::newImgIfAny("combatDoorFirst");
        if (firstSign) {
            firstSign->setX(150);
            firstSign->setScaleY(0.4);
            firstSign->setAlpha(0);
            // The sign goes to the row of the side that moves first: team 1 is the player's row,
            // any other value the opponent's.
            firstSign->setY((map->firstTeam == 1 ? myY : othersY) - 8);
            holder->addChild(firstSign);
            auto show = tweenOf(firstSign, AVATAR_MOVE_TIME, "easeOutBack", 4 * AVATAR_MOVE_TIME);
            show->animate("x", Position::SCREEN_WIDTH - 80);
            show->animate("alpha", 1);
            show->animate("scaleX", 1);
            show->animate("scaleY", 1);
            scene().addTween(std::move(show));
        }
        // Same delay and length as the portraits' fade, so the panel leaves together with them.
        auto fade = tweenOf(holder, AVATAR_MOVE_TIME, "easeInOut", AVATAR_MOVE_TIME + W);
        fade->animate("alpha", 0);
        const std::weak_ptr<DisplayObject> weak = holder;
        fade->setOnComplete(engine::utils::Callback([weak] { BaseLayer::removeSelf(weak.lock()); }));
        scene().addTween(std::move(fade));
    }

    // Two timers on the layer itself.
    auto swap = std::make_shared<Tween>(target(shared_from_this()), AVATAR_MOVE_TIME, "linear");
    // What is left of W is the extra time for the panel: PVP_ADD_TIME with it, 0 without.
    swap->setOnComplete(engine::utils::Callback([this, W] { swapMap(W - AVATAR_STOP_TIME); }));
    scene().addTween(std::move(swap));
    auto open = std::make_shared<Tween>(target(shared_from_this()), 1.8 * AVATAR_MOVE_TIME + W, "linear");
    open->setOnComplete(engine::utils::Callback([this] { doorOpen(); }));
    scene().addTween(std::move(open));
}

// Exchanges what lies behind the shut doors and schedules the heroes' entrance. _stopTime is the
// additional wait for the power panel, and it puts the entrance off by the same amount.
void DoorLayer::swapMap(double _stopTime) {
    GameMap* map = GameMap::currentMap;
    GameMapLayer& layer = scene();
    if (!com::pelvan::global::MainConfig::s_isFightTest) {
        if (const auto& root = GlobalData::s_mGameClassObject) {
            // Without a stored reply the root keeps its first two children, with one just the
            // first. Nothing is disposed, so the removed views can be shown again.
            if (!map || !map->re.toBoolean()) {
                if (root->numChildren() > 2) root->removeChildren(2, -1, false);
            } else {
                root->removeChildren(1, -1, false);
            }
            root->addChild(layer.mapStage);
            // Added last, so the doors still cover the map stage that has just gone in below them.
            root->addChild(shared_from_this());
        }
    }
    if (layer.uiLayer->m_sprFg) layer.uiLayer->m_sprFg->setVisible(true);
    if (UiLayer::btnToAuto && !(map && map->hasRandom())) UiLayer::btnToAuto->setVisible(true);
    if (!map) return;
    for (const auto* list : {&map->team1List, &map->team2List}) {
        for (const auto& hero : *list) {
            if (!hero) continue;
            GameMap::view().hideActionNum(*hero);
            hero->ready();
        }
    }
    // With no extra wait D is 1.5: the first team's heroes get values from 1.9 to 2.3, moveMg and
    // the first sound come at 2.1 s, and the other sounds at 2.6 and 3.1 s.
    const double D = _stopTime + 1.5;
    // The random part gives every hero its own value, so the team does not set off in step.
    for (const auto& hero : map->team1List)
        if (hero) hero->showMove(platform::utils::randomNumber() * 0.4 + D + 0.4);
    layer.startMg();
    layer.delayCall(engine::utils::Callback([] { scene().moveMg(); }), D + 0.6);
    layer.delayCall(engine::utils::Callback([] { playSound("move", 1.5); }), D + 0.6);
    layer.delayCall(engine::utils::Callback([] { playSound("move", 2); }), D + 1.1);
    layer.delayCall(engine::utils::Callback([] { playSound("move", 1.5); }), D + 1.6);
    layer.uiLayer->addName();
    const auto& stage = layer.mapStage;
    // Puts the stage back to its plain view, unclipped, unscaled and at the top, before the doors
    // reveal it.
    stage->setClipRect(nullptr);
    stage->setScaleY(1);
    stage->setScaleX(1);
    stage->setY(0);
    stage->setPivotY(0);
}

void DoorLayer::doorOpen() {
    playSound("doorOpen");
    if (!door1 || !door2) return;
    const auto& juggler = scene().juggler();
    // Tweens still on the doors go first, otherwise an unfinished one would compete with the
    // opening for the same y.
    juggler->removeTweens(target(door1));
    juggler->removeTweens(target(door2));
    auto open1 = tweenOf(door1, DOOR_MOVE_TIME, "easeInOut");
    // The doors return to the places just off the screen from which doorClose started them.
    open1->animate("y", Position::SCREEN_HEIGHT + door1->height() / 2);
    // Clears everything when the lower door is out; the upper one takes the same time, so it is
    // out of view as well.
    open1->setOnComplete(engine::utils::Callback([this] { clearDoor(); }));
    scene().addTween(std::move(open1));
    auto open2 = tweenOf(door2, DOOR_MOVE_TIME, "easeInOut");
    open2->animate("y", -door2->height() / 2);
    scene().addTween(std::move(open2));
}

// Ends a run at any stage: each piece loses its tweens, leaves its parent disposed and has its
// field emptied. Empty fields are skipped, so it can be called repeatedly or before the first run.
void DoorLayer::clearDoor() {
    const auto& juggler = scene().juggler();
    const auto drop = [&juggler](auto& field) {
        if (!field) return;
        juggler->removeTweens(target(field));
        // Clips also sit on the juggler themselves; the check at compile time leaves this call out
        // for images and text fields.
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::shared_ptr<MovieClip>>) juggler->remove(field.get());
        field->removeFromParent(true);
        field.reset();
    };
    drop(door1);
    drop(door2);
    drop(avatar1);
    drop(avatar2);
    drop(avatarGlow1);
    drop(avatarGlow2);
    drop(doorBg);
    drop(doorFg);
    drop(doorGlow1);
    drop(doorGlow2);
    drop(myPowerBg);
    drop(othersPowerBg);
    drop(myPower);
    drop(othersPower);
    drop(myPowerShadow);
    drop(othersPowerShadow);
    drop(firstSign);
    // The layer is taken off but not disposed, so the next doorClose can use it again.
    removeFromParent(false);
}

void DoorLayer::clear() {
    // Runs before the general removal, so that the pieces held in fields are stopped and disposed;
    // whatever else is on the layer is then just taken off.
    clearDoor();
    removeChildren(0, -1, false);
}

}  // namespace com::pelvan::game::ui::map
