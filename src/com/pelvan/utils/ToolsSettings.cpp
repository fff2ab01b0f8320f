#include "com/pelvan/utils/ToolsSettings.h"

namespace com::pelvan::utils {

// Placeholder until the start-up's global classes are in.
std::string ToolsSettings::languageStr(int) { return {}; }

const platform::Value& ToolsSettings::defaultPalette() {
    static const platform::Value palette = platform::Value::newArray({0xFFFFFF, 0xFFCC66, 0xFFCC66, 0xFFCC66});
    return palette;
}

std::string ToolsSettings::gameFont() { return {}; }

bool ToolsSettings::isEnglish() { return false; }

}  // namespace com::pelvan::utils
