#pragma once
// Test fixture for the text widgets: installs an asset manager whose atlas holds plain pictures of
// the given names and sizes (one colour each), so GlobalFunction's picture lookups find them.
// Needs a live engine (a GPU context) while it is made; removes the asset manager and the texture
// cache when it goes.

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/assets/AssetManager.h"
#include "platform/geom/Rectangle.h"

namespace zavtest {

struct HtmlWidgetPictures {
    struct Picture {
        const char* name;
        int width;
        int height;
    };
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();

    HtmlWidgetPictures(std::initializer_list<Picture> pictures, std::uint32_t color = 0xFF8090A0) {
        // One row per picture, left-aligned, in a 256-wide sheet.
        int height = 0;
        for (const Picture& p : pictures) height += p.height + 1;
        auto atlas = std::make_shared<engine::textures::TextureAtlas>(
            engine::textures::Texture::fromColor(256, std::max(1, height), color));
        int y = 0;
        for (const Picture& p : pictures) {
            atlas->addRegion(p.name, std::make_shared<platform::geom::Rectangle>(0, y, p.width, p.height));
            y += p.height + 1;
        }
        assets->addTextureAtlas("html32_widgets", atlas);
        com::pelvan::game::global::GlobalData::s_assetManager = assets;
    }
    ~HtmlWidgetPictures() {
        com::pelvan::game::global::GlobalData::s_assetManager.reset();
        com::pelvan::game::global::GlobalFunction::resetForTests();
    }
    HtmlWidgetPictures(const HtmlWidgetPictures&) = delete;
    HtmlWidgetPictures& operator=(const HtmlWidgetPictures&) = delete;
};

}  // namespace zavtest
