// Random encounters: whether the encounter of a difficulty runs and where, and its two clips (the
// announcement once, then the idle loop).
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"

#include <string>

namespace com::pelvan::game::global {

using platform::Value;

namespace {

constexpr int RND_FPS = 10;


// Named once so that adding the listener and removing it refer to the same function.
void onRndComplete(engine::events::Event* e) { GlobalFunction::completeRndMc(e); }

// Rewinds and plays the clip on the engine's juggler.
void restart(const std::shared_ptr<engine::display::MovieClip>& clip) {
    clip->stop();
    clip->play();
    if (auto* juggler = gameJuggler()) juggler->add(clip);
}

}  // namespace

// Entries are keyed by the difficulty written as text, so 2 looks up "2". A missing record, a
// missing random_avatars table and an absent entry all come back as null, so callers need only one
// test.
Value GlobalFunction::getRndAvatarObj(int _diff) {
    const Value& user = GlobalData::s_userData();
    if (!user.toBoolean() || !user["random_avatars"].toBoolean()) return Value::null();
    const Value& encounter = user["random_avatars"][std::to_string(_diff)];
    return encounter.isUndefined() ? Value::null() : encounter;
}

// The time since the start must lie strictly between zero and row[0] minutes. start_time is in
// milliseconds and the clock in seconds: with start_time 9400000 and the clock at 10000, 600
// seconds have passed, which is 10 minutes, so a row[0] of 30 lets the encounter run.
bool GlobalFunction::hasRndAvatar(int _diff) {
    const Value encounter = getRndAvatarObj(_diff);
    if (encounter.isNullish() || encounter["start_time"].isNullish()) return false;
    const Value& battles = GlobalData::s_mConfig_simple["random_battle"];
    // The sign is tested before the cast below, which would turn a negative difficulty into a huge
    // index.
    if (!battles.isArray() || _diff < 0) return false;
    const Value& row = battles[static_cast<std::size_t>(_diff)];
    if (!row.isArray()) return false;
    // A count equal to row[2] still passes; only a larger one ends the encounter.
    if (encounter["times"].toNumber() > row[2].toNumber()) return false;
    const double minutes =
        (net::SendAndSelect::s_systemTimer_nowSecond - encounter["start_time"].toNumber() * 0.001) / 60;
    return 0 < minutes && minutes < row[0].toNumber();
}

bool GlobalFunction::isRndCombat(int _diff, const std::string& _cid) {
    return hasRndAvatar(_diff) && platform::LooseEquals(getRndAvatarObj(_diff)["cid"], Value(_cid));
}

// Each call builds a new holder, but the clips are shared statics, so the announcement clip moves
// into the latest holder.
std::shared_ptr<engine::display::Sprite> GlobalFunction::getRndSpr() {
    auto holder = std::make_shared<engine::display::Sprite>();
    holder->setTouchable(false);
    if (!s_rndMC1) {
        s_rndMC1 = ui::map::EffectLayer::newMc("rndAvatar1", 0, 0, RND_FPS);
        // Without its art there is nothing to announce: the sprite stays empty.
        if (!s_rndMC1) return holder;
        s_rndMC1->setScaleX(2);
        s_rndMC1->setScaleY(2);
        s_rndMC1->setLoop(false);
    }
    s_rndMC1->setVisible(false);
    holder->addChild(s_rndMC1);
    // The clip must already be in the holder here, because completeRndMc takes the parent of the
    // announcement as the place for the idle loop.
    if (s_rndMCShow) {
        completeRndMc(nullptr);
        return holder;
    }
    if (auto* juggler = gameJuggler()) {
        juggler->delayCall(
            [] {
                // The static is read when the delay ends, not when it is set, since the clip may
                // have been reset in between; the local pointer then keeps it alive through the
                // call.
                auto clip = s_rndMC1;
                if (!clip) return;
                restart(clip);
                clip->addEventListener(engine::events::Event::COMPLETE, engine::events::listen(&onRndComplete));
                clip->setVisible(true);
                sound::SoundManager::getOnlyExample().playSound("rndAvatar");
            },
            0.5);
    }
    return holder;
}

// The event is not used, which lets getRndSpr pass null to go straight to the idle loop.
void GlobalFunction::completeRndMc(engine::events::Event*) {
    if (!s_rndMC1) return;
    s_rndMC1->removeEventListener(engine::events::Event::COMPLETE, engine::events::listen(&onRndComplete));
    auto* parent = s_rndMC1->parent();
    if (!parent) return;
    if (!s_rndMC2) s_rndMC2 = ui::map::EffectLayer::newMc("rndAvatar2", 0, 0, RND_FPS);
    if (s_rndMC2) {
        s_rndMC2->setLoop(true);
        restart(s_rndMC2);
        parent->addChild(s_rndMC2);
    }
    s_rndMC1->removeFromParent();
    s_rndMC1->stop();
    // From now on getRndSpr skips the announcement, even if the idle clip could not be made.
    s_rndMCShow = true;
}

void GlobalFunction::stopRndSpr() {
    if (s_rndMC1) s_rndMC1->stop();
    if (s_rndMC2) s_rndMC2->stop();
}

void GlobalFunction::resetEncountersForTests() {
    s_rndMC1.reset();
    s_rndMC2.reset();
    s_rndMCShow = false;
    ROLL_LIST = Value::newArray();
}

}  // namespace com::pelvan::game::global
