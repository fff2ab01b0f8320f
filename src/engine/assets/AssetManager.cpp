#include "engine/assets/AssetManager.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <deque>
#include <list>
#include <optional>
#include <typeinfo>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/events/Event.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/CtfData.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/textures/TextureOptions.h"
#include "engine/utils/SystemUtil.h"
#include "platform/QualifiedClassName.h"
#include "platform/AssetBundle.h"
#include "platform/AssetClass.h"
#include "platform/Json.h"
#include "platform/Xml.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PixelPool.h"
#include "platform/display/PngPlainReader.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "platform/gpu/GpuContext.h"
#include "platform/loader/File.h"
#include "platform/loader/DecodeAhead.h"
#include "platform/loader/ImageDecoder.h"
#include "platform/loader/PercentDecoding.h"
#include "platform/loader/UrlLoader.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/utils/ByteArray.h"
#include "platform/utils/Clock.h"
#include "platform/utils/TimerQueue.h"
#include "platform/utils/Trace.h"

namespace engine::assets {

using engine::textures::ConcreteTexture;
using engine::textures::Texture;
using engine::textures::TextureAtlas;
using engine::textures::TextureOptions;
using platform::Value;

namespace {

// A map from names to values that remembers the order of insertion (a replaced value keeps its
// place). Finding, adding and removing a name take constant time: the values stand in a list in
// insertion order, indexed by name.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <class V>
struct NamedMap {
    std::list<std::pair<std::string, V>> items;
    std::unordered_map<std::string, typename std::list<std::pair<std::string, V>>::iterator, NameHash, std::equal_to<>>
        index;

    const V* find(std::string_view name) const {
        auto it = index.find(name);
        return it == index.end() ? nullptr : &it->second->second;
    }
    bool has(std::string_view name) const { return find(name) != nullptr; }
    void set(const std::string& name, V value) {
        auto it = index.find(std::string_view(name));
        if (it != index.end()) {
            it->second->second = std::move(value);
            return;
        }
        items.emplace_back(name, std::move(value));
        index.emplace(name, std::prev(items.end()));
    }
    void erase(const std::string& name) {
        auto it = index.find(std::string_view(name));
        if (it == index.end()) return;
        items.erase(it->second);
        index.erase(it);
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        out.reserve(items.size());
        for (const auto& [k, v] : items) out.push_back(k);
        return out;
    }
    void clear() {
        items.clear();
        index.clear();
    }
};

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

void sortIgnoringCase(std::vector<std::string>& names) { std::stable_sort(names.begin(), names.end(), lessIgnoringCase); }

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

std::string localName(const platform::XmlNode& node) {
    std::string name = node.name();
    const auto colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// What NAME_REGEX finds in a URL or file name: group 1 (the base name) and group 2 (the
// extension, when there is one). Worked out in one pass over the text instead of by a backtracking
// matcher, whose recursion grows with the length of the text; the result is the regex's own:
// - the match starts at the leftmost position from which the base name (one or more characters
//   other than "?", "/" and "\") can be followed by an optional "." plus extension ([A-Za-z0-9_-]+),
//   an optional "?" plus a query without line breaks, and the end;
// - the base name is the shortest such run from there, and the extension is taken when it can be.
struct NameParts {
    bool matched = false;
    std::string base;
    bool hasExtension = false;
    std::string extension;
};

NameParts splitName(std::string_view url) {
    const std::size_t n = url.size();
    auto forbidden = [&](std::size_t i) { return url[i] == '?' || url[i] == '/' || url[i] == '\\'; };
    auto extensionChar = [&](std::size_t i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    };
    // A query runs to the end only when no line break follows its "?".
    std::size_t lastBreak = std::string_view::npos;
    for (std::size_t i = 0; i < n; ++i)
        if (url[i] == '\n' || url[i] == '\r') lastBreak = i;
    auto queryOrEnd = [&](std::size_t p) {
        return p == n || (url[p] == '?' && (lastBreak == std::string_view::npos || lastBreak < p));
    };
    // runEnd[i]: the end of the run of extension characters starting at i.
    std::vector<std::size_t> runEnd(n + 1, n);
    for (std::size_t i = n; i-- > 0;) runEnd[i] = extensionChar(i) ? runEnd[i + 1] : i;
    // What may follow a base name that ends at e: 2 with an extension, 1 without, 0 nothing.
    auto follow = [&](std::size_t e) -> int {
        if (e < n && url[e] == '.' && e + 1 < n && runEnd[e + 1] > e + 1 && queryOrEnd(runEnd[e + 1])) return 2;
        return queryOrEnd(e) ? 1 : 0;
    };
    // nextEnd[i]: the first e >= i after which the rest can follow (n + 1: none).
    std::vector<std::size_t> nextEnd(n + 2, n + 1);
    for (std::size_t e = n + 1; e-- > 0;) nextEnd[e] = follow(e) ? e : nextEnd[e + 1];
    NameParts parts;
    std::size_t stop = 0;   // the first forbidden character at or after s (or n)
    for (std::size_t s = 0; s < n; ++s) {
        if (forbidden(s)) continue;
        if (stop <= s) {
            stop = s;
            while (stop < n && !forbidden(stop)) ++stop;
        }
        const std::size_t e = nextEnd[s + 1];
        if (e > stop) continue;
        parts.matched = true;
        parts.base = std::string(url.substr(s, e - s));
        if (follow(e) == 2) {
            parts.hasExtension = true;
            parts.extension = std::string(url.substr(e + 1, runEnd[e + 1] - e - 1));
        }
        return parts;
    }
    return parts;
}

// A decoded picture's pixels once its texture holds them: the words go to the next picture
// decoded (the picture is disposed all the same).
void letGo(platform::display::BitmapData& bitmap) { platform::display::PixelPool::give(bitmap.takePixels()); }

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string errorText(const std::exception& e) {
    if (auto* error = dynamic_cast<const platform::errors::Error*>(&e)) return error->message();
    return e.what();
}

// A digest of a file's bytes: it tells the bytes a texture was made from from other bytes under the
// same path. A PNG file whose chunks hold together is its signature and its chunks: their lengths
// and CRCs, which the chunk walk checks anyway, stand for it (`pngIntact` then says so); any other
// file is hashed whole.
std::uint64_t digestOf(const std::uint8_t* p, std::size_t n, bool* pngIntact = nullptr) {
    std::uint64_t digest = 0;
    const bool intact = platform::display::pngChunksIntact(p, n, &digest);
    if (pngIntact) *pngIntact = intact;
    if (intact) return digest;
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(p), n));
}

// The options' settings alone (no callback).
TextureOptions settingsOf(const TextureOptions& o) {
    TextureOptions settings(o.scale(), o.mipMapping(), o.format(), o.repeat());
    settings.setOptimizeForRenderToTexture(o.optimizeForRenderToTexture());
    return settings;
}

bool sameOptions(const TextureOptions& a, const TextureOptions& b) {
    return a.scale() == b.scale() && a.format() == b.format() && a.mipMapping() == b.mipMapping() &&
           a.repeat() == b.repeat() && a.optimizeForRenderToTexture() == b.optimizeForRenderToTexture();
}

// What a queued picture's fetch hands to its entry when the texture its name holds was made from
// these very bytes: that texture.
struct KeptPicture : platform::Object {
    explicit KeptPicture(std::shared_ptr<Texture> t) : texture(std::move(t)) {}
    std::shared_ptr<Texture> texture;
};

// The size a PNG file declares when it is a PNG whose chunks hold together and the decoder would
// take that size; false otherwise (the file is then decoded at once, and reported as it always was).
// `intact`: what digestOf found of these bytes' chunks, when it looked.
bool pendingPngSize(const platform::utils::ByteArray& bytes, int& width, int& height,
                    std::optional<bool> intact = std::nullopt) {
    using platform::loader::ImageDecoder;
    const std::uint8_t* b = bytes.data();
    const std::size_t n = bytes.length();
    if (!intact) intact = platform::display::pngChunksIntact(b, n);
    if (!*intact || !ImageDecoder::readImageSize(b, n, width, height)) return false;
    return width > 0 && height > 0 && width <= ImageDecoder::kMaxSide && height <= ImageDecoder::kMaxSide &&
           std::int64_t(width) * height <= ImageDecoder::kMaxPixels;
}

bool sReadingOnce = true;
bool sKeepingLoaded = true;
bool sDecodingWhenDrawn = true;

}  // namespace

