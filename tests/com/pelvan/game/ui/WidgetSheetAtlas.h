#pragma once
// Test fixture: a small generated atlas of flat pictures under the names the widgets ask for,
// installed as the game's asset manager (GlobalData::s_assetManager) for the fixture's life. Each
// picture is its colour with a 1-pixel border at 60 % brightness, so that a drawn picture shows
// its edges. Needs an engine with a GPU context (recording or headless).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/assets/AssetManager.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"

namespace zavtest {

struct AtlasPicture {
    std::string name;
    int width;
    int height;
    std::uint32_t color;  // 0xRRGGBB, opaque
};

class WidgetSheetAtlas {
public:
    explicit WidgetSheetAtlas(const std::vector<AtlasPicture>& pictures, int atlasWidth = 256) {
        using platform::geom::Rectangle;
        // Shelf packing with a gap of one pixel.
        std::vector<Rectangle> places;
        int x = 0, y = 0, shelf = 0;
        for (const AtlasPicture& p : pictures) {
            if (x + p.width > atlasWidth) {
                x = 0;
                y += shelf + 1;
                shelf = 0;
            }
            places.emplace_back(x, y, p.width, p.height);
            x += p.width + 1;
            shelf = std::max(shelf, p.height);
        }
        const int height = std::max(1, y + shelf);
        auto bitmap = std::make_shared<platform::display::BitmapData>(atlasWidth, height, true, 0);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const Rectangle& r = places[i];
            const std::uint32_t c = pictures[i].color;
            bitmap->fillRect(r, 0xFF000000u | dim(c));
            if (r.width > 2 && r.height > 2) bitmap->fillRect(Rectangle(r.x + 1, r.y + 1, r.width - 2, r.height - 2), 0xFF000000u | c);
        }
        auto atlas = std::make_shared<engine::textures::TextureAtlas>(
            engine::textures::Texture::fromBitmapData(bitmap, false));
        for (std::size_t i = 0; i < pictures.size(); ++i)
            atlas->addRegion(pictures[i].name, std::make_shared<Rectangle>(places[i]));
        assets->addTextureAtlas("widgets", atlas);
        com::pelvan::game::global::GlobalData::s_assetManager = assets;
    }
    ~WidgetSheetAtlas() {
        com::pelvan::game::global::GlobalData::s_assetManager.reset();
        com::pelvan::game::global::GlobalFunction::resetForTests();
    }
    WidgetSheetAtlas(const WidgetSheetAtlas&) = delete;
    WidgetSheetAtlas& operator=(const WidgetSheetAtlas&) = delete;

    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();

private:
    static std::uint32_t dim(std::uint32_t c) {
        auto ch = [c](int shift) { return ((((c >> shift) & 0xFF) * 6 / 10) & 0xFF) << shift; };
        return ch(16) | ch(8) | ch(0);
    }
};

}  // namespace zavtest
