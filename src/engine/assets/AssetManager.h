#pragma once
// The one registry of loaded art and data by name, and the queue that fills it.
//
// Six registries, each a map from a name (exact, case-sensitive) to one value, kept in insertion
// order (so which of several atlases answers for a region name is fixed): textures, texture atlases,
// sounds, XML documents, data objects and byte buffers. A name may stand in several of them.
//
// Textures are shared: replacing or removing a texture or an atlas drops the registry's reference
// and never disposes it, since images may still show it; its GPU memory goes when its last holder
// lets it go. dispose() still releases everything registered (lookups then answer released
// objects), and purge() releases and forgets everything.
//
// The queue: enqueue() takes URLs and paths, files and folders (files objects), classes of embedded
// assets and bundles of them. loadQueue() fetches entriesInFlight entries at once (one by default)
// and registers what arrives in queue order, as many as fit one turn's budget (registerBudgetMs on the
// platform clock; what arrives later waits for the next turn). It registers by content (images and
// sounds by extension or Content-Type; bytes sniffed as compressed texture data, JSON, XML or kept
// as bytes), makes atlases and bitmap fonts from their documents once every entry is done, and
// reports progress from 0 to 1. An entry that fails in any way logs one line and completes without
// an asset, so a run always ends with its report of 1.
// Each run has its own id: completions of a run that purgeQueue() cancelled do nothing.
// A local picture is read once: a worker reads and decodes it ahead of its turn, and its turn takes
// the worker's bytes with the picture. A picture queued again under the name that holds the live
// texture the queue made from the same URL, bytes and options keeps that texture: it is registered
// again as it stands (the same log lines), nothing decoded or uploaded.
//
// Textures the queue made are reloaded from their source after a lost GPU context;
// "texturesRestored" is dispatched when every reload started so far has finished.
//
// The log ("[AssetManager] " + message, through platform::utils::trace) is written only while
// verbose is on.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "platform/Value.h"

namespace platform { class XmlNode; }
namespace platform::media { class Sound; class SoundChannel; }
namespace platform::utils { class ByteArray; }
namespace platform::loader { struct HttpHeader; }
namespace engine::core { class Engine; }
namespace engine::textures {
class Texture;
class TextureAtlas;
class TextureOptions;
}

namespace engine::assets {

class AssetManager : public engine::events::EventDispatcher {
public:
    using TexturePtr = std::shared_ptr<engine::textures::Texture>;
    using AtlasPtr = std::shared_ptr<engine::textures::TextureAtlas>;
    using SoundPtr = std::shared_ptr<platform::media::Sound>;
    using XmlPtr = std::shared_ptr<platform::XmlNode>;
    using BytesPtr = std::shared_ptr<platform::utils::ByteArray>;
    using ProgressCallback = std::function<void(double ratio)>;
    using AssetCallback = std::function<void(const platform::Value& asset)>;

    // Splits a URL or file name into base name (group 1) and extension (group 2); searched.
    static constexpr const char* NAME_REGEX = "([^\\?\\/\\\\]+?)(?:\\.([\\w\\-]+))?(?:\\?.*)?$";

    struct QueueEntry {
        std::string name;
        platform::Value asset;   // a URL string or an asset class
        std::shared_ptr<engine::textures::TextureOptions> options;
    };