void AssetManager::setReadingPicturesOnce(bool value) noexcept { sReadingOnce = value; }
void AssetManager::setKeepingLoadedPictures(bool value) noexcept { sKeepingLoaded = value; }
void AssetManager::setDecodingPicturesWhenDrawn(bool value) noexcept { sDecodingWhenDrawn = value; }

// The file a queued picture was read from, and its bytes.
struct AssetManager::Read {
    std::size_t size = 0;
    std::uint64_t digest = 0;
    bool operator==(const Read&) const = default;
};

// What a queued picture's fetch hands to its entry when the file's header and chunks read: its
// bytes and size, to be decoded only when its texture is first drawn.
struct AssetManager::PendingPicture : platform::Object {
    std::shared_ptr<platform::utils::ByteArray> bytes;
    int width = 0;
    int height = 0;
};

// A queue entry's fetch: the entry's name and options.
struct AssetManager::QueueFetch {
    std::string name;
    std::shared_ptr<TextureOptions> options;
};

// A texture the queue made from a picture file.
struct AssetManager::Made {
    std::string url;
    Read read;
    std::weak_ptr<Texture> texture;
    TextureOptions options;
};

// One download in flight; the manager owns it until it ends.
struct AssetManager::Fetch {
    std::string url;
    std::string extension;
    std::unique_ptr<platform::loader::UrlLoader> loader;
    unsigned aheadTimer = 0;   // takes what a worker read of the file
    std::unique_ptr<QueueFetch> forQueue;
};

struct AssetManager::Registries {
    NamedMap<TexturePtr> textures;
    NamedMap<AtlasPtr> atlases;
    NamedMap<SoundPtr> sounds;
    NamedMap<XmlPtr> xmls;
    NamedMap<Value> objects;
    NamedMap<BytesPtr> bytes;
    std::vector<std::shared_ptr<Fetch>> fetches;
    // Of the pictures the queue fetched: what was read (by URL, until registered), and the
    // textures made from them (by the name they were registered under).
    std::unordered_map<std::string, Read> reads;
    std::unordered_map<std::string, Made> made;

    // Lets go of a finished fetch (its loader after the loader's own call has returned).
    void finish(const std::shared_ptr<Fetch>& fetch) {
        auto it = std::find(fetches.begin(), fetches.end(), fetch);
        if (it == fetches.end()) return;
        std::shared_ptr<platform::loader::UrlLoader> loader(std::move(fetch->loader));
        fetches.erase(it);
        platform::utils::setTimeout([loader] {}, 0);
    }
};

struct AssetManager::Run {
    std::uint64_t id = 0;
    ProgressCallback onProgress;
    std::vector<XmlPtr> xmls;
    // The pixels of pages with clear texels, kept from their upload until their atlas document
    // arrives, so that the page learns which of its pictures are opaque (then let go).
    std::vector<std::pair<std::string, std::shared_ptr<platform::display::BitmapData>>> pages;
    int numElements = 0;
    int numStarted = 0;   // entries taken off the queue
    int numDone = 0;      // entries completed
    double currentRatio = 0.0;
};

struct AssetManager::EntryState {
    std::string name;
    Value rawAsset;
    std::shared_ptr<TextureOptions> options;
    std::uint64_t runId = 0;
    std::function<void()> onComplete;
    bool canceled = false;
    bool finished = false;
    engine::events::Listener cancelListener;
};

// A queue entry under way: its fetch, then what arrived, until it is registered.
struct AssetManager::Slot {
    std::shared_ptr<EntryState> entry;
    Value asset;
    bool arrived = false;
};

// The names the sorted listing keeps between calls of getTextures; left empty.
static std::vector<std::string> sNames;

AssetManager::AssetManager(double scaleFactor, bool useMipmaps)
    : mReg(std::make_unique<Registries>()),
      mDefaultTextureOptions(std::make_shared<TextureOptions>(scaleFactor, useMipmaps, "bgra", false)) {}

AssetManager::~AssetManager() {
    // The pictures queued and not loaded yet are decoded ahead for no one now.
    for (const QueueEntry& entry : mQueue)
        if (isLocalPicture(entry.asset)) platform::loader::DecodeAhead::forget(entry.asset.asString());
    // So are the files whose worker's bytes a fetch was about to take.
    for (const auto& fetch : mReg->fetches) {
        if (!fetch->aheadTimer) continue;
        platform::utils::clearTimeout(fetch->aheadTimer);
        platform::loader::DecodeAhead::forget(fetch->url);
    }
    if (mTimeoutID) platform::utils::clearTimeout(mTimeoutID);
    if (mTurnTimerID) platform::utils::clearTimeout(mTurnTimerID);
    textureChanged({}, true);
}

void AssetManager::log(const std::string& message) const {
    if (mVerbose) platform::utils::trace("[AssetManager] " + message);
}

// ---- properties --------------------------------------------------------------------------------

bool AssetManager::useMipMaps() const { return mDefaultTextureOptions->mipMapping(); }
void AssetManager::setUseMipMaps(bool value) { mDefaultTextureOptions->setMipMapping(value); }
double AssetManager::scaleFactor() const { return mDefaultTextureOptions->scale(); }
void AssetManager::setScaleFactor(double value) { mDefaultTextureOptions->setScale(value); }

// ---- registries ---------------------------------------------------------------------------------

AssetManager::TexturePtr AssetManager::getTexture(std::string_view name) const {
    if (const TexturePtr* t = mReg->textures.find(name)) return *t;
    for (const auto& [atlasName, atlas] : mReg->atlases.items) {
        if (!atlas) continue;
        if (auto texture = atlas->getTexture(name)) return texture;
    }
    return nullptr;
}

