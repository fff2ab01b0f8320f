#pragma once
// Static game rules and shared game functions. Static only.
//
// So far the date maker the tutorial's data names, the configuration merge and the hero checks of
// the game rules; the game rules add the rest here.
//
// The hero checks are part of the game's core (they are defined in GlobalFunctionRules.cpp, which
// the core builds with): keep this header free of display includes (forward-declare engine types).

#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace engine::display { class Image; }
namespace engine::textures { class Texture; }
namespace platform::display { class Bitmap; }

namespace com::pelvan::game::global {

class GlobalFunction {
public:
    GlobalFunction() = delete;

    // The first characters of main-campaign and event-campaign stage ids.
    static constexpr const char* MAIN = "M";
    static constexpr const char* PLOY = "P";

    // Back to the start values of the class's statics.
    static void resetForTests();

    // ---- Texture cache and picture lookup (GlobalFunctionTextures.cpp) ----
    //
    // Pictures by name: atlas regions and textures registered in GlobalData::s_assetManager, else
    // art symbols (art::SymbolRegistry) drawn once into a texture and registered. Textures are
    // shared: the registry and the name list only drop their reference, never dispose a texture,
    // so an image keeps showing what it holds; the GPU memory goes with the last holder. A texture
    // drawn from a symbol keeps how it was made and is drawn again after a lost GPU context.
    // Without an asset manager every lookup gives null.

    // The most names the list of symbol textures made without options keeps.
    static constexpr int TEXTURE_MAX = 100000;
    // The picture served when one cannot be made.
    static constexpr const char* TEXTURE_DEFAULT = "guideClick0000";

    // The texture of a picture name. A name holding "_$icon" (tested first) or "_$circle" names
    // the symbol before it, in the icon or circle variant; any other name is a plain symbol name.
    // The registry is asked for the name as given, then for the name the picture is registered
    // under: with options (an object of numbers "width", "height", "scale", "x", "y": the bitmap's
    // size and the symbol's scale and offset) the symbol name + "_$circle" for the circle variant
    // (cut to a circle) and + "_$icon" otherwise; without options the bare symbol name, drawn at
    // its bounds (or at its "special_avatar" child's size), which joins the name list, oldest
    // first. A hit on a listed name moves it to the end; past TEXTURE_MAX names the oldest is
    // unregistered. An unknown symbol, one that is no sprite, or any failure gives the registry's
    // TEXTURE_DEFAULT (null when that is missing too).
    static std::shared_ptr<engine::textures::Texture> getTexture(const std::string& _str,
                                                                 const platform::Value& _cfg = platform::Value::null());
    // The texture of a bitmap symbol, registered under its name (never in the name list);
    // TEXTURE_DEFAULT when it cannot be made.
    static std::shared_ptr<engine::textures::Texture> getTextureByBD(const std::string& _assteName);
    // An image of the picture (getTextureByBD with `_byBD`, else getTexture), sized to its frame.
    // Raises ArgumentError "Texture cannot be null" when not even the default picture is there.
    static std::shared_ptr<engine::display::Image> createImage(const std::string& _ui, bool _byBD = false);
    // Unregisters the name.
    static void delTextureByBD(const std::string& _assteName);
    // Cancels the asset manager's queue first with `_clearQueue`; then unregisters the name (a
    // string) or each name of an array (null entries skipped); any other value does nothing.
    static void delTextureByLoading(const platform::Value& _asstesName, bool _clearQueue = false);
    // A native bitmap of a new instance of the bitmap symbol (without bitmap data when the symbol is
    // of another kind); a name no symbol has gives an opaque red 50 x 20 bitmap.
    static std::shared_ptr<platform::display::Bitmap> getBitmapByBD(const std::string& _assteName);
    // MainConfig::classStoreIOS, null when it holds nothing.
    static platform::Value classStoreIOS();
    // The name list, oldest first.
    static std::vector<std::string> getTextureList();
    // Lowers (or restores, with TEXTURE_MAX) the list's limit.
    static void setTextureMaxForTests(int limit);
    static void resetTextureCacheForTests();

    // A date of the time value in milliseconds (its whole milliseconds, not cut to 32 bits); now
    // (the wall-clock date) when the value is null or undefined. A value that is no number gives an
    // invalid date.
    static platform::Value newDate(const platform::Value& _n = platform::Value::null());

    // ---- Hero checks (GlobalFunctionRules.cpp) ----
    // True when the "avatar" configuration has no entry (or a null one) for the template of the
    // hero id (its part before "|") with its star count raised by one.
    static bool isNullNextStarCfgId(const std::string& _id);
    // True when the id stands in the player's first team (element 0 of the player record's "team").
    static bool checkIsTeamMember(const std::string& _id);
    // True when the player's locked-hero table has an entry under the number part (after "|") of the
    // hero id.
    static bool checkLock(const std::string& _id);
    // The player's VIP level ("vip_lv" as an integer); 0 without a player record.
    static int getVipLv();
    // True when the player has never fought in the arena: the record's attrs.pvp_count equals 0
    // (loosely: 0 or a text that reads as 0); false without attrs or without pvp_count.
    static bool checkIsFirstPVP();

    // ---- Configuration ----
    // Merges the reply's tables into GlobalData::s_mConfig, one level deep: a table in the reply
    // replaces the cached one whole, a table absent from it stays. s_mConfig becomes an empty
    // object first when it is not set (also for a null `_serviceCfg`).
    static void formateConfig(const platform::Value& _serviceCfg);
    // ---- Sound start-up ----
    // Applies the stored music and sound switches (GlobalData::s_localMusic, read from the device
    // store; the current value is stored when nothing readable is) to the sound manager, then starts
    // the main track, or with `_isLoading` the loading theme, only when the start-up document enables
    // it (MainConfig::s_isPlayMusicTheme).
    static void setGameSoundInit(bool _isLoading = false);
    // True when GlobalData::s_localMusic's "music" (or "sound") reads as the integer 1.
    static bool getSYS_music();
    static bool getSYS_sound();

    // Builds GlobalData::s_config_pvp_robot (the tiers of the table, each given "index", its key
    // as an integer, sorted on it) and s_config_pvp_title ({min, max, title} per tier, the ranks
    // tiling from 1) once per run: a table already built stays as it is.
    static void formatePVProbotCfg(const platform::Value& _cfg);
};

}  // namespace com::pelvan::game::global