    explicit AssetManager(double scaleFactor = 1.0, bool useMipmaps = false);
    ~AssetManager() override;
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    // ---- textures ----
    // The registered texture, else the region of the first atlas (in insertion order) that has one.
    TexturePtr getTexture(std::string_view name) const;
    // The textures of getTextureNames, in that order (a name listed twice gives its texture twice).
    std::vector<TexturePtr> getTextures(std::string_view prefix = "", std::vector<TexturePtr>* result = nullptr) const;
    // Registered names and atlas region names beginning with the prefix, sorted ignoring case,
    // duplicates kept; appended to `result` (whose old entries are sorted with them).
    std::vector<std::string> getTextureNames(std::string_view prefix = "", std::vector<std::string>* result = nullptr) const;
    void addTexture(const std::string& name, TexturePtr texture);
    void removeTexture(const std::string& name, bool dispose = true);
    // Told whenever a registered texture changes: with the name when a texture is added, replaced
    // or removed under it, with `all` true when everything is purged and when the manager goes.
    // (Atlases are not told of: a registered texture comes before their regions.) One listener, a
    // cache of registered textures; an empty function removes it.
    using TextureChangeListener = std::function<void(std::string_view name, bool all)>;
    void setTextureChangeListener(TextureChangeListener listener) { mOnTextureChange = std::move(listener); }

    // ---- atlases ----
    AtlasPtr getTextureAtlas(std::string_view name) const;
    void addTextureAtlas(const std::string& name, AtlasPtr atlas);
    void removeTextureAtlas(const std::string& name, bool dispose = true);

    // ---- sounds ----
    SoundPtr getSound(std::string_view name) const;
    std::vector<std::string> getSoundNames(std::string_view prefix = "", std::vector<std::string>* result = nullptr) const;
    void addSound(const std::string& name, SoundPtr sound);
    void removeSound(const std::string& name);
    // Plays the registered sound (start ms, loops, volume); null when there is none.
    std::shared_ptr<platform::media::SoundChannel> playSound(std::string_view name, double startTime = 0, int loops = 0,
                                                             double volume = 1.0);

    // ---- XML documents ----
    XmlPtr getXml(std::string_view name) const;
    std::vector<std::string> getXmlNames(std::string_view prefix = "", std::vector<std::string>* result = nullptr) const;
    void addXml(const std::string& name, XmlPtr xml);
    void removeXml(const std::string& name, bool dispose = true);

    // ---- data objects (null when absent) ----
    platform::Value getObject(std::string_view name) const;
    std::vector<std::string> getObjectNames(std::string_view prefix = "", std::vector<std::string>* result = nullptr) const;
    void addObject(const std::string& name, platform::Value object);
    void removeObject(const std::string& name);

    // ---- byte buffers ----
    BytesPtr getByteArray(std::string_view name) const;
    std::vector<std::string> getByteArrayNames(std::string_view prefix = "", std::vector<std::string>* result = nullptr) const;
    void addByteArray(const std::string& name, BytesPtr bytes);
    void removeByteArray(const std::string& name, bool dispose = true);

    // Keys beginning with the prefix, appended to `result`, the whole list sorted ignoring case.
    static std::vector<std::string> getDictionaryKeys(const std::vector<std::string>& keys, std::string_view prefix = "",
                                                      std::vector<std::string>* result = nullptr);

    // Releases every texture, atlas, XML document and byte buffer; the names stay registered.
    void dispose();
    // Cancels the queue, releases everything and empties every registry.
    void purge();

    // ---- the queue ----
    // Each argument: an array (flattened), a bundle or class (its class members), a file object (a
    // folder with its visible entries), a URL or path string; anything else is logged and skipped.
    void enqueue(const platform::Value& rawAsset);
    void enqueue(const std::vector<platform::Value>& rawAssets);
    // Queues one asset under `name` (empty: getName of the asset) with a copy of `options` (null:
    // the shared default options); answers the name. Raises ArgumentError when no name can be taken.
    std::string enqueueWithName(const platform::Value& asset, const std::string& name = "",
                                const engine::textures::TextureOptions* options = nullptr);
    // Starts a run. Raises Error without a ready engine or while a run is in progress.
    void loadQueue(ProgressCallback onProgress = {});
    // Cancels the run and empties the queue; "cancel" is dispatched.
    void purgeQueue();

    // Whether the bytes' first significant byte (after a byte-order mark and any of 00, LF, CR and
    // blank) is the first character of `ch`.
    static bool byteArrayStartsWith(const platform::utils::ByteArray& bytes, std::string_view ch);

