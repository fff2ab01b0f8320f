/*
 * Puts a lane's background picture on the layer, tints it by the kind of battle and cross-fades to
 * another picture on request. init runs the whole path: addBg finds the name in the running
 * battle's stage data, putBg turns it into an image, and refreshFilter sets the colour cast and
 * flattens the layer. imgBg and type carry the state between calls: changeBg fades out whatever
 * imgBg holds, and refreshFilter compares type to avoid setting the same cast again.
 */
#include "com/pelvan/game/ui/map/BgLayer.h"

#include <cmath>
#include <utility>
#include <vector>

#include "com/pelvan/game/MainQZAV.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "platform/utils/Random.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::map {

using engine::animation::Tween;
using global::GlobalFunction;
using module::map::GameMap;
using module::map::Position;

namespace {

std::shared_ptr<engine::filters::ColorMatrixFilter> cast(const double (&matrix)[20]) {
    const std::vector<double> values(std::begin(matrix), std::end(matrix));
    return engine::filters::ColorMatrixFilter::create(&values);
}

bool isKnownBg(const std::string& name) {
    for (const char* known : BgLayer::BG_NAMES)
        if (name == known) return true;
    return false;
}

}  // namespace

// The picture is drawn stretched every frame and changes seldom: its pixels are kept.
BgLayer::BgLayer() { setKeepsCopies(true); }

BgLayer::~BgLayer() = default;

void BgLayer::init(const platform::Value& _obj) {
    addBg(_obj.toInt32());
    setFilter(nullptr);
    // Reset together with the filter: refreshFilter skips a cast whose number type already holds,
    // so a stale type would leave the layer without its tint.
    type = 0;
    refreshFilter(true);
}

void BgLayer::clear() { BaseLayer::clear(); }

void BgLayer::addBg(std::int32_t _line) {
    const GameMap* map = GameMap::currentMap;
    const auto stage = map ? map->gameMapData() : nullptr;
    if (!stage) return;
    // The clamp keeps a negative lane from turning into a huge unsigned index; lane -1 reads entry
    // 0 here and is turned away on the next line.
    const platform::Value& name = stage->bgList[static_cast<std::size_t>(std::max(_line, 0))];
    if (_line < 0 || name.isNullish()) return;
    putBg(name.toString());
}

void BgLayer::putBg(const std::string& _res) {
    if (_res.empty()) return;
    const double h = platform::ToInt32(Position::FIGHT_HEIGHT);
    std::string res = _res;
    // "-m003" becomes "m003" with mirrored set, so the lookup below sees the bare name.
    const bool mirrored = res.front() == '-';
    if (mirrored) res.erase(0, 1);
    if (!isKnownBg(res)) {
        constexpr std::size_t count = std::size(BG_NAMES);
        const auto pick = static_cast<std::size_t>(std::floor(platform::utils::randomNumber() * count));
        // A random 0.5 gives floor(0.5 * 6) = 3, which is "m004". The bound covers a random value
        // of 1, which would give 6, one past the end.
        res = BG_NAMES[pick < count ? pick : count - 1];
    }
    std::shared_ptr<engine::display::Image> picture;
    try {
        picture = GlobalFunction::createImage(res, true);
    } catch (const std::exception& e) {
        platform::utils::trace("battle: no background \"" + res + "\": " + e.what());
        return;
    }
    picture->setHeight(h * (Position::FIGHT_EXTRA_Y + 1));
    // Taken before the stretch to FIGHT_WIDTH, so it is half the unstretched width; after the
    // stretch width() would give half the fight width instead.
    picture->setPivotX(picture->width() / 2);
    picture->setWidth(Position::FIGHT_WIDTH);
    // Replaced only once the picture exists. The early returns above leave the old one in place,
    // which changeBg uses to tell whether a new picture came.
    imgBg = picture;
    addChild(picture);
    // Flipped last, because setWidth has settled the scale by then; the centred pivot keeps the
    // picture in its place.
    if (mirrored) picture->setScaleX(-picture->scaleX());
}

void BgLayer::refreshFilter(bool _ref) {
    const GameMap* map = GameMap::currentMap;
    const auto stage = map ? map->gameMapData() : nullptr;
    if (!stage || MainQZAV::s_isHightOS) return;
    const std::string& id = stage->id;
    const std::int32_t diff = map->diff;
    const bool story = !id.empty() && id.compare(0, 1, GlobalFunction::PLOY) == 0;
    // A random encounter: the battle has its hero, or the player's running encounter is on this stage.
    const bool random = diff == 0 && !story && (map->randomAvatar != nullptr || GlobalFunction::isRndCombat(diff, id));
    if (random && type != 1) {
        type = 1;
        setFilter(cast(MATRIX_1));
    } else if (story && type != 2) {
        type = 2;
        setFilter(cast(MATRIX_2));
    } else if (type != 3 && diff == 1) {
        type = 3;
        setFilter(cast(MATRIX_3));
    } else if (!_ref) {
        return;
    }
    flatten();
}

void BgLayer::changeBg(const std::string& _res, double _delay) {
    const auto old = imgBg;
    if (!old) return;
    // The cached batch has to be given up while the two pictures change, otherwise the fades would
    // not show.
    unflatten();

    // The tint runs down to black as one packed number.
    auto fade = std::make_shared<Tween>(platform::Value::null(), 1.0, "linear");
    fade->setDelay(_delay);
    const double start = old->color();
    // A raw pointer, because the callback is stored in the tween itself: a shared pointer would
    // make the tween own itself and never be freed.
    Tween* fadeRaw = fade.get();
    fade->setOnUpdate(engine::utils::Callback([old, start, fadeRaw] {
        // The number is scaled as a whole, not channel by channel. From white, 0xFFFFFF, half way
        // gives 8388607, which is 0x7FFFFF: red has halved while green and blue are still full.
        old->setColor(static_cast<std::uint32_t>(platform::ToInt32(start + fadeRaw->progress() * (0 - start))));
    }));
    // Held weakly, so that a running fade does not keep the layer alive; the callbacks do nothing
    // once it is gone.
    std::weak_ptr<BgLayer> self = std::static_pointer_cast<BgLayer>(shared_from_this());
    fade->setOnComplete(engine::utils::Callback([self, old] {
        if (auto layer = self.lock()) layer->removeChild(old, false);
    }));
    GameMap::clock().addTween(std::move(fade));

    putBg(_res);
    const auto fresh = imgBg;
    if (fresh == old) return;
    fresh->setAlpha(0);
    auto show = std::make_shared<Tween>(platform::Value(fresh), 1.0, "linear");
    // Starts when the old picture's fade ends: with a delay of 2 the old one darkens from 2 to 3 s
    // and the new one appears from 3 to 4 s.
    show->setDelay(_delay + 1);
    show->animate("alpha", 1);
    show->setOnComplete(engine::utils::Callback([self] {
        if (auto layer = self.lock()) layer->flatten();
    }));
    GameMap::clock().addTween(std::move(show));
}

}  // namespace com::pelvan::game::ui::map
