/*
 * Loads the four embedded documents and spreads their values over static fields of other classes
 * and the members of the one instance. init does the work in two phases: it parses everything into
 * locals, then assigns, so code that reads those statics must run after it. readDocument is the
 * single way in, taking bytes from the installed source or the embedded documents and turning
 * either kind of failure into a DocumentError. Positions stay here and are looked up by name
 * through getUIPos.
 */
#include "com/pelvan/game/manager/ConfigManager.h"
#include "com/pelvan/game/module/guide/GuideData.h"

#include "com/pelvan/sound/SoundManager.h"

#include <memory>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/manager/EmbeddedDocuments.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/Xml.h"

namespace com::pelvan::game::manager {

using com::pelvan::global::MainConfig;
using global::GlobalData;
using global::GlobalLanguageStr;

namespace {

// Held outside the instance, so a test can install a source before the first getInstance() call.
ConfigManager::DocumentSource& documentSource() {
    static ConfigManager::DocumentSource source;
    return source;
}

std::unique_ptr<ConfigManager>& instancePtr() {
    static std::unique_ptr<ConfigManager> instance;
    return instance;
}

// A parse failure is rethrown with its line and column, so callers of init need to catch only
// DocumentError for a missing or malformed document.
platform::XmlNode readDocument(const std::string& name) {
    std::string bytes;
    const auto& source = documentSource();
    const bool found = source ? source(name, bytes) : EmbeddedDocuments::find(name, bytes);
    if (!found) throw ConfigManager::DocumentError(name, "not found");
    try {
        return platform::XmlNode::parse(bytes);
    } catch (const platform::XmlError& e) {
        throw ConfigManager::DocumentError(name, std::string(e.what()) + " (line " + std::to_string(e.line()) +
                                                     ", column " + std::to_string(e.column()) + ")");
    }
}

// The attribute "str" of the first element so named; "" when there is none.
std::string str(const platform::XmlNode& doc, const char* element) { return doc.child(element).attribute("str"); }

}  // namespace

ConfigManager& ConfigManager::getInstance() {
    auto& p = instancePtr();
    if (!p) p.reset(new ConfigManager());
    return *p;
}

void ConfigManager::init() {
    // Read every document before changing anything, so a bad one leaves no half-set state.
    const platform::XmlNode initWord = readDocument("initWord");
    const platform::XmlNode uiPosition = readDocument("uiPosition");
    const platform::XmlNode initLoader = readDocument("initLoader");
    const platform::XmlNode language = readDocument("language_tw");

    // Assignments start only here, after the last call that can throw a DocumentError.
    MainConfig::VERSION_CURR = str(initWord, "version_curr");
    MainConfig::VERSION_CLEAR = str(initWord, "version_clear");
    MainConfig::VERSION_CURR_TW = str(initWord, "version_curr_tw");
    MainConfig::VERSION_CURR_TW_ANDROID = str(initWord, "version_curr_tw_android");
    MainConfig::SERVER_ADDRESS_GATEWAY = str(initWord, "SERVER_ADDRESS_GATEWAY");
    MainConfig::s_font = str(initWord, "font");
    MainConfig::s_casionBgUiName = str(initWord, "casionBgUiName");
    // The test build's switches exist only in debug builds.
    MainConfig::s_isTest = MainConfig::isDebugBuild() && str(initWord, "isTest") == "1";
    // Just the exact text "1" turns a switch on; "true", "01" or a missing element leaves it off.
    MainConfig::s_isPlayMusicTheme = str(initWord, "isPlayMusicTheme") == "1";
    MainConfig::s_idCenter_DN = str(initWord, "idCenter_DN") == "1";

    // Cleared first so that a second init does not append to the old list. The loop then adds
    // exactly six entries, missing ones as "", and the copy into SoundManager below indexes 0 to 5
    // on the strength of that.
    soundCombat.clear();
    for (int i = 0; i < 6; ++i) soundCombat.push_back(str(initWord, ("SOUND_COMBAT_" + std::to_string(i)).c_str()));
    soundMain = str(initWord, "SOUND_MAIN");
    soundLoading = str(initWord, "SOUND_LOADING");
    {
        using com::pelvan::sound::SoundManager;
        // The order of these pointers is the mapping: entry i receives SOUND_COMBAT_i, so the list
        // and the loop bounds must change together.
        std::string* tracks[] = {&SoundManager::SOUND_COMBAT_0, &SoundManager::SOUND_COMBAT_1,
                                 &SoundManager::SOUND_COMBAT_2, &SoundManager::SOUND_COMBAT_3,
                                 &SoundManager::SOUND_COMBAT_4, &SoundManager::SOUND_COMBAT_5};
        for (int i = 0; i < 6; ++i) *tracks[i] = soundCombat[std::size_t(i)];
        SoundManager::SOUND_MAIN = soundMain;
        SoundManager::SOUND_LOADING = soundLoading;
    }
    module::guide::GuideData::MONSTER_PHYSICAL = str(initWord, "MONSTER_PHYSICAL");
    module::guide::GuideData::MONSTER_MAGIC = str(initWord, "MONSTER_MAGIC");
    loadingTips.clear();
    for (const auto& tip : initWord.children("tip")) loadingTips.push_back(tip.attribute("str"));

    // Built apart and moved into uiPosDir when complete, which also drops the positions of an
    // earlier init.
    platform::Value positions = platform::Value::newObject();
    for (const auto& entry : uiPosition.children()) {
        const std::string name = entry.attribute("name");
        // Entries are found by name alone, so one without a name could not be looked up and is
        // left out.
        if (name.empty()) continue;
        platform::Value pos = platform::Value::newObject();
        for (const char* key : {POSX, POSY, WIDTH, HEIGHT, SCALE, SCALEX, SCALEY, FRAMENUM}) {
            // An absent attribute leaves its key unset instead of storing 0, so a reader can tell
            // "not given" from a real zero.
            if (entry.hasAttribute(key)) pos.set(key, platform::StringToNumber(entry.attribute(key)));
        }
        if (entry.hasAttribute(UI)) pos.set(UI, entry.attribute(UI));
        positions.set(name, std::move(pos));
    }
    uiPosDir = std::move(positions);

    // The local document ends with init, so a shared copy is handed to GlobalData.
    GlobalData::s_mConfigInitLoader = platform::Value(std::make_shared<platform::XmlNode>(initLoader));
    GlobalLanguageStr::setLanguageTable(language);
    // Set last: if the first init throws, initialized() stays false.
    mInitialized = true;
}

platform::Value ConfigManager::getUIPos(const std::string& _uiName) const {
    if (!uiPosDir.has(_uiName)) return platform::Value::null();
    return uiPosDir.get(_uiName);
}

// Takes effect at the next init; values already loaded stay as they are.
void ConfigManager::setDocumentSourceForTests(DocumentSource source) { documentSource() = std::move(source); }

void ConfigManager::resetForTests() {
    // References obtained from getInstance() dangle after this. The statics that init filled in
    // other classes keep their values.
    instancePtr().reset();
    documentSource() = nullptr;
}

}  // namespace com::pelvan::game::manager