    // ---- fetching one raw asset ----
    // A URL string or asset class is fetched; the result (a sound, a bitmap, bytes, a class instance,
    // or nothing after a failure) arrives through onComplete, never before this returns.
    virtual void loadRawAsset(const platform::Value& rawAsset, ProgressCallback onProgress, AssetCallback onComplete);
    // The value of the first header named exactly `headerName`; "" when there is none.
    static std::string getHttpHeader(const std::vector<platform::loader::HttpHeader>& headers,
                                     std::string_view headerName);
    // Group 1 and group 2 of NAME_REGEX; "" when there is no match (or no extension).
    static std::string getBasenameFromUrl(std::string_view url);
    static std::string getExtensionFromUrl(std::string_view url);

    // ---- properties ----
    bool isLoading() const noexcept { return mIsLoading; }
    int numQueuedAssets() const noexcept { return static_cast<int>(mQueue.size()); }
    // How many queue entries are fetched at once (at least 1; 1 by default: each entry then starts
    // from its own 1 ms timer once the one before is done, a frame apart), and the milliseconds of
    // the clock one turn of the main loop spends registering what arrived (at least one entry a turn).
    int entriesInFlight() const noexcept { return mEntriesInFlight; }
    void setEntriesInFlight(int value) noexcept { mEntriesInFlight = value < 1 ? 1 : value; }
    double registerBudgetMs() const noexcept { return mRegisterBudgetMs; }
    void setRegisterBudgetMs(double value) noexcept { mRegisterBudgetMs = value; }
    bool verbose() const noexcept { return mVerbose; }
    void setVerbose(bool value) noexcept { mVerbose = value; }
    bool useMipMaps() const;
    void setUseMipMaps(bool value);
    double scaleFactor() const;
    void setScaleFactor(double value);
    bool checkPolicyFile() const noexcept { return mCheckPolicyFile; }
    void setCheckPolicyFile(bool value) noexcept { mCheckPolicyFile = value; }
    bool keepAtlasXmls() const noexcept { return mKeepAtlasXmls; }
    void setKeepAtlasXmls(bool value) noexcept { mKeepAtlasXmls = value; }
    bool keepFontXmls() const noexcept { return mKeepFontXmls; }
    void setKeepFontXmls(bool value) noexcept { mKeepFontXmls = value; }
    int numLostTextures() const noexcept { return mNumLostTextures; }

    // For comparing figures (on by default, for every manager): a picture read and decoded ahead by
    // a worker is taken from it rather than read again; a queued picture whose name holds the live
    // texture made from the same file, bytes and options keeps it rather than being decoded and
    // uploaded again.
    static void setReadingPicturesOnce(bool value) noexcept;
    static void setKeepingLoadedPictures(bool value) noexcept;
    // For comparing figures (on by default): a queued PNG file whose header and chunks read makes
    // its texture at once with the file's size, and is decoded and uploaded only when the texture is
    // first drawn (a page nobody draws is never decoded). Off, it is decoded as it arrives.
    static void setDecodingPicturesWhenDrawn(bool value) noexcept;
    int numRestoredTextures() const noexcept { return mNumRestoredTextures; }

protected:
    const std::vector<QueueEntry>& queue() const noexcept { return mQueue; }
    // Fetches one entry and registers what arrives; onComplete when it is done.
    virtual void processRawAsset(const std::string& name, const platform::Value& rawAsset,
                                 std::shared_ptr<engine::textures::TextureOptions> options, std::uint64_t runId,
                                 ProgressCallback onProgress, std::function<void()> onComplete);
    virtual std::string getName(const platform::Value& rawAsset) const;
    // Between download and decoding; the bytes unchanged here. A picture a worker decoded ahead
    // of its turn is taken only when the bytes come out of it as they went in.
    virtual BytesPtr transformData(BytesPtr data, const std::string& url);
    void log(const std::string& message) const;

private:
    struct Registries;
    struct Run;
    struct EntryState;
    struct Fetch;
    struct Read;
    struct QueueFetch;
    struct Made;
    struct PendingPicture;

