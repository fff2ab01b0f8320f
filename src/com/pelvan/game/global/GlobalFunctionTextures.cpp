// GlobalFunction: the texture cache and picture lookup.

#include <exception>
#include <list>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/utils/AssetManager.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/MovieClip.h"
#include "platform/display/NativeStageRenderer.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::global {

using engine::textures::Texture;
using platform::Value;
using platform::display::BitmapData;
using TexturePtr = std::shared_ptr<Texture>;

namespace {

constexpr std::string_view kIcon = "_$icon";
constexpr std::string_view kCircle = "_$circle";

// The names of symbol textures made without options, oldest first, with an index from each name
// to its places in the list (a name can stand twice when its texture was removed by other means
// and made again), so that touching and evicting take constant time.
class NameList {
public:
    void append(const std::string& name) {
        mOrder.push_back(name);
        mPlaces[name].push_back(std::prev(mOrder.end()));
    }
    // Moves the first place of the name to the end; false when the name is not listed.
    bool touch(const std::string& name) {
        auto found = mPlaces.find(name);
        if (found == mPlaces.end()) return false;
        auto& places = found->second;
        const auto first = places.front();
        mOrder.splice(mOrder.end(), mOrder, first);
        places.erase(places.begin());
        places.push_back(first);
        return true;
    }
    std::optional<std::string> popOldest() {
        if (mOrder.empty()) return std::nullopt;
        std::string name = std::move(mOrder.front());
        mOrder.pop_front();
        auto found = mPlaces.find(name);
        found->second.erase(found->second.begin());
        if (found->second.empty()) mPlaces.erase(found);
        return name;
    }
    std::size_t size() const noexcept { return mOrder.size(); }
    std::vector<std::string> names() const { return {mOrder.begin(), mOrder.end()}; }
    void clear() {
        mOrder.clear();
        mPlaces.clear();
    }

private:
    std::list<std::string> mOrder;
    std::unordered_map<std::string, std::vector<std::list<std::string>::iterator>> mPlaces;
};

NameList& nameList() {
    static NameList list;
    return list;
}

int& textureMax() {
    static int limit = GlobalFunction::TEXTURE_MAX;
    return limit;
}

enum class Variant { Plain, Icon, Circle };

struct PictureName {
    std::string symbol;
    Variant variant = Variant::Plain;
};

PictureName parseName(const std::string& name) {
    if (auto at = name.find(kIcon); at != std::string::npos) return {name.substr(0, at), Variant::Icon};
    if (auto at = name.find(kCircle); at != std::string::npos) return {name.substr(0, at), Variant::Circle};
    return {name, Variant::Plain};
}

// How a texture was drawn from a symbol, to draw it again after a lost GPU context.
struct Recipe {
    std::string symbol;
    Value options;  // null: drawn at the symbol's bounds
    Variant variant = Variant::Plain;
};

TexturePtr registryTexture(const std::string& name) {
    const auto& assets = GlobalData::s_assetManager;
    return assets ? assets->getTexture(name) : nullptr;
}

TexturePtr defaultTexture() { return registryTexture(GlobalFunction::TEXTURE_DEFAULT); }

std::shared_ptr<platform::display::Sprite> newSprite(const std::string& symbol) {
    auto factory = art::SymbolRegistry::find(symbol);
    if (!factory) return nullptr;
    auto instance = factory();
    auto* object = std::get_if<std::shared_ptr<platform::display::DisplayObject>>(&instance);
    auto sprite = object ? std::dynamic_pointer_cast<platform::display::Sprite>(*object) : nullptr;
    if (!sprite) throw std::runtime_error("the symbol " + symbol + " is no sprite");
    return sprite;
}

std::shared_ptr<BitmapData> newBitmapData(const std::string& symbol) {
    auto factory = art::SymbolRegistry::find(symbol);
    if (!factory) return nullptr;
    auto instance = factory();
    auto* data = std::get_if<std::shared_ptr<BitmapData>>(&instance);
    return data ? *data : nullptr;
}

// The bitmap of the recipe; throws when the symbol is not a sprite (or its "special_avatar" not a
// clip). Null when no symbol has the name.
std::shared_ptr<BitmapData> draw(const Recipe& recipe) {
    auto sprite = newSprite(recipe.symbol);
    if (!sprite) return nullptr;
    using utils::Tools;
    if (recipe.options.isObject()) {
        auto data = Tools::formatBitmapDataScale(*sprite, recipe.options);
        if (recipe.variant == Variant::Circle) {
            auto circle = Tools::formatBitmapCircle(*data);
            data->dispose();
            data = std::move(circle);
        }
        return data;
    }
    if (auto marker = sprite->getChildByName("special_avatar")) {
        if (!dynamic_cast<platform::display::MovieClip*>(marker.get()))
            throw std::runtime_error("special_avatar is no movie clip");
        const auto box = platform::display::NativeStageRenderer::contentBounds(*marker, marker->transformationMatrix());
        const platform::geom::Rectangle area(0, 0, box.width, box.height);
        return Tools::getBitmapData(*sprite, 1, &area);
    }
    return Tools::getBitmapData(*sprite, 1);
}

// A texture of the bitmap (no mip maps, for render targets, scale 1, "bgra", no repeat) that makes
// its pixels again with `remake` after a lost context. The bitmap is released.
TexturePtr upload(const std::shared_ptr<BitmapData>& data, std::function<std::shared_ptr<BitmapData>()> remake) {
    auto texture = Texture::fromBitmapData(data, false, true, 1.0, "bgra", false);
    data->dispose();
    if (auto* root = texture->root()) {
        // The callback lives in the root and runs only from it.
        root->setOnRestore([root, remake = std::move(remake)] {
            try {
                if (auto again = remake()) {
                    root->uploadBitmapData(*again);
                    again->dispose();
                }
            } catch (const std::exception&) {
                // Left transparent: the symbol can no longer be drawn.
            }
        });
    }
    return texture;
}

TexturePtr makeFromSymbol(const Recipe& recipe) {
    auto data = draw(recipe);
    if (!data) return nullptr;
    return upload(data, [recipe] { return draw(recipe); });
}

}  // namespace

