// GlobalFunction: the texture cache and picture lookup.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/MovieClip.h"
#include "platform/display/NativeStageRenderer.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::global {

using engine::textures::Texture;
using platform::Value;
using platform::display::BitmapData;
using TexturePtr = std::shared_ptr<Texture>;

namespace {

constexpr std::string_view kIcon = "_$icon";
constexpr std::string_view kCircle = "_$circle";

// The picture cache: the textures this file made and registered, and the name list of the symbol
// textures made without options (oldest first; a name stands twice when its texture was removed by
// other means and made again).
//
// Both live in one open-addressing table keyed by name (linear probing over a power-of-two number
// of slots, at most half full, deletion by shifting back), so a hit is one probe: the entry holds
// the texture the registry answers for the name and the first and last of the name's places in
// the list. The places form a list linked by index, and each name's places are chained in list
// order, so touching (the first place to the end) and evicting (the oldest place) take constant
// time at any number of names. The registry tells the cache when a name's texture changes, so an
// entry never answers another texture than the registry would.
class PictureCache {
public:
    static constexpr std::int32_t kNone = -1;

    struct Entry {
        std::string name;
        std::size_t hash = 0;
        TexturePtr texture;   // null: ask the registry
        std::int32_t firstPlace = kNone;
        std::int32_t lastPlace = kNone;
        bool used = false;
    };

    // Follows the registry `assets`: a new one drops every cached texture (the list stays).
    void follow(engine::assets::AssetManager* assets) {
        if (assets == mOwner) return;
        dropTextures();
        mOwner = assets;
        if (!assets) return;
        assets->setTextureChangeListener([this, assets](std::string_view name, bool all) {
            if (assets != mOwner) return;
            if (all) {
                dropTextures();
                // The manager goes (or is emptied): a later one at the same address is another.
                mOwner = nullptr;
                return;
            }
            dropTexture(name);
        });
    }

    static std::size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

    // The entry of the name, or null.
    Entry* find(std::string_view name, std::size_t hash) {
        if (mSlots.empty()) return nullptr;
        for (std::size_t at = hash & mMask;; at = (at + 1) & mMask) {
            const std::int32_t e = mSlots[at];
            if (e == kNone) return nullptr;
            Entry& entry = mEntries[std::size_t(e)];
            if (entry.hash == hash && entry.name == name) return &entry;
        }
    }

    // Caches the registry's new texture of the name.
    void keep(const std::string& name, TexturePtr texture) { entry(name, hashOf(name)).texture = std::move(texture); }

    // Moves the name's first place to the end of the list; nothing when it has none.
    void touch(Entry& entry) {
        const std::int32_t p = entry.firstPlace;
        if (p == kNone || p == mTail) return;
        unlink(p);
        linkAtEnd(p);
        if (entry.lastPlace != p) {
            entry.firstPlace = mPlaces[std::size_t(p)].nextSame;
            mPlaces[std::size_t(entry.lastPlace)].nextSame = p;
            mPlaces[std::size_t(p)].nextSame = kNone;
            entry.lastPlace = p;
        }
    }

    void append(const std::string& name) {
        Entry& e = entry(name, hashOf(name));
        const std::int32_t p = newPlace(name);
        linkAtEnd(p);
        if (e.lastPlace == kNone)
            e.firstPlace = p;
        else
            mPlaces[std::size_t(e.lastPlace)].nextSame = p;
        e.lastPlace = p;
        ++mListed;
    }

    // Takes the oldest place off the list and answers its name.
    std::optional<std::string> popOldest() {
        if (mHead == kNone) return std::nullopt;
        const std::int32_t p = mHead;
        std::string name = std::move(mPlaces[std::size_t(p)].name);
        unlink(p);
        if (Entry* e = find(name, hashOf(name))) {
            e->firstPlace = mPlaces[std::size_t(p)].nextSame;
            if (e->firstPlace == kNone) e->lastPlace = kNone;
            forgetIfEmpty(*e);
        }
        mPlaces[std::size_t(p)] = Place{};
        mFreePlaces.push_back(p);
        --mListed;
        return name;
    }

    std::size_t listed() const noexcept { return mListed; }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        out.reserve(mListed);
        for (std::int32_t p = mHead; p != kNone; p = mPlaces[std::size_t(p)].next) out.push_back(mPlaces[std::size_t(p)].name);
        return out;
    }

