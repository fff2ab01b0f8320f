#pragma once
// Loads the art libraries of the start-up loader. A library is data only (a manifest of symbols
// and its pictures, see ARCHITECTURE.md); nothing loaded is ever run as code.
//
// loadAssets reads the library's manifest and answers on a later turn of the main loop: the
// completion with the library, or the failure with its reason (a missing or unreadable file, a
// manifest that is not well-formed). Each call answers exactly once.

#include <functional>
#include <memory>
#include <string>

namespace platform { class XmlNode; }

namespace com::pelvan::global {

class LoaderTools {
public:
    LoaderTools() = delete;

    // One loaded library: where it came from and its manifest.
    struct Library {
        std::string url;
        std::shared_ptr<platform::XmlNode> manifest;
        std::string bytes;  // the manifest's text
        // True when the manifest declares a symbol of that name.
        bool hasSymbol(const std::string& name) const;
        // The font family of the font symbol of that name; "" when there is no such font symbol.
        std::string fontFamily(const std::string& name) const;
    };

    using Complete = std::function<void(const Library&)>;
    using Progress = std::function<void(double fraction)>;
    using Failure = std::function<void(const std::string& reason)>;

    // `_isFileLoad`: the bytes are read from the file first (both ways read the file here);
    // `_url2` is accepted and not used. `_onProgress` hears 1 once the bytes are in.
    static void loadAssets(const std::string& _url, Complete _onComplete, Progress _onProgress = nullptr,
                           bool _isFileLoad = false, const std::string& _url2 = "", Failure _onFailure = nullptr);

    // The path of `relative` below the application's folder (MainConfig::s_appAssetsDir).
    static std::string resolve(const std::string& relative);
};

}  // namespace com::pelvan::global
