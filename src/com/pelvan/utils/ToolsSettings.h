#pragma once
// What the text helpers read of the game's global state: texts by id, the default colour palette,
// the game font and the English edition switch.

#include <string>

#include "platform/Value.h"

namespace com::pelvan::utils {

class ToolsSettings {
public:
    ToolsSettings() = delete;

    // The text of a numeric text id (GlobalLanguageStr::getLanguageStr without arguments).
    static std::string languageStr(int id);
    // The default palette of the colour markup (GlobalTextStyle::COLOR_W_B_Y_O).
    static const platform::Value& defaultPalette();
    // The game's main font (GlobalConfig::FONT_0).
    static std::string gameFont();
    // The English edition breaks lines by words (MainConfig::s_isEnglish).
    static bool isEnglish();
};

}  // namespace com::pelvan::utils