std::vector<AssetManager::TexturePtr> AssetManager::getTextures(std::string_view prefix,
                                                                std::vector<TexturePtr>* result) const {
    std::vector<TexturePtr> local;
    std::vector<TexturePtr>& out = result ? *result : local;
    getTextureNames(prefix, &sNames);
    for (const auto& name : sNames) out.push_back(getTexture(name));
    sNames.clear();
    return out;
}

std::vector<std::string> AssetManager::getTextureNames(std::string_view prefix, std::vector<std::string>* result) const {
    std::vector<std::string> local;
    std::vector<std::string>& out = result ? *result : local;
    getDictionaryKeys(mReg->textures.keys(), prefix, &out);
    for (const auto& [atlasName, atlas] : mReg->atlases.items)
        if (atlas) atlas->getNames(prefix, &out);
    sortIgnoringCase(out);
    return out;
}

std::vector<std::string> AssetManager::getDictionaryKeys(const std::vector<std::string>& keys, std::string_view prefix,
                                                         std::vector<std::string>* result) {
    std::vector<std::string> local;
    std::vector<std::string>& out = result ? *result : local;
    for (const auto& key : keys)
        if (startsWith(key, prefix)) out.push_back(key);
    sortIgnoringCase(out);
    return out;
}

void AssetManager::addTexture(const std::string& name, TexturePtr texture) {
    log("Adding texture '" + name + "'");
    if (mReg->textures.has(name))
        log("Warning: name was already in use; the previous texture will be replaced.");
    // The previous texture is only let go: images may still show it.
    mReg->textures.set(name, std::move(texture));
    textureChanged(name, false);
}

void AssetManager::removeTexture(const std::string& name, bool /*dispose*/) {
    log("Removing texture '" + name + "'");
    mReg->textures.erase(name);
    textureChanged(name, false);
}

AssetManager::AtlasPtr AssetManager::getTextureAtlas(std::string_view name) const {
    const AtlasPtr* a = mReg->atlases.find(name);
    return a ? *a : nullptr;
}

void AssetManager::addTextureAtlas(const std::string& name, AtlasPtr atlas) {
    log("Adding texture atlas '" + name + "'");
    if (mReg->atlases.has(name)) log("Warning: name was already in use; the previous atlas will be replaced.");
    mReg->atlases.set(name, std::move(atlas));
}

void AssetManager::removeTextureAtlas(const std::string& name, bool /*dispose*/) {
    log("Removing texture atlas '" + name + "'");
    mReg->atlases.erase(name);
}

AssetManager::SoundPtr AssetManager::getSound(std::string_view name) const {
    const SoundPtr* s = mReg->sounds.find(name);
    return s ? *s : nullptr;
}

std::vector<std::string> AssetManager::getSoundNames(std::string_view prefix, std::vector<std::string>* result) const {
    return getDictionaryKeys(mReg->sounds.keys(), prefix, result);
}

void AssetManager::addSound(const std::string& name, SoundPtr sound) {
    log("Adding sound '" + name + "'");
    if (mReg->sounds.has(name)) log("Warning: name was already in use; the previous sound will be replaced.");
    mReg->sounds.set(name, std::move(sound));
}

void AssetManager::removeSound(const std::string& name) {
    log("Removing sound '" + name + "'");
    mReg->sounds.erase(name);
}

std::shared_ptr<platform::media::SoundChannel> AssetManager::playSound(std::string_view name, double startTime,
                                                                       int loops, double volume) {
    const SoundPtr* s = mReg->sounds.find(name);
    if (!s || !*s) return nullptr;
    return (*s)->play(startTime, loops, volume);
}

AssetManager::XmlPtr AssetManager::getXml(std::string_view name) const {
    const XmlPtr* x = mReg->xmls.find(name);
    return x ? *x : nullptr;
}

std::vector<std::string> AssetManager::getXmlNames(std::string_view prefix, std::vector<std::string>* result) const {
    return getDictionaryKeys(mReg->xmls.keys(), prefix, result);
}

void AssetManager::addXml(const std::string& name, XmlPtr xml) {
    log("Adding XML '" + name + "'");
    if (mReg->xmls.has(name)) log("Warning: name was already in use; the previous XML will be replaced.");
    // A parsed document is released by letting go of it.
    mReg->xmls.set(name, std::move(xml));
}

void AssetManager::removeXml(const std::string& name, bool /*dispose*/) {
    log("Removing xml '" + name + "'");
    mReg->xmls.erase(name);
}

Value AssetManager::getObject(std::string_view name) const {
    const Value* v = mReg->objects.find(name);
    return v ? *v : Value::null();
}

std::vector<std::string> AssetManager::getObjectNames(std::string_view prefix, std::vector<std::string>* result) const {
    return getDictionaryKeys(mReg->objects.keys(), prefix, result);
}

void AssetManager::addObject(const std::string& name, Value object) {
    log("Adding object '" + name + "'");
    if (mReg->objects.has(name)) log("Warning: name was already in use; the previous object will be replaced.");
    mReg->objects.set(name, std::move(object));
}

void AssetManager::removeObject(const std::string& name) {
    log("Removing object '" + name + "'");
    mReg->objects.erase(name);
}

AssetManager::BytesPtr AssetManager::getByteArray(std::string_view name) const {
    const BytesPtr* b = mReg->bytes.find(name);
    return b ? *b : nullptr;
}

std::vector<std::string> AssetManager::getByteArrayNames(std::string_view prefix,
                                                         std::vector<std::string>* result) const {
    return getDictionaryKeys(mReg->bytes.keys(), prefix, result);
}

void AssetManager::addByteArray(const std::string& name, BytesPtr bytes) {
    log("Adding byte array '" + name + "'");
    if (const BytesPtr* old = mReg->bytes.find(name)) {
        log("Warning: name was already in use; the previous byte array will be replaced.");
        // The very buffer registered again is not cleared.
        if (*old && *old != bytes) (*old)->clear();
    }
    mReg->bytes.set(name, std::move(bytes));
}

void AssetManager::removeByteArray(const std::string& name, bool dispose) {
    log("Removing byte array '" + name + "'");
    if (const BytesPtr* b = mReg->bytes.find(name); b && dispose && *b) (*b)->clear();
    mReg->bytes.erase(name);
}

void AssetManager::dispose() {
    for (auto& [name, texture] : mReg->textures.items)
        if (texture) texture->dispose();
    for (auto& [name, atlas] : mReg->atlases.items)
        if (atlas) atlas->dispose();
    // XML documents are released when they are let go; byte buffers are cleared.
    for (auto& [name, bytes] : mReg->bytes.items)
        if (bytes) bytes->clear();
}

void AssetManager::purge() {
    log("Purging all assets, emptying queue");
    purgeQueue();
    dispose();
    mReg->textures.clear();
    mReg->atlases.clear();
    mReg->sounds.clear();
    mReg->xmls.clear();
    mReg->objects.clear();
    mReg->bytes.clear();
    mReg->reads.clear();
    mReg->made.clear();
    textureChanged({}, true);
}

// ---- queuing ------------------------------------------------------------------------------------

void AssetManager::enqueue(const std::vector<Value>& rawAssets) {
    for (const auto& asset : rawAssets) enqueue(asset);
}

