#pragma once
// The stand-in art's atlases on the GPU, for pixel tests that draw with the same pictures the
// stand-in build ships. Every page is added, so a test does not depend on the page the packer put a
// picture on (a picture's size in the hint table moves others to other pages).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/assets/AssetManager.h"
#include "platform/Xml.h"
#include "platform/display/PngCodec.h"
#include "support/SourcePaths.h"

namespace standinart {

inline std::string assetsDir() { return zavtest::binaryDir() + "/standin-art/assets"; }

// Adds every atlas page at scale 1 to `assets` under its file name ("standin_7"). Needs a current
// GPU context.
inline void addAtlases(engine::assets::AssetManager& assets) {
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir() + "/textures/1x"))
        if (entry.path().extension() == ".xml") pages.push_back(entry.path());
    std::sort(pages.begin(), pages.end());
    for (const std::filesystem::path& xmlPath : pages) {
        std::filesystem::path pngPath = xmlPath;
        pngPath.replace_extension(".png");
        auto texture = engine::textures::Texture::fromBitmapData(platform::display::PngCodec::readFile(pngPath.string()));
        std::ifstream in(xmlPath);
        const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        assets.addTextureAtlas(xmlPath.stem().string(),
                               std::make_shared<engine::textures::TextureAtlas>(texture, platform::XmlNode::parse(xml)));
    }
}

}  // namespace standinart
