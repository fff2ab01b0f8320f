/*
 * Plays a sound at once when getSound finds it; otherwise load parks the request by name in
 * m_loadwait with its type and volume. Once the asset manager is idle, startLoads moves the
 * waiting requests to m_load and queues their files, and onLoadProgress replays them through the
 * play methods. While the manager is busy, an IdleWatch on the engine's juggler checks each frame
 * and calls load with an empty name to start them. Callbacks fetch the singleton when they run
 * instead of holding a pointer to it.
 */
#include "com/pelvan/sound/SoundManager.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/sound/MusicObj.h"
#include "engine/animation/IAnimatable.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/assets/AssetManager.h"
#include "platform/errors/Error.h"
#include "platform/loader/File.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/utils/Clock.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::sound {

using com::pelvan::global::MainConfig;
using platform::Value;

namespace {

std::unique_ptr<SoundManager>& onlyExample() {
    static std::unique_ptr<SoundManager> instance;
    return instance;
}

std::function<std::shared_ptr<engine::animation::Juggler>()>& jugglerSource() {
    static std::function<std::shared_ptr<engine::animation::Juggler>()> source;
    return source;
}

std::shared_ptr<engine::animation::Juggler>& standInJuggler() {
    static std::shared_ptr<engine::animation::Juggler> juggler;
    return juggler;
}

// What the fade tween animates: the sound manager, as a tween target.
const Value& tweenTarget() {
    static const Value target = Value::newObject();
    return target;
}

// Watches the frames while requests wait for the asset manager to be idle.
class IdleWatch : public engine::animation::IAnimatable {
public:
    void advanceTime(double) override {
        if (mDone) return;
        const auto& assets = MainConfig::s_assetManager;
        if (!assets || assets->isLoading()) return;
        // Set before load runs: if the loads cannot start, watchForIdle must see this watch as
        // finished and add a new one.
        mDone = true;
        auto* juggler = engine::core::Engine::juggler();
        if (juggler) juggler->remove(this);   // this object may go now: nothing follows
        SoundManager::getOnlyExample().load(0, "", 0);   // starts the waiting loads
    }
    bool done() const noexcept { return mDone; }

private:
    bool mDone = false;
};

std::weak_ptr<IdleWatch>& idleWatch() {
    static std::weak_ptr<IdleWatch> watch;
    return watch;
}

std::set<std::string>& refusedNames() {
    static std::set<std::string> names;
    return names;
}

}  // namespace

SoundManager::SoundManager() { init(); }

SoundManager& SoundManager::getOnlyExample() {
    if (!onlyExample()) onlyExample().reset(new SoundManager());
    return *onlyExample();
}

void SoundManager::init() {
    m_music.reset();
    soundLib.clear();
    isSoundPlay = true;
    isMusicPlay = true;
}

void SoundManager::setSound(bool _isPlay) { isSoundPlay = _isPlay; }

// The switch is stored first because playMusic reads it. Switching off keeps m_music, so switching
// on can restart the same track, at volume 0.8.
void SoundManager::setMusic(bool _isPlay) {
    isMusicPlay = _isPlay;
    setAllMusic(_isPlay, false);
}

void SoundManager::setAllMusic(bool _isPlay, bool _del) {
    if (_isPlay)
        playMusic("", 0.8);
    else
        stopMusic(_del);
}

void SoundManager::autoSoundAndMusic() {
    setSound(!isSoundPlay);
    setMusic(!isMusicPlay);
}

// Packs the switches into two bits, sound 1 and music 2, and answers whether they changed since
// the last call: music alone gives 2, both give 3. m_musicType starts at 0, so a first call with
// both off answers false.
bool SoundManager::save() {
    const int type = (isSoundPlay ? 1 : 0) + (isMusicPlay ? 2 : 0);
    if (type == m_musicType) return false;
    m_musicType = type;
    return true;
}

void SoundManager::playMusic(const std::string& sndName, double vol) {
    // An empty name means the current track. A track's name is stored only when its sound was
    // found, so the replay after a load fails this test and looks the sound up again.
    if (m_music && (m_music->name == sndName || sndName.empty())) {
        m_music->stopChannel();
    } else {
        stopMusic(true);
        auto music = std::make_shared<MusicObj>();
        music->sound = getSound(sndName);
        if (music->sound) music->name = sndName;
        m_music = music;
    }
    if (!isMusicPlay) return;
    if (!m_music->sound) {
        load(3, sndName, vol);
        return;
    }
    m_music->channel = m_music->sound->play(45.0, 0, vol);
    // Repeats come from this listener, which starts the track again through playMusic at 0.8,
    // whatever volume the first pass had.
    if (m_music->channel)
        m_music->completeListener = m_music->channel->addEventListener(
            platform::media::SoundChannel::SOUND_COMPLETE, [] { getOnlyExample().onMusicComplete(); });
}