void AssetManager::enqueue(const Value& rawAsset) {
    if (rawAsset.isArray()) {
        for (std::size_t i = 0; i < rawAsset.length(); ++i) enqueue(rawAsset[i]);
        return;
    }
    if (auto bundle = rawAsset.refAs<platform::AssetBundle>()) {
        const std::string& qualified = bundle->name();
        const auto sep = qualified.rfind("::");
        log("Looking for static embedded assets in '" +
            (sep == std::string::npos ? qualified : qualified.substr(sep + 2)) + "'");
        for (const auto& member : bundle->classMembers()) enqueueWithName(Value(member.value), member.name);
        return;
    }
    if (auto assetClass = rawAsset.refAs<platform::AssetClass>()) {
        // A class of one asset has no class members of its own.
        const std::string& qualified = assetClass->name();
        const auto sep = qualified.rfind("::");
        log("Looking for static embedded assets in '" +
            (sep == std::string::npos ? qualified : qualified.substr(sep + 2)) + "'");
        return;
    }
    if (auto file = rawAsset.refAs<platform::loader::File>()) {
        if (!file->exists()) {
            log("File or directory not found: '" + file->url() + "'");
        } else if (file->isHidden()) {
            // skipped silently
        } else if (file->isDirectory()) {
            for (const auto& entry : file->getDirectoryListing()) enqueue(Value(entry));
        } else {
            enqueueWithName(rawAsset);
        }
        return;
    }
    if (rawAsset.isString()) {
        enqueueWithName(rawAsset);
        return;
    }
    log("Ignoring unsupported asset type: " + platform::qualifiedClassName(rawAsset, "Object"));
}

std::string AssetManager::enqueueWithName(const Value& asset, const std::string& name, const TextureOptions* options) {
    Value raw = asset;
    if (auto file = asset.refAs<platform::loader::File>()) {
        // The file's URL with its escapes decoded is the file's own path: it is queued as that path,
        // which the loader reads as it stands. As a "file:" URL it would be decoded a second time,
        // and a name holding "%41" would be read as "A".
        std::string decoded = platform::loader::percentDecode(file->url());
        constexpr std::string_view scheme = "file://";
        if (decoded.rfind(scheme, 0) == 0) decoded.erase(0, scheme.size());
        raw = Value(std::move(decoded));
    }
    const std::string used = name.empty() ? getName(raw) : name;
    std::shared_ptr<TextureOptions> entryOptions =
        options ? std::make_shared<TextureOptions>(options->clone()) : mDefaultTextureOptions;
    log("Enqueuing '" + used + "'");
    mQueue.push_back({used, std::move(raw), std::move(entryOptions)});
    return used;
}

std::string AssetManager::getName(const Value& rawAsset) const {
    if (rawAsset.isString()) {
        std::string text = rawAsset.asString();
        for (std::size_t at = text.find("%20"); at != std::string::npos; at = text.find("%20", at + 1))
            text.replace(at, 3, " ");
        std::string base = getBasenameFromUrl(text);
        if (!base.empty()) return base;
        throw platform::errors::ArgumentError("Could not extract name from String '" + rawAsset.asString() + "'");
    }
    throw platform::errors::ArgumentError("Cannot extract names for objects of type '" + platform::qualifiedClassName(rawAsset, "Object") + "'");
}

// ---- a run --------------------------------------------------------------------------------------

void AssetManager::loadQueue(ProgressCallback onProgress) {
    mEngine = engine::core::Engine::current();
    if (!mEngine || !mEngine->instanceContext())
        throw platform::errors::Error("The Engine instance needs to be ready before textures can be loaded.");
    if (mIsLoading) throw platform::errors::Error("The queue is already being processed");
    auto run = std::make_shared<Run>();
    run->id = mNextRunId++;
    run->onProgress = std::move(onProgress);
    run->numElements = static_cast<int>(mQueue.size());
    run->currentRatio = 0.0;
    mRun = run;
    mIsLoading = true;
    // The pictures among the local files are read and decoded on the platform's workers ahead of
    // their turn; each is still taken, uploaded and registered in its turn on this thread.
    for (const QueueEntry& entry : mQueue)
        if (isLocalPicture(entry.asset) && !mayKeep(entry) && !decodedWhenDrawn(entry.asset))
            platform::loader::DecodeAhead::request(entry.asset.asString());
    if (mQueue.empty()) {
        resume(run->id);
        return;
    }
    // The first entries start from a timer, after this returns.
    std::weak_ptr<int> alive = mAlive;
    const std::uint64_t runId = run->id;
    mTimeoutID = platform::utils::setTimeout(
        [this, alive, runId] {
            if (!alive.lock()) return;
            mTimeoutID = 0;
            startEntries(runId);
        },
        1);
    if (run->onProgress) run->onProgress(0.0);
}

bool AssetManager::decodedWhenDrawn(const Value& rawAsset) {
    return sDecodingWhenDrawn && rawAsset.isString() && lower(getExtensionFromUrl(rawAsset.asString())) == "png";
}

bool AssetManager::isLocalPicture(const Value& rawAsset) {
    if (!rawAsset.isString()) return false;
    const std::string& url = rawAsset.asString();
    if (url.find("://") != std::string::npos || url.rfind("file:", 0) == 0) return false;
    const std::string ext = lower(getExtensionFromUrl(url));
    return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "gif";
}

void AssetManager::resume(std::uint64_t runId) {
    if (!mIsLoading || !mRun || mRun->id != runId) return;   // a cancelled run
    std::shared_ptr<Run> run = mRun;
    // The share of the run's first count still to come: entries queued during the run lower it (below
    // 0 when more came than there were), and only a run with nothing left reaches 1.
    const int remaining = static_cast<int>(mQueue.size()) + (run->numStarted - run->numDone);
    run->currentRatio = remaining <= 0 || run->numElements <= 0
                            ? 1.0
                            : 1.0 - double(remaining) / double(run->numElements);
    if (mQueue.empty() && mInFlight.empty() && run->numDone >= run->numStarted) {
        processXmls(*run);
        mIsLoading = false;
        mRun.reset();
        run->currentRatio = 1.0;
    } else if (mEntriesInFlight > 1) {
        startEntries(runId);
    } else if (!mTimeoutID) {
        // One entry at a time: each starts from its own 1 ms timer, so a frame passes between two.
        std::weak_ptr<int> alive = mAlive;
        mTimeoutID = platform::utils::setTimeout(
            [this, alive, runId] {
                if (!alive.lock()) return;
                mTimeoutID = 0;
                startEntries(runId);
            },
            1);
    }
    if (run->onProgress) run->onProgress(run->currentRatio);
}