    void clear() {
        mSlots.clear();
        mMask = 0;
        mEntries.clear();
        mFreeEntries.clear();
        mCount = 0;
        mPlaces.clear();
        mFreePlaces.clear();
        mHead = mTail = kNone;
        mListed = 0;
    }

private:
    struct Place {
        std::string name;
        std::int32_t prev = kNone;
        std::int32_t next = kNone;
        std::int32_t nextSame = kNone;   // the name's next place in the list
    };

    std::int32_t indexOf(const Entry& e) const { return std::int32_t(&e - mEntries.data()); }

    Entry& entry(const std::string& name, std::size_t hash) {
        if (Entry* found = find(name, hash)) return *found;
        if ((mCount + 1) * 2 > mSlots.size()) grow();
        std::int32_t e;
        if (!mFreeEntries.empty()) {
            e = mFreeEntries.back();
            mFreeEntries.pop_back();
        } else {
            e = std::int32_t(mEntries.size());
            mEntries.emplace_back();
        }
        Entry& made = mEntries[std::size_t(e)];
        made.name = name;
        made.hash = hash;
        made.used = true;
        std::size_t at = hash & mMask;
        while (mSlots[at] != kNone) at = (at + 1) & mMask;
        mSlots[at] = e;
        ++mCount;
        return made;
    }

    void grow() {
        const std::size_t size = mSlots.empty() ? 64 : mSlots.size() * 2;
        mSlots.assign(size, kNone);
        mMask = size - 1;
        for (std::size_t e = 0; e < mEntries.size(); ++e) {
            if (!mEntries[e].used) continue;
            std::size_t at = mEntries[e].hash & mMask;
            while (mSlots[at] != kNone) at = (at + 1) & mMask;
            mSlots[at] = std::int32_t(e);
        }
    }

    // Removes the entry from the table once it holds neither a texture nor a place.
    void forgetIfEmpty(Entry& entry) {
        if (entry.texture || entry.firstPlace != kNone) return;
        const std::int32_t e = indexOf(entry);
        std::size_t hole = entry.hash & mMask;
        while (mSlots[hole] != e) hole = (hole + 1) & mMask;
        // Shift back the entries after the hole whose home slot is not between the hole and them.
        for (std::size_t at = (hole + 1) & mMask; mSlots[at] != kNone; at = (at + 1) & mMask) {
            const std::size_t home = mEntries[std::size_t(mSlots[at])].hash & mMask;
            if (((at - home) & mMask) >= ((at - hole) & mMask)) {
                mSlots[hole] = mSlots[at];
                hole = at;
            }
        }
        mSlots[hole] = kNone;
        entry = Entry{};
        mFreeEntries.push_back(e);
        --mCount;
    }

    void dropTexture(std::string_view name) {
        if (Entry* e = find(name, hashOf(name))) {
            e->texture.reset();
            forgetIfEmpty(*e);
        }
    }

    void dropTextures() {
        std::vector<std::int32_t> emptied;
        for (std::int32_t s : mSlots) {
            if (s == kNone) continue;
            Entry& e = mEntries[std::size_t(s)];
            e.texture.reset();
            if (e.firstPlace == kNone) emptied.push_back(s);
        }
        for (std::int32_t e : emptied) forgetIfEmpty(mEntries[std::size_t(e)]);
    }

    std::int32_t newPlace(const std::string& name) {
        std::int32_t p;
        if (!mFreePlaces.empty()) {
            p = mFreePlaces.back();
            mFreePlaces.pop_back();
        } else {
            p = std::int32_t(mPlaces.size());
            mPlaces.emplace_back();
        }
        mPlaces[std::size_t(p)].name = name;
        return p;
    }

    void unlink(std::int32_t p) {
        Place& place = mPlaces[std::size_t(p)];
        if (place.prev != kNone) mPlaces[std::size_t(place.prev)].next = place.next; else mHead = place.next;
        if (place.next != kNone) mPlaces[std::size_t(place.next)].prev = place.prev; else mTail = place.prev;
        place.prev = place.next = kNone;
    }

    void linkAtEnd(std::int32_t p) {
        Place& place = mPlaces[std::size_t(p)];
        place.prev = mTail;
        place.next = kNone;
        if (mTail != kNone) mPlaces[std::size_t(mTail)].next = p; else mHead = p;
        mTail = p;
    }