    // A queued path of a picture on the local disk (no URL scheme), which the platform may decode
    // ahead of its turn.
    static bool isLocalPicture(const platform::Value& rawAsset);
    // A queued picture that is decoded when first drawn, not ahead of its turn.
    static bool decodedWhenDrawn(const platform::Value& rawAsset);
    struct Slot;
    // Reports the run's progress and starts more entries, or ends the run when all are done.
    void resume(std::uint64_t runId);
    // Starts fetching queued entries until entriesInFlight are under way.
    void startEntries(std::uint64_t runId);
    // Registers the entries that arrived, in queue order, within the turn's budget.
    void registerArrived(std::uint64_t runId);
    std::shared_ptr<EntryState> makeEntry(const std::string& name, const platform::Value& rawAsset,
                                          std::shared_ptr<engine::textures::TextureOptions> options,
                                          std::uint64_t runId, std::function<void()> onComplete);
    void process(const platform::Value& asset, const std::shared_ptr<EntryState>& entry);
    void registerAsset(const platform::Value& asset, const std::shared_ptr<EntryState>& entry, bool& completeNow);
    // The texture of a picture whose pixels wait until it is drawn.
    void registerPending(const PendingPicture& picture, const std::shared_ptr<EntryState>& entry);
    // Remembers what a picture's texture was made from, for keeping it when queued again.
    void noteMade(const TexturePtr& texture, const EntryState& entry);
    void holdOrAddXml(const std::string& name, const XmlPtr& xml, Run& run);
    // The texture name of an atlas document's picture (empty when it names none).
    std::string atlasImageName(const platform::XmlNode& atlasXml) const;
    void processXmls(Run& run);
    void addRestore(const TexturePtr& texture, const platform::Value& rawAsset);
    void complete(const AssetCallback& onComplete, const platform::Value& asset);
    void stepProgress(double ratio);
    // The texture registered under the fetch's name when the queue made it from the same URL with
    // the same bytes and options and it is still live; else null.
    TexturePtr keptTexture(const std::string& url, const Read& read, const QueueFetch& fetch) const;
    // The live texture registered under `name` that the queue made from `url`, with what it was
    // made from; else null.
    TexturePtr madeTexture(const std::string& name, const std::string& url, const Made** made) const;
    // Whether a queued picture may find its texture kept (the same URL made the live texture its
    // name holds), so that it is not decoded ahead.
    bool mayKeep(const QueueEntry& entry) const;
    void textureChanged(std::string_view name, bool all) const {
        if (mOnTextureChange) mOnTextureChange(name, all);
    }

    std::unique_ptr<Registries> mReg;
    std::shared_ptr<engine::textures::TextureOptions> mDefaultTextureOptions;
    std::vector<QueueEntry> mQueue;
    std::deque<std::shared_ptr<Slot>> mInFlight;   // started entries, in queue order
    bool mRegistering = false;
    bool mTurnOpen = false;        // registrations of this turn have begun
    double mTurnStartMs = 0;
    int mTurnRegistered = 0;
    int mEntriesInFlight = 1;
    double mRegisterBudgetMs = 8.0;
    bool mIsLoading = false;
    unsigned mTimeoutID = 0;
    unsigned mTurnTimerID = 0;     // ends the turn's registrations
    engine::core::Engine* mEngine = nullptr;
    int mNumLostTextures = 0;
    int mNumRestoredTextures = 0;
    bool mVerbose = false;
    bool mCheckPolicyFile = false;
    bool mKeepAtlasXmls = false;
    bool mKeepFontXmls = false;
    std::shared_ptr<Run> mRun;
    std::uint64_t mNextRunId = 1;
    TextureChangeListener mOnTextureChange;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);   // async callbacks check it
    std::unique_ptr<QueueFetch> mQueueFetch;   // the queue's entry, for the fetch it starts
};

}  // namespace engine::assets