void SoundManager::onMusicComplete() {
    if (m_music) playMusic("", 0.8);
}

// Removes a running fade, found by its shared tween target, before stopping the channel. _del also
// forgets the track; without it, playMusic with an empty name can start it again.
void SoundManager::stopMusic(bool _del) {
    if (auto juggler = sceneJuggler()) juggler->removeTweens(tweenTarget());
    if (m_music) {
        m_music->stopChannel();
        if (_del) m_music.reset();
    }
}

void SoundManager::fadeMusic() {
    if (!m_music || !m_music->channel) return;
    auto tween = std::make_shared<engine::animation::Tween>(tweenTarget(), FADE_OUT_TIME, "linear");
    // The tween stores this callback, so a strong reference to itself would form a cycle and keep
    // it alive; the weak channel lets a replaced track go.
    std::weak_ptr<engine::animation::Tween> weakTween = tween;
    std::weak_ptr<platform::media::SoundChannel> channel = m_music->channel;
    tween->setOnUpdate([weakTween, channel] {
        auto t = weakTween.lock();
        auto c = channel.lock();
        // The elapsed time serves as the faded fraction because FADE_OUT_TIME is 1.0: after 0.25 s
        // the volume is 0.75. Another duration would need the time divided by it.
        if (t && c) c->setVolume(1 - t->currentTime());
    });
    if (auto juggler = sceneJuggler()) juggler->add(tween);
    m_music->forgetCompletion();   // the faded track is not looped
}

void SoundManager::playSound(const std::string& sndName, double vol) {
    if (!isSoundPlay || sndName.empty()) return;
    if (auto sound = getSound(sndName))
        sound->play(0, 0, vol < 0 ? 1.0 : vol);   // callers pass -1 for the normal volume
    else
        load(2, sndName, vol);
}

// The cool-down starts only when a voice is really played, so a request that must load first does
// not mute others. A 2000 ms line blocks further voices for 1700 ms, 0.85 of its length.
void SoundManager::playAvatar(const std::string& sndName, double vol) {
    // The monotonic clock: setting the wall clock back cannot mute the voices.
    const double now = double(platform::utils::getTimer());
    if (m_lastAvatarSound >= 0 && avatarSoundCd > now - m_lastAvatarSound) return;
    if (!isSoundPlay || sndName.empty()) return;
    if (auto sound = getSound(sndName)) {
        m_lastAvatarSound = now;
        avatarSoundCd = static_cast<int>(sound->length() * AVATAR_SOUND_CD);
        sound->play(0, 0, 1.5 * (vol < 0 ? 1.0 : vol));   // -1 is the normal volume, as for sounds
    } else {
        load(1, sndName, vol);
    }
}

std::shared_ptr<platform::media::Sound> SoundManager::getSound(const std::string& sndName) const {
    if (auto it = soundLib.find(sndName); it != soundLib.end() && it->second) return it->second;
    return MainConfig::s_assetManager ? MainConfig::s_assetManager->getSound(sndName) : nullptr;
}

bool SoundManager::isValidName(const std::string& sndName) {
    if (sndName.empty()) return false;
    // unsigned char keeps isalnum defined for bytes above 0x7F; the 0x80 test then refuses letters
    // that a locale might add. theme_01 passes, a/b and a.b do not.
    for (unsigned char c : sndName)
        if (!(std::isalnum(c) || c == '_' || c == '-') || c >= 0x80) return false;
    return true;
}

std::string SoundManager::soundPath(const std::string& sndName) {
    // The path operator drops its left side when the right is absolute, so s_appAssetsDirString
    // has to stay relative for s_appAssetsDir to count.
    return (std::filesystem::path(MainConfig::s_appAssetsDir) /
            (MainConfig::s_appAssetsDirString + "assets/audio/" + sndName + ".mp3"))
        .string();
}

