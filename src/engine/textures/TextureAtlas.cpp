/*
 * Builds a table of named regions from atlas XML and cuts sub-textures out of one shared page on
 * request. Each SubTexture element is read through SubTextureAttributes, divided by the texture's
 * scale in parseAtlasXml and stored by addRegion in mTextureInfos, which the lookups then search
 * by name. getTextures combines getNames and getTexture, with the file-wide sNames as scratch
 * space. pictureAreas stands apart: it is static, uses no table and leaves the document's numbers
 * undivided.
 */
#include "engine/textures/TextureAtlas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/textures/Texture.h"
#include "engine/utils/LenientNumber.h"
#include "platform/errors/ArgumentError.h"

namespace engine::textures {

namespace {

// Names collected by getTextures (one thread; empty between calls).
std::vector<std::string> sNames;

// The attributes of a SubTexture element that an atlas reads, each as its first occurrence gives
// it (what XmlNode::attribute returns), taken in one pass over the element's attributes.
class SubTextureAttributes {
public:
    enum Field { Name, X, Y, Width, Height, FrameX, FrameY, FrameWidth, FrameHeight, Rotated, FieldCount };

    explicit SubTextureAttributes(const platform::XmlNode& sub) {
        sub.forEachAttribute([this](std::string_view name, std::string_view value) {
            const int field = fieldOf(name);
            if (field >= 0 && !mPresent[field]) mPresent[field] = true, mValue[field] = value;
        });
    }

    // The text ("" when the attribute is missing).
    std::string_view text(Field field) const { return mValue[field]; }
    // The leading number of the text, NaN when the attribute is missing.
    double number(Field field) const {
        return mPresent[field] ? utils::readLeadingNumber(mValue[field]) : std::numeric_limits<double>::quiet_NaN();
    }

private:
    static int fieldOf(std::string_view name) {
        // The position in this list is the Field value, so it must keep the order of the enum.
        static constexpr std::string_view kNames[FieldCount] = {
            "name", "x", "y", "width", "height", "frameX", "frameY", "frameWidth", "frameHeight", "rotated"};
        for (int f = 0; f < FieldCount; ++f)
            if (kNames[f] == name) return f;
        return -1;
    }

