#pragma once
// Background music and sound effects, including the heroes' voice lines. Static members; the
// singleton (getOnlyExample) only carries the voice cool-down.
//
// Sounds are MP3 files of the application's audio folder (MainConfig::s_appAssetsDir, then
// s_appAssetsDirString + "assets/audio/" + name + ".mp3"), loaded once per run on first use through
// the asset manager and played from it; a request for a sound not loaded yet is carried out when its
// load completes. Only names of letters, digits, "_" and "-" are loaded: any other name goes into a
// file path, so it is logged once and stays silent. A request made while the asset manager is busy
// waits and is loaded on the first frame the manager is idle. One music track plays at a time and
// loops from 45 ms; fadeMusic fades it out on the battle scene's juggler.
//
// The battle scene's juggler is asked for through a source that the battle scene installs; until
// then a stand-in owning one juggler serves (sceneJuggler()).

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace engine::animation { class Juggler; }
namespace platform::media { class Sound; }

namespace com::pelvan::sound {

class MusicObj;

class SoundManager {
public:
    // Names of the tracks (filled from the start-up document).
    static inline std::string SOUND_COMBAT_0;
    static inline std::string SOUND_COMBAT_1;
    static inline std::string SOUND_COMBAT_2;
    static inline std::string SOUND_COMBAT_3;
    static inline std::string SOUND_COMBAT_4;
    static inline std::string SOUND_COMBAT_5;
    static inline std::string SOUND_MAIN;
    static inline std::string SOUND_LOADING;

    static constexpr double AVATAR_SOUND_CD = 0.85;
    static constexpr double FADE_OUT_TIME = 1.0;

    static inline bool isMusicPlay = true;
    static inline bool isSoundPlay = true;
    static inline std::shared_ptr<MusicObj> m_music;
    // name -> {t, v}: t 1 voice, 2 effect, 3 music; v the volume asked for.
    static inline platform::Value m_load = platform::Value::newObject();
    static inline platform::Value m_loadwait = platform::Value::newObject();
    // Every name handed to load, mapped to 1.
    static inline platform::Value m_loaded = platform::Value::newObject();
    // Sounds getSound consults first (nothing in the game fills it).
    static inline std::map<std::string, std::shared_ptr<platform::media::Sound>> soundLib;
    // getTimer() when the last voice started; negative: none yet.
    static inline double m_lastAvatarSound = -1;
    static inline int m_musicType = 0;

    // Cool-down of the voice channel in milliseconds.
    int avatarSoundCd = 0;

    static SoundManager& getOnlyExample();

    void init();
    void setSound(bool _isPlay);
    void setMusic(bool _isPlay);
    void setAllMusic(bool _isPlay, bool _del);
    void autoSoundAndMusic();
    bool save();
    void playMusic(const std::string& sndName, double vol);
    void stopMusic(bool _del);
    void fadeMusic();
    // A negative volume (the default) plays at the normal volume, 1.
    void playSound(const std::string& sndName, double vol = -1);
    void playAvatar(const std::string& sndName, double vol);
    std::shared_ptr<platform::media::Sound> getSound(const std::string& sndName) const;
    void load(int _type, const std::string& sndName, double vol);
    void onMusicComplete();

    // The file of a sound name.
    static std::string soundPath(const std::string& sndName);
    // Whether a name may be loaded: letters, digits, "_" and "-" only.
    static bool isValidName(const std::string& sndName);

    // The battle scene's juggler; the source answers it (null source: the stand-in's).
    static std::shared_ptr<engine::animation::Juggler> sceneJuggler();
    static void setSceneJugglerSource(std::function<std::shared_ptr<engine::animation::Juggler>()> source);
    // Whether a source is set (the battle scene's install sets it).
    static bool hasSceneJugglerSource();

    static void resetForTests();

private:
    SoundManager();
    void startLoads();
    void watchForIdle();
    void onLoadProgress(double ratio);
};

}  // namespace com::pelvan::sound