void SoundManager::load(int _type, const std::string& sndName, double vol) {
    if (!sndName.empty()) {
        if (m_loaded.has(sndName)) return;
        // Marked on request, not on completion: a repeat while the file is loading is dropped, and
        // the first request's type and volume stay. A file that fails to load is not asked for
        // again either.
        m_loaded.set(sndName, 1);
        if (!isValidName(sndName)) {
            if (refusedNames().insert(sndName).second)
                platform::utils::trace("[SoundManager] Sound name refused (letters, digits, \"_\" and \"-\" only): '" +
                                       sndName + "'");
            return;
        }
        m_loadwait.set(sndName, Value::newObject({{"t", _type}, {"v", vol}}));
    }
    if (m_loadwait.length() == 0) return;
    const auto& assets = MainConfig::s_assetManager;
    if (!assets || assets->isLoading()) {
        watchForIdle();
        return;
    }
    startLoads();
}

void SoundManager::startLoads() {
    const auto& assets = MainConfig::s_assetManager;
    std::vector<std::string> names;
    for (const auto& [name, entry] : m_loadwait.object()->members()) {
        m_load.set(name, entry);
        names.push_back(name.str());
    }
    m_loadwait = Value::newObject();
    for (const auto& name : names)
        assets->enqueue(Value(std::make_shared<platform::loader::File>(soundPath(name))));
    try {
        assets->loadQueue([](double ratio) { getOnlyExample().onLoadProgress(ratio); });
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const platform::errors::Error*>(&e);
        platform::utils::trace("[SoundManager] Sounds wait: " + (error ? error->message() : std::string(e.what())));
        // The requests go back to the waiting list because load would turn their names away as
        // already marked in m_loaded.
        for (const auto& [name, entry] : m_load.object()->members()) m_loadwait.set(name, entry);
        m_load = Value::newObject();
        watchForIdle();
    }
}

void SoundManager::onLoadProgress(double ratio) {
    if (ratio != 1.0) return;
    // Taken out before the replay, so a second report of 1.0 finds nothing to repeat. A sound
    // still missing is stopped by m_loaded in load and cannot loop; of several voices, the first
    // to play can mute the rest through its cool-down.
    const Value done = m_load;
    m_load = Value::newObject();
    for (const auto& [key, entry] : done.object()->members()) {
        const std::string name = key.str();
        const int t = entry["t"].asInt();
        const double v = entry["v"].toNumber();
        if (t == 1) playAvatar(name, v);
        else if (t == 2) playSound(name, v);
        else if (t == 3) playMusic(name, v);
    }
}

void SoundManager::watchForIdle() {
    // One pending watch serves all waiting requests; a finished one may still be alive while it
    // calls load, hence the done test.
    if (auto watch = idleWatch().lock(); watch && !watch->done()) return;
    auto* juggler = engine::core::Engine::juggler();
    if (!juggler) return;   // without an engine the next request starts them
    auto watch = std::make_shared<IdleWatch>();
    idleWatch() = watch;
    juggler->add(watch);
}

std::shared_ptr<engine::animation::Juggler> SoundManager::sceneJuggler() {
    if (jugglerSource()) return jugglerSource()();
    if (!standInJuggler()) standInJuggler() = std::make_shared<engine::animation::Juggler>();
    return standInJuggler();
}

void SoundManager::setSceneJugglerSource(std::function<std::shared_ptr<engine::animation::Juggler>()> source) {
    jugglerSource() = std::move(source);
}

bool SoundManager::hasSceneJugglerSource() { return bool(jugglerSource()); }

void SoundManager::resetForTests() {
    // Detaches the listener while the track is still reachable, so a late completion cannot create
    // a new singleton.
    if (m_music) m_music->stopChannel();
    onlyExample().reset();
    SOUND_COMBAT_0.clear();
    SOUND_COMBAT_1.clear();
    SOUND_COMBAT_2.clear();
    SOUND_COMBAT_3.clear();
    SOUND_COMBAT_4.clear();
    SOUND_COMBAT_5.clear();
    SOUND_MAIN.clear();
    SOUND_LOADING.clear();
    isMusicPlay = true;
    isSoundPlay = true;
    m_music.reset();
    m_load = Value::newObject();
    m_loadwait = Value::newObject();
    m_loaded = Value::newObject();
    soundLib.clear();
    m_lastAvatarSound = -1;
    m_musicType = 0;
    jugglerSource() = nullptr;
    standInJuggler().reset();
    idleWatch().reset();
    refusedNames().clear();
}

}  // namespace com::pelvan::sound