void AssetManager::startEntries(std::uint64_t runId) {
    std::weak_ptr<int> alive = mAlive;
    while (mIsLoading && mRun && mRun->id == runId && !mQueue.empty() &&
           static_cast<int>(mInFlight.size()) < std::max(1, mEntriesInFlight)) {
        QueueEntry next = std::move(mQueue.front());
        mQueue.erase(mQueue.begin());
        ++mRun->numStarted;
        auto slot = std::make_shared<Slot>();
        slot->entry = makeEntry(next.name, next.asset, std::move(next.options), runId, [this, alive, runId] {
            if (alive.lock()) resume(runId);
        });
        mInFlight.push_back(slot);
        std::weak_ptr<Run> weakRun = mRun;
        std::weak_ptr<Slot> weakSlot = slot;
        // Only the oldest entry in flight reports its share as it loads, so that the reports rise.
        ProgressCallback progress = [this, alive, weakRun, weakSlot](double ratio) {
            auto run = weakRun.lock();
            auto slot = weakSlot.lock();
            if (!alive.lock() || !run || !slot || !run->onProgress || slot->entry->canceled) return;
            if (mInFlight.empty() || mInFlight.front() != slot) return;
            run->onProgress(run->currentRatio + (1.0 / run->numElements) * std::min(1.0, ratio) * 0.99);
        };
        // The fetch learns whose it is, so that a picture can find its texture kept.
        mQueueFetch = std::make_unique<QueueFetch>(QueueFetch{next.name, slot->entry->options});
        loadRawAsset(next.asset, std::move(progress), [this, alive, weakSlot, runId](const Value& asset) {
            auto slot = weakSlot.lock();
            if (!alive.lock() || !slot) return;
            slot->asset = asset;
            slot->arrived = true;
            registerArrived(runId);
        });
        mQueueFetch.reset();
    }
}

void AssetManager::registerArrived(std::uint64_t runId) {
    if (mRegistering) return;   // the loop below takes it
    if (!mIsLoading || !mRun || mRun->id != runId) return;
    if (!mTurnOpen) {
        // A turn's registrations share one budget; the turn ends with the next run of the timers.
        mTurnOpen = true;
        mTurnStartMs = platform::utils::currentClock().nowMs();
        mTurnRegistered = 0;
        std::weak_ptr<int> alive = mAlive;
        mTurnTimerID = platform::utils::setTimeout(
            [this, alive, runId] {
                if (!alive.lock()) return;
                mTurnTimerID = 0;
                mTurnOpen = false;
                registerArrived(runId);
            },
            0);
    }
    mRegistering = true;
    while (mIsLoading && mRun && mRun->id == runId && !mInFlight.empty() && mInFlight.front()->arrived) {
        // At least one entry a turn; what does not fit waits for the next turn.
        if (mTurnRegistered > 0 && platform::utils::currentClock().nowMs() - mTurnStartMs >= mRegisterBudgetMs) break;
        std::shared_ptr<Slot> slot = std::move(mInFlight.front());
        mInFlight.pop_front();
        ++mTurnRegistered;
        process(slot->asset, slot->entry);
    }
    mRegistering = false;
}

std::shared_ptr<AssetManager::EntryState> AssetManager::makeEntry(const std::string& name, const Value& rawAsset,
                                                                  std::shared_ptr<TextureOptions> options,
                                                                  std::uint64_t runId, std::function<void()> onComplete) {
    auto entry = std::make_shared<EntryState>();
    entry->name = name;
    entry->rawAsset = rawAsset;
    entry->options = std::move(options);
    entry->runId = runId;
    std::weak_ptr<Run> weakRun = mRun;
    entry->onComplete = [weakRun, onComplete = std::move(onComplete)] {
        if (auto run = weakRun.lock()) ++run->numDone;
        onComplete();
    };
    std::weak_ptr<EntryState> weakEntry = entry;
    entry->cancelListener = engine::events::listen([weakEntry] {
        if (auto e = weakEntry.lock()) e->canceled = true;
    });
    addEventListener(engine::events::Event::CANCEL, entry->cancelListener);
    return entry;
}

void AssetManager::processRawAsset(const std::string& name, const Value& rawAsset,
                                   std::shared_ptr<TextureOptions> options, std::uint64_t runId,
                                   ProgressCallback onProgress, std::function<void()> onComplete) {
    auto entry = makeEntry(name, rawAsset, std::move(options), runId, std::move(onComplete));
    std::weak_ptr<int> alive = mAlive;
    loadRawAsset(
        rawAsset,
        [entry, onProgress](double ratio) {
            if (!entry->canceled && onProgress) onProgress(ratio);
        },
        [this, alive, entry](const Value& asset) {
            if (alive.lock()) process(asset, entry);
        });
}

void AssetManager::process(const Value& asset, const std::shared_ptr<EntryState>& entry) {
    if (mEngine) mEngine->makeCurrent();
    bool completeNow = false;
    if (!entry->canceled) {
        // The context may be gone: the texture kinds wait for it.
        const bool isTexture = asset.refAs<platform::display::Bitmap>() || asset.refAs<platform::display::BitmapData>() ||
                               (asset.isBytes() && asset.bytes() &&
                                engine::textures::CtfData::isCtfData(*asset.bytes()));
        const auto context = mEngine ? mEngine->instanceContext() : nullptr;
        if (isTexture && engine::core::Engine::handleLostContext() && context &&
            context->driverInfo() == "Disposed") {
            log("Context lost while processing assets, retrying ...");
            std::weak_ptr<int> alive = mAlive;
            platform::utils::setTimeout(
                [this, alive, asset, entry] {
                    if (alive.lock()) process(asset, entry);
                },
                1);
            return;
        }
        try {
            registerAsset(asset, entry, completeNow);
        } catch (const std::exception& e) {
            log("Could not load asset '" + entry->name + "': " + errorText(e));
            completeNow = true;
        }
    }
    removeEventListener(engine::events::Event::CANCEL, entry->cancelListener);
    if (completeNow && !entry->canceled && !entry->finished) {
        entry->finished = true;
        entry->onComplete();
    }
}

