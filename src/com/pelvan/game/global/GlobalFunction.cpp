/*
 * Applies the stored sound switches at start-up and takes server configuration into GlobalData,
 * whose static fields carry all the results. The sound path reads the device store first, then
 * derives both switches from the shared settings, and only then drives the sound manager. The
 * configuration path merges each reply into one cached object, while the arena tiers and titles
 * are derived once and then kept.
 */
#include "com/pelvan/game/global/GlobalFunction.h"

#include "com/pelvan/game/global/ContestRules.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/PlayerView.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "platform/utils/DateNow.h"
#include "platform/utils/Trace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace com::pelvan::game::global {

platform::Value GlobalFunction::newDate(const platform::Value& _n) { return com::pelvan::utils::GameCalendar::newDate(_n); }

void GlobalFunction::functionNull() {}

void GlobalFunction::resetForTests() {
    // A test's alert factory records into that test's own objects: it goes with them.
    s_alertFactory = nullptr;
    resetTextureCacheForTests();
    PlayerView::get().resetForTests();
}

namespace {

// Missing settings or a missing entry read as off, and so does a number other than 1: 1 is on, 0
// and 2 are off.
bool switchIsOn(const char* name) {
    const platform::Value& settings = GlobalData::s_localMusic;
    if (!settings.toBoolean()) return false;
    const platform::Value& value = settings[name];
    return value.toBoolean() && value.toInt32() == 1;
}

}  // namespace

bool GlobalFunction::getSYS_music() { return switchIsOn("music"); }

bool GlobalFunction::getSYS_sound() { return switchIsOn("sound"); }

void GlobalFunction::setGameSoundInit(bool _isLoading) {
    using com::pelvan::sound::SoundManager;
    const platform::Value stored = GlobalLocalStore::getCurrMusic();
    if (stored.toBoolean()) {
        // This must come before the getSYS_music and getSYS_sound calls below, which read
        // s_localMusic and not the store.
        GlobalData::s_localMusic = stored;
    } else {
        try {
            GlobalLocalStore::setCurrMusic(GlobalData::s_localMusic);
        } catch (const std::exception& e) {
            // The switches still apply for this run; the next start tries to store them again.
            platform::utils::trace(std::string("[GlobalFunction] The sound settings could not be stored: ") + e.what());
        }
    }
    SoundManager& sound = SoundManager::getOnlyExample();
    const bool music = getSYS_music();
    SoundManager::isMusicPlay = music;
    sound.setAllMusic(music, false);
    SoundManager::isSoundPlay = getSYS_sound();
    // Leaves before stopMusic, so the switches are already applied but the current track is
    // neither stopped nor replaced.
    if (_isLoading && !com::pelvan::global::MainConfig::s_isPlayMusicTheme) return;
    sound.stopMusic(false);
    sound.playMusic(_isLoading ? SoundManager::SOUND_LOADING : SoundManager::SOUND_MAIN, 0.8);
}

void GlobalFunction::formateConfig(const platform::Value& _serviceCfg) {
    if (GlobalData::s_mConfig.isNullish()) GlobalData::s_mConfig = platform::Value::newObject();
    if (_serviceCfg.isNullish() || !_serviceCfg.isObject()) return;
    // A cached configuration that is no object (a damaged entry) is replaced, not written into.
    if (!GlobalData::s_mConfig.isObject()) GlobalData::s_mConfig = platform::Value::newObject();
    // With {a: 1, b: 2} cached, a reply of {b: 3} leaves {a: 1, b: 3}.
    for (const auto& [key, table] : _serviceCfg.object()->members()) GlobalData::s_mConfig.set(key, table);
}

void GlobalFunction::formatePVProbotCfg(const platform::Value& _cfg) {
    using platform::Value;
    if (GlobalData::s_config_pvp_robot.isNullish()) {
        // The table's own objects, in the order of their numbers, each told its number.
        const Value robots = ContestRules::arenaTiers(_cfg);
        if (_cfg.isObject())
            for (const auto& [key, tier] : _cfg.object()->members()) {
                // The loop's tier is const, so the index is written through a copy that refers to
                // the same object; key "3" gives index 3 in the tier list and in _cfg itself.
                Value shared = tier;
                if (shared.isObject()) shared.set("index", Value(key).toInt32());
            }
        GlobalData::s_config_pvp_robot = robots;
    }
    // Tested apart from the tiers, so titles still missing are built on a later call even when the
    // tiers already exist.
    if (!GlobalData::s_config_pvp_robot.isNullish() && GlobalData::s_config_pvp_title.isNullish())
        GlobalData::s_config_pvp_title = ContestRules::arenaTitles(GlobalData::s_config_pvp_robot);
}

}  // namespace com::pelvan::game::global