    // Views, not copies: the attribute text must outlive this object, which both users keep for
    // one loop round only.
    std::string_view mValue[FieldCount];
    // Needed beside the view: an attribute first given with empty text must still block a later
    // duplicate.
    bool mPresent[FieldCount] = {};
};

// Names that differ only in case count as equal. The casts matter because std::tolower is
// undefined for negative char values other than EOF.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

// A null texture is accepted as long as no document comes with it. Virtual calls made during
// construction resolve to this class, so a subclass's parseAtlasXml or addRegion is not used here.
TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const platform::XmlNode& atlasXml)
    : mAtlasTexture(std::move(texture)) {
    if (atlasXml) {
        // Tests the member because the parameter has already been moved from.
        if (!mAtlasTexture) throw platform::errors::ArgumentError("Texture cannot be null");
        parseAtlasXml(atlasXml);
    }
}

TextureAtlas::~TextureAtlas() = default;

void TextureAtlas::dispose() {
    if (mAtlasTexture) mAtlasTexture->dispose();
}

void TextureAtlas::parseAtlasXml(const platform::XmlNode& atlasXml) {
    const double scale = mAtlasTexture->scale();
    for (const platform::XmlNode& sub : atlasXml.children("SubTexture")) {
        const SubTextureAttributes a(sub);
        const std::string name(a.text(a.Name));
        // With a scale of 2, an x of 100 is stored as 50. A missing attribute is NaN, stays NaN
        // through the division and reaches the rectangle that way.
        const double x = a.number(a.X) / scale;
        const double y = a.number(a.Y) / scale;
        const double width = a.number(a.Width) / scale;
        const double height = a.number(a.Height) / scale;
        const double frameX = a.number(a.FrameX) / scale;
        const double frameY = a.number(a.FrameY) / scale;
        const double frameWidth = a.number(a.FrameWidth) / scale;
        const double frameHeight = a.number(a.FrameHeight) / scale;
        const bool rotated = parseBool(a.text(a.Rotated));

        auto region = std::make_shared<platform::geom::Rectangle>(x, y, width, height);
        RectanglePtr frame;
        // NaN compares false, so an element without frame sizes gets a null frame, as does one
        // with a zero or negative size.
        if (frameWidth > 0 && frameHeight > 0)
            frame = std::make_shared<platform::geom::Rectangle>(frameX, frameY, frameWidth, frameHeight);
        // When two elements share a name, the later one replaces the earlier.
        addRegion(name, std::move(region), std::move(frame), rotated);
    }
}

std::vector<ConcreteTexture::TexelArea> TextureAtlas::pictureAreas(const platform::XmlNode& atlasXml) {
    std::vector<ConcreteTexture::TexelArea> areas;
    if (!atlasXml) return areas;
    // The limit keeps the int conversions below in range: even x + width stays under 2e7. Missing
    // attributes are NaN and fail here, as does a fractional 12.5.
    const auto whole = [](double v) { return std::isfinite(v) && v == std::floor(v) && std::abs(v) < 1e7; };
    for (const platform::XmlNode& sub : atlasXml.children("SubTexture")) {
        const SubTextureAttributes a(sub);
        const double x = a.number(a.X), y = a.number(a.Y);
        const double width = a.number(a.Width), height = a.number(a.Height);
        if (!whole(x) || !whole(y) || !whole(width) || !whole(height) || width <= 0 || height <= 0) continue;
        // Holds two corners, not a corner and a size: x 10, y 20, width 30, height 40 becomes {10,
        // 20, 40, 60}.
        areas.push_back({int(x), int(y), int(x + width), int(y + height)});
    }
    return areas;
}

std::shared_ptr<Texture> TextureAtlas::getTexture(std::string_view name) {
    auto it = mTextureInfos.find(name);
    if (it == mTextureInfos.end()) return nullptr;
    const TextureInfo& info = it->second;
    // The rectangles are lent as raw pointers and stay owned by the table; a region without a
    // frame passes null.
    return Texture::fromTexture(mAtlasTexture, info.region.get(), info.frame.get(), info.rotated);
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(std::string_view prefix,
                                                                std::vector<std::shared_ptr<Texture>>* result) {
    std::vector<std::shared_ptr<Texture>> local;
    std::vector<std::shared_ptr<Texture>>& out = result ? *result : local;
    // getNames appends, so sNames must be empty at this point. getTexture must not lead back into
    // getTextures, which would change the list during the loop below.
    getNames(prefix, &sNames);
    for (const std::string& name : sNames) out.push_back(getTexture(name));
    sNames.clear();
    // With a caller's vector this returns a copy of all of it, earlier entries included.
    return out;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix, std::vector<std::string>* result) {
    std::vector<std::string> local;
    std::vector<std::string>& out = result ? *result : local;
    for (const auto& entry : mTextureInfos)
        if (std::string_view(entry.first).starts_with(prefix)) out.push_back(entry.first);
    // Also reorders names the caller's list already held. Names equal but for case keep their
    // order: from an empty list, "Ab" stays before "aB", as the map yields them.
    std::stable_sort(out.begin(), out.end(), lessIgnoringCase);
    return out;
}

// The result shares the table's rectangle, so changing it changes what getTexture cuts next.
TextureAtlas::RectanglePtr TextureAtlas::getRegion(std::string_view name) const {
    auto it = mTextureInfos.find(name);
    return it == mTextureInfos.end() ? nullptr : it->second.region;
}

// Null means either an unknown name or a region stored without a frame.
TextureAtlas::RectanglePtr TextureAtlas::getFrame(std::string_view name) const {
    auto it = mTextureInfos.find(name);
    return it == mTextureInfos.end() ? nullptr : it->second.frame;
}

bool TextureAtlas::getRotation(std::string_view name) const {
    auto it = mTextureInfos.find(name);
    return it != mTextureInfos.end() && it->second.rotated;
}

// The whole entry is replaced: adding a name again without a frame drops its old frame and resets
// the rotation to the argument.
void TextureAtlas::addRegion(const std::string& name, RectanglePtr region, RectanglePtr frame, bool rotated) {
    mTextureInfos.insert_or_assign(name, TextureInfo{std::move(region), std::move(frame), rotated});
}

void TextureAtlas::removeRegion(std::string_view name) {
    // The map's transparent comparison finds a string_view without building a string; the iterator
    // then serves for the erase.
    auto it = mTextureInfos.find(name);
    if (it != mTextureInfos.end()) mTextureInfos.erase(it);
}

bool TextureAtlas::parseBool(std::string_view value) {
    // Rejects other lengths before the copy is made. "TRUE" and "True" pass, "1" and "true " do
    // not.
    if (value.size() != 4) return false;
    std::string lower(value);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower == "true";
}

}  // namespace engine::textures
