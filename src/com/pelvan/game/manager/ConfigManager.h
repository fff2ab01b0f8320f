#pragma once
// The reader of the embedded configuration documents (the one instance: getInstance()).
//
// init() reads, once at start-up:
// - "initWord": versions, the gateway path, the font, switches and names into MainConfig; the
//   sound names, the tutorial's two opponents and the loading tips are kept here until the
//   classes that use them read them;
// - "uiPosition": the named positions (uiPos / getUIPos);
// - "initLoader": the art libraries of the start-up loader, into GlobalData::s_mConfigInitLoader;
// - "language_tw": the language table of GlobalLanguageStr, made a hash map once.
// A missing element or attribute reads as "". A document that is missing or not well-formed
// stops start-up: init throws DocumentError naming the document.

#include <functional>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "platform/errors/Error.h"

namespace com::pelvan::game::manager {

class ConfigManager {
public:
    class DocumentError : public platform::errors::Error {
    public:
        DocumentError(const std::string& document, const std::string& reason)
            : platform::errors::Error("embedded document \"" + document + "\": " + reason), mDocument(document) {}
        const std::string& document() const noexcept { return mDocument; }

    private:
        std::string mDocument;
    };

    // Attribute names of a position entry.
    static constexpr const char* POSX = "posX";
    static constexpr const char* POSY = "posY";
    static constexpr const char* UI = "ui";
    static constexpr const char* WIDTH = "width";
    static constexpr const char* HEIGHT = "height";
    static constexpr const char* SCALE = "scale";
    static constexpr const char* SCALEX = "scaleX";
    static constexpr const char* SCALEY = "scaleY";
    static constexpr const char* FRAMENUM = "frameNum";

    static ConfigManager& getInstance();

    void init();
    bool initialized() const { return mInitialized; }

    // Name -> position entry (an object of the entry's attributes: "ui" a string, the others
    // numbers); every entry of the document, and no others.
    const platform::Value& uiPos() const { return uiPosDir; }
    // The entry of that name, or null when the document has none.
    platform::Value getUIPos(const std::string& _uiName) const;

    // ---- Values kept for the classes that will read them ----
    std::vector<std::string> soundCombat;   // SOUND_COMBAT_0 to SOUND_COMBAT_5
    std::string soundMain;
    std::string soundLoading;
    std::vector<std::string> loadingTips;

    // Where the documents come from: the embedded ones unless a test installs its own source
    // (false: no document of that name). An empty function restores the embedded documents.
    using DocumentSource = std::function<bool(const std::string& name, std::string& bytes)>;
    static void setDocumentSourceForTests(DocumentSource source);

    static void resetForTests();

    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

private:
    ConfigManager() = default;

    platform::Value uiPosDir = platform::Value::newObject();
    bool mInitialized = false;
};

}  // namespace com::pelvan::game::manager
