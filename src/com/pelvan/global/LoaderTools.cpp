/*
 * Reads an art library's manifest from disk, parses it and answers through callbacks, then lets
 * callers look up symbols in the result. The read and the parse run inside loadAssets itself; just
 * the answer is put off to a zero-delay timer, so a caller's callbacks do not run before
 * loadAssets has returned. The lookups scan the manifest from its start on each call and treat a
 * library without a manifest as empty.
 */
#include "com/pelvan/global/LoaderTools.h"

#include <fstream>
#include <sstream>

#include "com/pelvan/global/MainConfig.h"
#include "platform/Xml.h"
#include "platform/utils/TimerQueue.h"

namespace com::pelvan::global {

bool LoaderTools::Library::hasSymbol(const std::string& name) const {
    if (!manifest) return false;
    for (const platform::XmlNode& symbol : manifest->children("symbol")) {
        if (symbol.attribute("name") == name) return true;
    }
    return false;
}

std::string LoaderTools::Library::fontFamily(const std::string& name) const {
    if (!manifest) return {};
    for (const platform::XmlNode& symbol : manifest->children("symbol")) {
        // The first symbol with the name decides: if its kind is not "font" the answer is "", and
        // later symbols of the same name are not looked at.
        if (symbol.attribute("name") == name) return symbol.attribute("kind") == "font" ? symbol.attribute("family") : "";
    }
    return {};
}

void LoaderTools::loadAssets(const std::string& _url, Complete _onComplete, Progress _onProgress, bool /*_isFileLoad*/,
                             const std::string& /*_url2*/, Failure _onFailure) {
    std::string failure;
    Library library;
    library.url = _url;
    std::ifstream in(_url, std::ios::binary);
    if (!in) {
        failure = "cannot open " + _url;
    } else {
        std::stringstream bytes;
        bytes << in.rdbuf();
        if (in.bad()) {
            failure = "cannot read " + _url;
        } else {
            try {
                library.bytes = bytes.str();
                library.manifest = std::make_shared<platform::XmlNode>(platform::XmlNode::parse(library.bytes));
                // Well-formed XML with another root element is a failure too; the filled manifest
                // then goes no further, since a non-empty reason leads to onFailure alone.
                if (library.manifest->name() != "library") failure = "not a library manifest: " + _url;
            } catch (const platform::XmlError& e) {
                failure = std::string("bad manifest ") + _url + ": " + e.what();
            }
        }
    }
    platform::utils::setTimeout(
        [library = std::move(library), failure = std::move(failure), onComplete = std::move(_onComplete),
         onProgress = std::move(_onProgress), onFailure = std::move(_onFailure)] {
            if (!failure.empty()) {
                if (onFailure) onFailure(failure);
                return;
            }
            if (onProgress) onProgress(1);
            if (onComplete) onComplete(library);
        },
        0);
}

std::string LoaderTools::resolve(const std::string& relative) {
    const std::string& dir = MainConfig::s_appAssetsDir;
    if (dir.empty()) return relative;
    // Both "art" and "art/" turn "a.xml" into "art/a.xml". back() needs a non-empty string, hence
    // the test before it.
    return dir.back() == '/' ? dir + relative : dir + "/" + relative;
}

}  // namespace com::pelvan::global