    engine::assets::AssetManager* mOwner = nullptr;
    std::vector<std::int32_t> mSlots;   // entry indices, kNone where empty
    std::size_t mMask = 0;
    std::vector<Entry> mEntries;
    std::vector<std::int32_t> mFreeEntries;
    std::size_t mCount = 0;
    std::vector<Place> mPlaces;
    std::vector<std::int32_t> mFreePlaces;
    std::int32_t mHead = kNone;
    std::int32_t mTail = kNone;
    std::size_t mListed = 0;
};

// Never destroyed: registries that outlive the statics still tell it of their end.
PictureCache& cache() {
    static PictureCache& instance = *new PictureCache;
    return instance;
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

bool isPlain(const std::string& name) {
    return name.find(kIcon) == std::string::npos && name.find(kCircle) == std::string::npos;
}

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

// The default picture in place of a name the art cannot give, said in the log (once a name) so
// that a missing picture is found from a play's output as well as on the screen.
std::set<std::string>& missingLogged() {
    static std::set<std::string> logged;
    return logged;
}

TexturePtr defaultFor(const std::string& name) {
    if (missingLogged().insert(name).second)
        platform::utils::trace("textures: no picture \"" + name + "\"; the default picture instead");
    return defaultTexture();
}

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

// The registry's texture of the name, from the cache when it holds it; `entry` is the name's
// entry (null when it has none), found by the same probe.
TexturePtr lookUp(engine::assets::AssetManager& assets, const std::string& name, PictureCache::Entry*& entry) {
    PictureCache& c = cache();
    c.follow(&assets);
    entry = c.find(name, PictureCache::hashOf(name));
    if (entry && entry->texture) return entry->texture;
    return assets.getTexture(name);
}

// Registers a texture this file made and keeps it in the cache.
void registerMade(engine::assets::AssetManager& assets, const std::string& name, const TexturePtr& texture) {
    assets.addTexture(name, texture);
    cache().keep(name, texture);
}

}  // namespace

TexturePtr GlobalFunction::getTexture(const std::string& _str, const Value& _cfg) {
    const auto& assets = GlobalData::s_assetManager;
    if (!assets) return nullptr;
    PictureCache::Entry* entry = nullptr;
    if (auto hit = lookUp(*assets, _str, entry)) {
        // A plain name found again goes to the end of the list, asked for with options or without;
        // the probe found the name's places (none for atlas regions and textures made with options).
        if (entry && isPlain(_str)) cache().touch(*entry);
        return hit;
    }
    const PictureName picture = parseName(_str);
    const bool withOptions = _cfg.isObject();
    std::string registered = picture.symbol;
    if (withOptions) registered += picture.variant == Variant::Circle ? kCircle : kIcon;
    if (registered != _str) {
        if (auto hit = lookUp(*assets, registered, entry)) {
            if (entry && !withOptions) cache().touch(*entry);
            return hit;
        }
    }

    try {
        if (!art::SymbolRegistry::find(picture.symbol)) return defaultFor(_str);
        const Recipe recipe{picture.symbol, withOptions ? _cfg : Value::null(), picture.variant};
        if (!withOptions) {
            cache().append(picture.symbol);
            if (cache().listed() > std::size_t(std::max(textureMax(), 0))) {
                if (auto oldest = cache().popOldest()) assets->removeTexture(*oldest, false);
            }
        }
        auto texture = makeFromSymbol(recipe);
        if (!texture) return defaultFor(_str);
        registerMade(*assets, registered, texture);
        return texture;
    } catch (const std::exception&) {
        return defaultFor(_str);
    }
}

TexturePtr GlobalFunction::getTextureByBD(const std::string& _assteName) {
    const auto& assets = GlobalData::s_assetManager;
    if (!assets) return nullptr;
    PictureCache::Entry* entry = nullptr;
    if (auto hit = lookUp(*assets, _assteName, entry)) return hit;
    try {
        auto data = newBitmapData(_assteName);
        if (!data) return defaultFor(_assteName);
        auto texture = upload(data, [name = _assteName] { return newBitmapData(name); });
        registerMade(*assets, _assteName, texture);
        return texture;
    } catch (const std::exception&) {
        return defaultFor(_assteName);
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

std::vector<std::string> GlobalFunction::getTextureList() { return cache().names(); }

void GlobalFunction::setTextureMaxForTests(int limit) { textureMax() = limit; }

void GlobalFunction::resetTextureCacheForTests() {
    cache().clear();
    missingLogged().clear();
    textureMax() = TEXTURE_MAX;
}

}  // namespace com::pelvan::game::global