TexturePtr GlobalFunction::getTexture(const std::string& _str, const Value& _cfg) {
    const auto& assets = GlobalData::s_assetManager;
    if (!assets) return nullptr;
    const PictureName picture = parseName(_str);
    const bool withOptions = _cfg.isObject();
    std::string registered;
    if (withOptions) {
        registered = picture.symbol;
        registered += picture.variant == Variant::Circle ? kCircle : kIcon;
    } else {
        registered = picture.symbol;
    }

    if (auto hit = assets->getTexture(_str)) {
        if (!withOptions && picture.variant == Variant::Plain) nameList().touch(_str);
        return hit;
    }
    if (registered != _str) {
        if (auto hit = assets->getTexture(registered)) {
            if (!withOptions) nameList().touch(registered);
            return hit;
        }
    }

    try {
        if (!art::SymbolRegistry::find(picture.symbol)) return defaultTexture();
        const Recipe recipe{picture.symbol, withOptions ? _cfg : Value::null(), picture.variant};
        if (!withOptions) {
            nameList().append(picture.symbol);
            if (nameList().size() > std::size_t(std::max(textureMax(), 0))) {
                if (auto oldest = nameList().popOldest()) assets->removeTexture(*oldest, false);
            }
        }
        auto texture = makeFromSymbol(recipe);
        if (!texture) return defaultTexture();
        assets->addTexture(registered, texture);
        return texture;
    } catch (const std::exception&) {
        return defaultTexture();
    }
}

TexturePtr GlobalFunction::getTextureByBD(const std::string& _assteName) {
    const auto& assets = GlobalData::s_assetManager;
    if (!assets) return nullptr;
    if (auto hit = assets->getTexture(_assteName)) return hit;
    try {
        auto data = newBitmapData(_assteName);
        if (!data) return defaultTexture();
        auto texture = upload(data, [name = _assteName] { return newBitmapData(name); });
        assets->addTexture(_assteName, texture);
        return texture;
    } catch (const std::exception&) {
        return defaultTexture();
    }
}

std::shared_ptr<engine::display::Image> GlobalFunction::createImage(const std::string& _ui, bool _byBD) {
    auto texture = _byBD ? getTextureByBD(_ui) : getTexture(_ui);
    auto image = std::make_shared<engine::display::Image>(texture);
    const platform::geom::Rectangle* frame = texture->frame();
    image->setWidth(frame ? frame->width : texture->width());
    image->setHeight(frame ? frame->height : texture->height());
    return image;
}

void GlobalFunction::delTextureByBD(const std::string& _assteName) {
    if (const auto& assets = GlobalData::s_assetManager) assets->removeTexture(_assteName, false);
}

void GlobalFunction::delTextureByLoading(const Value& _asstesName, bool _clearQueue) {
    const auto& assets = GlobalData::s_assetManager;
    if (!assets) return;
    if (_clearQueue) assets->purgeQueue();
    if (_asstesName.isArray()) {
        for (std::size_t i = 0, n = _asstesName.length(); i < n; ++i) {
            const Value& name = _asstesName[i];
            if (!name.isNullish()) assets->removeTexture(platform::ToString(name), false);
        }
    } else if (_asstesName.isString()) {
        assets->removeTexture(_asstesName.toString(), false);
    }
}

std::shared_ptr<platform::display::Bitmap> GlobalFunction::getBitmapByBD(const std::string& _assteName) {
    auto factory = art::SymbolRegistry::find(_assteName);
    if (!factory) {
        return std::make_shared<platform::display::Bitmap>(std::make_shared<BitmapData>(50, 20, false, 0xFFFF0000));
    }
    auto instance = factory();
    auto* data = std::get_if<std::shared_ptr<BitmapData>>(&instance);
    return std::make_shared<platform::display::Bitmap>(data ? *data : nullptr);
}

Value GlobalFunction::classStoreIOS() {
    const Value& value = com::pelvan::global::MainConfig::classStoreIOS;
    return value.isNullish() ? Value::null() : value;
}

std::vector<std::string> GlobalFunction::getTextureList() { return nameList().names(); }

void GlobalFunction::setTextureMaxForTests(int limit) { textureMax() = limit; }

void GlobalFunction::resetTextureCacheForTests() {
    nameList().clear();
    textureMax() = TEXTURE_MAX;
}

}  // namespace com::pelvan::game::global