void AssetManager::registerAsset(const Value& asset, const std::shared_ptr<EntryState>& entry, bool& completeNow) {
    const std::string& name = entry->name;
    completeNow = true;
    if (asset.isNullish()) return;
    if (auto sound = asset.refAs<platform::media::Sound>()) {
        addSound(name, sound);
        return;
    }
    if (asset.isXml()) {
        if (mRun && mRun->id == entry->runId) {
            holdOrAddXml(name, asset.xml(), *mRun);
        } else if (asset.xml()) {
            const std::string root = localName(*asset.xml());
            if (root != "TextureAtlas" && root != "font") addXml(name, asset.xml());
        }
        return;
    }
    if (auto kept = asset.refAs<KeptPicture>()) {
        // The same file with the same bytes made the texture the name holds: it is registered
        // again as it stands, with its pixels, its restore and what it knows of its pictures.
        addTexture(name, kept->texture);
        return;
    }
    if (auto pending = asset.refAs<PendingPicture>()) {
        registerPending(*pending, entry);
        return;
    }
    std::shared_ptr<platform::display::BitmapData> bitmapData;
    if (auto bitmap = asset.refAs<platform::display::Bitmap>()) bitmapData = bitmap->bitmapData();
    if (auto data = asset.refAs<platform::display::BitmapData>()) bitmapData = data;
    if (bitmapData || asset.refAs<platform::display::Bitmap>()) {
        if (!bitmapData) throw platform::errors::ArgumentError("the bitmap has no pixels");
        auto texture = Texture::fromData(Texture::DataSource(bitmapData), entry->options.get());
        addRestore(texture, entry->rawAsset);
        noteMade(texture, *entry);
        ConcreteTexture* root = texture ? texture->root() : nullptr;
        const bool partlyClear = root && (root->opaqueWidth() < bitmapData->width() ||
                                          root->opaqueHeight() < bitmapData->height());
        if (partlyClear && mRun && mRun->id == entry->runId) {
            // An atlas page with clear texels: its document tells which pictures to look at.
            const auto document = std::find_if(mRun->xmls.begin(), mRun->xmls.end(), [&](const XmlPtr& xml) {
                return localName(*xml) == "TextureAtlas" && atlasImageName(*xml) == name;
            });
            if (document != mRun->xmls.end()) {
                root->findOpaquePictures(*bitmapData, TextureAtlas::pictureAreas(**document));
                letGo(*bitmapData);
            } else {
                mRun->pages.emplace_back(name, bitmapData);
            }
        } else {
            letGo(*bitmapData);
        }
        addTexture(name, texture);
        return;
    }
    if (asset.isBytes() && asset.bytes()) {
        const BytesPtr& bytes = asset.bytes();
        if (engine::textures::CtfData::isCtfData(*bytes)) {
            // The run goes on when the upload is done. Nothing else keeps the entry once its fetch
            // has ended, so the callback holds it; the entry lets go of its options first, so that
            // the callback kept in them makes no cycle.
            const std::shared_ptr<TextureOptions> options = std::move(entry->options);
            options->setOnReady(std::function<void()>([entry] {
                if (entry->finished) return;
                entry->finished = true;
                if (!entry->canceled) entry->onComplete();
            }));
            auto texture = Texture::fromData(Texture::DataSource(bytes), options.get());
            addRestore(texture, entry->rawAsset);
            bytes->clear();
            addTexture(name, texture);
            completeNow = false;
            return;
        }
        if (byteArrayStartsWith(*bytes, "{") || byteArrayStartsWith(*bytes, "[")) {
            const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->length());
            Value object = platform::Json::parse(text);
            addObject(name, std::move(object));
            bytes->clear();
            return;
        }
        if (byteArrayStartsWith(*bytes, "<")) {
            const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->length());
            auto xml = std::make_shared<platform::XmlNode>(platform::XmlNode::parse(text));
            bytes->clear();
            registerAsset(Value(xml), entry, completeNow);
            return;
        }
        addByteArray(name, bytes);
        return;
    }
    log("Ignoring unsupported asset type: " + platform::qualifiedClassName(asset, "Object"));
}

void AssetManager::noteMade(const TexturePtr& texture, const EntryState& entry) {
    if (!entry.rawAsset.isString()) return;
    const std::string& url = entry.rawAsset.asString();
    if (const auto read = mReg->reads.find(url); read != mReg->reads.end()) {
        if (texture) mReg->made[entry.name] = Made{url, read->second, texture, settingsOf(*entry.options)};
        mReg->reads.erase(read);
    }
}

void AssetManager::registerPending(const PendingPicture& picture, const std::shared_ptr<EntryState>& entry) {
    const TextureOptions& o = *entry->options;
    auto texture = Texture::empty(picture.width / o.scale(), picture.height / o.scale(), true, o.mipMapping(),
                                  o.optimizeForRenderToTexture(), o.scale(), o.format(), o.repeat());
    ConcreteTexture* root = texture->root();
    std::vector<ConcreteTexture::TexelArea> pictures;
    if (mRun && mRun->id == entry->runId) {
        // An atlas page: its document tells which pictures to look at once its pixels are in.
        const auto document = std::find_if(mRun->xmls.begin(), mRun->xmls.end(), [&](const XmlPtr& xml) {
            return localName(*xml) == "TextureAtlas" && atlasImageName(*xml) == entry->name;
        });
        if (document != mRun->xmls.end()) pictures = TextureAtlas::pictureAreas(**document);
    }
    std::weak_ptr<int> alive = mAlive;
    const std::string url = entry->rawAsset.isString() ? entry->rawAsset.asString() : entry->name;
    root->setPendingPixels(
        [this, alive, bytes = picture.bytes, url]() -> std::shared_ptr<platform::display::BitmapData> {
            try {
                return platform::loader::ImageDecoder::decode(bytes->data(), bytes->length());
            } catch (const std::exception& e) {
                if (alive.lock()) log("Could not decode image '" + url + "': " + errorText(e));
            }
            return nullptr;
        },
        std::move(pictures));
    addRestore(texture, entry->rawAsset);
    noteMade(texture, *entry);
    addTexture(entry->name, texture);
}

void AssetManager::holdOrAddXml(const std::string& name, const XmlPtr& xml, Run& run) {
    if (!xml) return;
    const std::string root = localName(*xml);
    if (root == "TextureAtlas" || root == "font")
        run.xmls.push_back(xml);
    else
        addXml(name, xml);
    if (root != "TextureAtlas") return;
    // The page came first and waits with its pixels.
    const std::string image = atlasImageName(*xml);
    const auto page = std::find_if(run.pages.begin(), run.pages.end(),
                                   [&](const auto& held) { return held.first == image; });
    if (page == run.pages.end()) {
        // A page whose pixels are still to come looks at its pictures when they come.
        if (const TexturePtr* texture = mReg->textures.find(image); texture && *texture && (*texture)->root())
            (*texture)->root()->setPendingPictures(TextureAtlas::pictureAreas(*xml));
        return;
    }
    if (const TexturePtr* texture = mReg->textures.find(image); texture && *texture && (*texture)->root())
        (*texture)->root()->findOpaquePictures(*page->second, TextureAtlas::pictureAreas(*xml));
    letGo(*page->second);
    run.pages.erase(page);
}

std::string AssetManager::atlasImageName(const platform::XmlNode& atlasXml) const {
    try {
        return getName(Value(atlasXml.attribute("imagePath")));
    } catch (const std::exception&) {
        return {};
    }
}

void AssetManager::processXmls(Run& run) {
    std::stable_partition(run.xmls.begin(), run.xmls.end(),
                          [](const XmlPtr& x) { return localName(*x) == "TextureAtlas"; });
    for (const XmlPtr& xml : run.xmls) {
        const std::string root = localName(*xml);
        if (root == "TextureAtlas") {
            std::string name;
            try {
                name = getName(Value(xml->attribute("imagePath")));
            } catch (const std::exception& e) {
                log("Cannot create atlas: " + errorText(e));
                continue;
            }
            if (auto texture = getTexture(name)) {
                try {
                    addTextureAtlas(name, std::make_shared<TextureAtlas>(texture, *xml));
                } catch (const std::exception& e) {
                    log("Cannot create atlas '" + name + "': " + errorText(e));
                    continue;
                }
                if (mKeepAtlasXmls) addXml(name, xml);
            } else {
                log("Cannot create atlas: texture '" + name + "' is missing.");
            }
        } else if (root == "font") {
            std::string name;
            try {
                name = getName(Value(xml->child("pages").child("page").attribute("file")));
            } catch (const std::exception& e) {
                log("Cannot create bitmap font: " + errorText(e));
                continue;
            }
            if (auto texture = getTexture(name)) {
                log("Adding bitmap font '" + name + "'");
                try {
                    engine::text::TextField::registerBitmapFont(
                        std::make_shared<engine::text::BitmapFont>(texture, xml.get()), name);
                } catch (const std::exception& e) {
                    log("Cannot create bitmap font '" + name + "': " + errorText(e));
                    continue;
                }
                if (mKeepFontXmls) addXml(name, xml);
            } else {
                log("Cannot create bitmap font: texture '" + name + "' is missing.");
            }
        } else {
            log("XML contents not recognized: " + root);
        }
    }
    run.xmls.clear();
    // Pages no document named.
    for (auto& [name, pixels] : run.pages) pixels->dispose();
    run.pages.clear();
    // The run's pictures are all in: the words kept for the next ones are let go.
    platform::display::PixelPool::clear();
}

