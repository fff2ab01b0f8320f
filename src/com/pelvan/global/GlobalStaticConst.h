#pragma once
// Platform flags and asset-path constants. Static only.

namespace com::pelvan::global {

class GlobalStaticConst {
public:
    GlobalStaticConst() = delete;

    // 1 or 2: picks the texture and font folders "assets/textures/{0}x", "assets/fonts/{0}x" and
    // the "bitmap" libraries. 2 when the device has at least 1.5 pixels per stage unit.
    static inline unsigned s_scaleFactor = 1;
    // The phone platforms; false on the desktop.
    static inline bool s_isIOS = false;
    static inline bool s_isAndroid = false;
    static inline bool s_IOS_iPad = false;

    static constexpr const char* PATH_ASSETS_LIBS = "assets/libs";
    // Kinds of the start-up loader's entries.
    static constexpr const char* INIT_CONFIG_XML_TYPE_FONT = "font";
    static constexpr const char* INIT_CONFIG_XML_TYPE_LIB = "lib";
    static constexpr const char* INIT_CONFIG_XML_TYPE_BITMAP = "bitmap";
    static constexpr const char* INIT_CONFIG_XML_TYPE_BG = "bg";

    static void resetForTests();
};

}  // namespace com::pelvan::global