AssetManager::TexturePtr AssetManager::madeTexture(const std::string& name, const std::string& url,
                                                   const Made** made) const {
    if (!sKeepingLoaded) return nullptr;
    const auto it = mReg->made.find(name);
    if (it == mReg->made.end() || it->second.url != url) return nullptr;
    TexturePtr texture = it->second.texture.lock();
    const TexturePtr* registered = mReg->textures.find(name);
    if (!texture || texture->isDisposed() || !registered || *registered != texture) return nullptr;
    if (made) *made = &it->second;
    return texture;
}

AssetManager::TexturePtr AssetManager::keptTexture(const std::string& url, const Read& read,
                                                   const QueueFetch& fetch) const {
    const Made* made = nullptr;
    TexturePtr texture = madeTexture(fetch.name, url, &made);
    if (!texture || !(made->read == read) || !fetch.options || !sameOptions(made->options, *fetch.options))
        return nullptr;
    return texture;
}

bool AssetManager::mayKeep(const QueueEntry& entry) const {
    return entry.asset.isString() && madeTexture(entry.name, entry.asset.asString(), nullptr) != nullptr;
}

void AssetManager::addRestore(const TexturePtr& texture, const Value& rawAsset) {
    ConcreteTexture* root = texture ? texture->root() : nullptr;
    if (!root) return;
    std::weak_ptr<ConcreteTexture> weakRoot = root->weak_from_this();
    std::weak_ptr<int> alive = mAlive;
    root->setOnRestore([this, alive, weakRoot, rawAsset] {
        if (!alive.lock()) return;
        ++mNumLostTextures;
        if (auto pending = weakRoot.lock(); pending && pending->pixelsPending()) {
            // Never drawn: its pixels come into the new object when it is first drawn.
            platform::utils::setTimeout(
                [this, alive] {
                    if (!alive.lock()) return;
                    ++mNumRestoredTextures;
                    if (mNumRestoredTextures == mNumLostTextures)
                        dispatchEventWith(engine::events::Event::TEXTURES_RESTORED);
                },
                0);
            return;
        }
        loadRawAsset(rawAsset, {}, [this, alive, weakRoot](const Value& asset) {
            if (!alive.lock()) return;
            auto root = weakRoot.lock();
            std::shared_ptr<platform::display::BitmapData> bitmapData;
            if (auto bitmap = asset.refAs<platform::display::Bitmap>()) bitmapData = bitmap->bitmapData();
            if (auto data = asset.refAs<platform::display::BitmapData>()) bitmapData = data;
            try {
                if (!root || root->isDisposed()) {
                    // Let go meanwhile: nothing to upload.
                } else if (bitmapData) {
                    root->uploadBitmapData(*bitmapData);
                } else if (asset.isBytes() && asset.bytes()) {
                    root->uploadCtfData(*asset.bytes(), 0, true);
                } else {
                    throw platform::errors::Error("the source could not be loaded again");
                }
            } catch (const std::exception& e) {
                log("Texture restoration failed: " + errorText(e));
            }
            if (bitmapData) bitmapData->dispose();
            if (asset.isBytes() && asset.bytes()) asset.bytes()->clear();
            ++mNumRestoredTextures;
            if (mNumRestoredTextures == mNumLostTextures) dispatchEventWith(engine::events::Event::TEXTURES_RESTORED);
        });
    });
}

void AssetManager::purgeQueue() {
    for (const QueueEntry& entry : mQueue)
        if (isLocalPicture(entry.asset)) platform::loader::DecodeAhead::forget(entry.asset.asString());
    mIsLoading = false;
    mQueue.clear();
    mInFlight.clear();
    mTurnOpen = false;
    if (mTimeoutID) platform::utils::clearTimeout(mTimeoutID);
    mTimeoutID = 0;
    if (mTurnTimerID) platform::utils::clearTimeout(mTurnTimerID);
    mTurnTimerID = 0;
    mRun.reset();
    platform::display::PixelPool::clear();
    dispatchEventWith(engine::events::Event::CANCEL);
}

bool AssetManager::byteArrayStartsWith(const platform::utils::ByteArray& bytes, std::string_view ch) {
    if (ch.empty()) return false;
    const auto wanted = static_cast<unsigned char>(ch[0]);
    const std::size_t length = bytes.length();
    const std::uint8_t* b = bytes.data();
    auto begins = [&](std::initializer_list<std::uint8_t> mark) {
        if (length < mark.size()) return false;
        std::size_t i = 0;
        for (std::uint8_t m : mark)
            if (b[i++] != m) return false;
        return true;
    };
    std::size_t start = 0;
    if (begins({0x00, 0x00, 0xFE, 0xFF}) || begins({0xFF, 0xFE, 0x00, 0x00}))
        start = 4;
    else if (begins({0xEF, 0xBB, 0xBF}))
        start = 3;
    else if (begins({0xFE, 0xFF}) || begins({0xFF, 0xFE}))
        start = 2;
    for (std::size_t i = start; i < length; ++i) {
        const std::uint8_t c = b[i];
        if (c == 0x00 || c == 0x0A || c == 0x0D || c == 0x20) continue;
        return c == wanted;
    }
    return false;
}

// ---- fetching -----------------------------------------------------------------------------------

void AssetManager::complete(const AssetCallback& onComplete, const Value& asset) {
    if (!onComplete) return;
    if (utils::SystemUtil::isDesktop())
        onComplete(asset);
    else
        utils::SystemUtil::executeWhenApplicationIsActive([onComplete, asset] { onComplete(asset); });
}

AssetManager::BytesPtr AssetManager::transformData(BytesPtr data, const std::string&) { return data; }

void AssetManager::loadRawAsset(const Value& rawAsset, ProgressCallback onProgress, AssetCallback onComplete) {
    std::weak_ptr<int> alive = mAlive;
    if (auto assetClass = rawAsset.refAs<platform::AssetClass>()) {
        Value instance;
        try {
            instance = assetClass->newInstance();
        } catch (const std::exception& e) {
            log("Could not create an instance of '" + assetClass->name() + "': " + errorText(e));
            instance = Value::null();
        }
        platform::utils::setTimeout(
            [this, alive, onComplete, instance] {
                if (alive.lock()) complete(onComplete, instance);
            },
            1);
        return;
    }
    if (!rawAsset.isString()) {
        // Nothing can fetch it: the entry ends without an asset.
        log("Ignoring unsupported asset type: " + platform::qualifiedClassName(rawAsset, "Object"));
        platform::utils::setTimeout(
            [this, alive, onComplete] {
                if (alive.lock()) complete(onComplete, Value::null());
            },
            1);
        return;
    }

    auto fetch = std::make_shared<Fetch>();
    fetch->url = rawAsset.asString();
    fetch->extension = getExtensionFromUrl(fetch->url);
    fetch->loader = std::make_unique<platform::loader::UrlLoader>();
    fetch->forQueue = std::exchange(mQueueFetch, {});
    mReg->fetches.push_back(fetch);
    std::weak_ptr<Fetch> weakFetch = fetch;

    // What arrived: the bytes, and the picture a worker decoded from them when it read the file.
    auto arrived = [this, alive, weakFetch, onComplete](std::shared_ptr<platform::utils::ByteArray> data,
                                                        std::shared_ptr<platform::display::BitmapData> ahead) {
        auto fetch = weakFetch.lock();
        if (!alive.lock() || !fetch) return;
        mReg->finish(fetch);
        // The manager's own hook hands the bytes on as they came; a derived manager's may not.
        const bool ownHook = typeid(*this) == typeid(AssetManager);
        Read read;   // of the bytes as they came
        if (ahead && data && !ownHook) read = Read{data->length(), digestOf(data->data(), data->length())};
        BytesPtr bytes = transformData(std::move(data), fetch->url);
        // Of the bytes handed on, once needed (and whether they are a PNG file whose chunks hold).
        std::optional<Read> handedOn;
        std::optional<bool> handedOnPngIntact;
        auto readOf = [&]() -> const Read& {
            if (!handedOn) {
                bool intact = false;
                handedOn = Read{bytes->length(), digestOf(bytes->data(), bytes->length(), &intact)};
                handedOnPngIntact = intact;
            }
            return *handedOn;
        };
        // A picture decoded ahead is what the bytes give only when they were handed on as they came.
        if (ahead && !ownHook && (!bytes || !(readOf() == read))) ahead.reset();
        const std::string ext = lower(fetch->extension);
        if (ext == "mpeg" || ext == "mp3") {
            Value result = Value::null();
            try {
                auto sound = platform::media::Sound::fromBytes(bytes ? *bytes : platform::utils::ByteArray());
                result = Value(std::static_pointer_cast<platform::Object>(sound));
            } catch (const std::exception& e) {
                log("Could not decode sound '" + fetch->url + "': " + errorText(e));
            }
            if (bytes) bytes->clear();
            complete(onComplete, result);
        } else if (ext == "jpg" || ext == "jpeg" || ext == "png" || ext == "gif") {
            Value result = Value::null();
            if (fetch->forQueue && bytes && sKeepingLoaded) {
                if (auto kept = keptTexture(fetch->url, readOf(), *fetch->forQueue)) {
                    // These very bytes made the texture the entry's name holds: it is kept.
                    bytes->clear();
                    complete(onComplete, Value(std::static_pointer_cast<platform::Object>(
                                             std::make_shared<KeptPicture>(std::move(kept)))));
                    return;
                }
                mReg->reads[fetch->url] = readOf();
            }
            int width = 0, height = 0;
            if (fetch->forQueue && bytes && !ahead && sDecodingWhenDrawn &&
                pendingPngSize(*bytes, width, height, handedOnPngIntact)) {
                // Its size is known: the pixels wait, with the file's bytes, until they are drawn.
                auto pending = std::make_shared<PendingPicture>();
                pending->bytes = std::move(bytes);
                pending->width = width;
                pending->height = height;
                complete(onComplete, Value(std::static_pointer_cast<platform::Object>(pending)));
                return;
            }
            try {
                // Decoded ahead on a worker when it was queued so (and only when the worker read
                // these very bytes); else here.
                auto data = std::move(ahead);
                if (!data && bytes)
                    data = platform::loader::DecodeAhead::take(fetch->url, bytes->data(), bytes->length());
                if (!data)
                    data = platform::loader::ImageDecoder::decode(bytes ? bytes->data() : nullptr,
                                                                  bytes ? bytes->length() : 0);
                result = Value(std::make_shared<platform::display::Bitmap>(std::move(data)));
            } catch (const std::exception& e) {
                log("Could not decode image '" + fetch->url + "': " + errorText(e));
                mReg->reads.erase(fetch->url);
            }
            if (bytes) bytes->clear();
            complete(onComplete, result);
        } else {
            complete(onComplete, bytes ? Value(bytes) : Value::null());
        }
    };

    platform::loader::UrlLoader::Handlers h;
    h.onIoError = [this, alive, weakFetch, onComplete](const std::string& text) {
        auto fetch = weakFetch.lock();
        if (!alive.lock() || !fetch) return;
        mReg->finish(fetch);
        log("IO error: " + text);
        complete(onComplete, Value::null());
    };
    h.onHttpStatus = [weakFetch](int, const std::vector<platform::loader::HttpHeader>& headers) {
        auto f = weakFetch.lock();
        if (!f || !f->extension.empty()) return;
        const std::string type = getHttpHeader(headers, "Content-Type");
        if (type.find("audio/") != std::string::npos || type.find("image/") != std::string::npos)
            f->extension = type.substr(type.rfind('/') + 1);
    };
    h.onProgress = [onProgress](double loaded, double total) {
        if (onProgress && total > 0) onProgress(loaded / total);
    };
    h.onComplete = [arrived](std::shared_ptr<platform::utils::ByteArray> data) { arrived(std::move(data), nullptr); };

    if (sReadingOnce && isLocalPicture(rawAsset) && platform::loader::DecodeAhead::isRequested(fetch->url)) {
        // A worker reads and decodes the file ahead: its bytes are taken with its picture, in the
        // loader's own turn and with the loader's events, instead of reading the file again. A file
        // the worker could not read (or one forgotten meanwhile) is left to the loader, which
        // reports it as it does.
        fetch->aheadTimer = platform::utils::setTimeout(
            [weakFetch, h, arrived]() mutable {
                auto fetch = weakFetch.lock();
                if (!fetch) return;
                fetch->aheadTimer = 0;
                std::optional<platform::loader::DecodeAhead::Read> read =
                    platform::loader::DecodeAhead::takeRead(fetch->url);
                if (!read || !read->readable) {
                    fetch->loader->load(fetch->url, std::move(h));
                    return;
                }
                auto data = std::make_shared<platform::utils::ByteArray>(std::move(read->bytes));
                const double total = double(data->length());
                h.onProgress(total, total);
                arrived(std::move(data), std::move(read->bitmap));
            },
            0);
        return;
    }
    fetch->loader->load(fetch->url, std::move(h));
}

std::string AssetManager::getHttpHeader(const std::vector<platform::loader::HttpHeader>& headers,
                                        std::string_view headerName) {
    for (const auto& header : headers)
        if (header.name == headerName) return header.value;
    return {};
}

std::string AssetManager::getBasenameFromUrl(std::string_view url) { return splitName(url).base; }

std::string AssetManager::getExtensionFromUrl(std::string_view url) { return splitName(url).extension; }

}  // namespace engine::assets
