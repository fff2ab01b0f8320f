#pragma once
// One texture holding many pictures, with a table of named regions (each with an optional frame
// around the trimmed picture and a flag for pictures stored turned). It hands out sub-textures by
// name or name prefix and reads the atlas XML format: SubTexture children of the root element with
// name, x, y, width, height, frameX, frameY, frameWidth, frameHeight (pixels, divided by the texture's
// scale) and rotated. Nothing in a document is validated. The atlas owns its texture; the table keeps
// and returns the very rectangles it was given.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/textures/ConcreteTexture.h"
#include "platform/Xml.h"
#include "platform/geom/Rectangle.h"

namespace engine::textures {

class Texture;

class TextureAtlas {
public:
    using RectanglePtr = std::shared_ptr<platform::geom::Rectangle>;

    // Reads the document when one is given (a texture is then required).
    explicit TextureAtlas(std::shared_ptr<Texture> texture, const platform::XmlNode& atlasXml = {});
    virtual ~TextureAtlas();

    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Disposes the atlas texture; the region table keeps answering.
    virtual void dispose();
    // A new sub-texture of the named region (not owning the atlas texture), or null.
    virtual std::shared_ptr<Texture> getTexture(std::string_view name);
    // Appends the sub-textures of every region whose name begins with the prefix, in getNames order.
    virtual std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix = "",
                                                              std::vector<std::shared_ptr<Texture>>* result = nullptr);
    // Appends every name that begins with the prefix (case-sensitive), then sorts the whole array
    // ignoring letter case.
    virtual std::vector<std::string> getNames(std::string_view prefix = "", std::vector<std::string>* result = nullptr);
    virtual RectanglePtr getRegion(std::string_view name) const;
    virtual RectanglePtr getFrame(std::string_view name) const;
    virtual bool getRotation(std::string_view name) const;
    // Stores the region under the name, replacing an entry of that name.
    virtual void addRegion(const std::string& name, RectanglePtr region, RectanglePtr frame = nullptr,
                           bool rotated = false);
    virtual void removeRegion(std::string_view name);
    const std::shared_ptr<Texture>& texture() const noexcept { return mAtlasTexture; }

    // The page's area of every region of the document whose place and size are whole numbers of
    // texels (the document's numbers are the page's own pixels), in document order.
    static std::vector<ConcreteTexture::TexelArea> pictureAreas(const platform::XmlNode& atlasXml);

protected:
    virtual void parseAtlasXml(const platform::XmlNode& atlasXml);

private:
    struct TextureInfo {
        RectanglePtr region;
        RectanglePtr frame;
        bool rotated;
    };

    static bool parseBool(std::string_view value);

    std::shared_ptr<Texture> mAtlasTexture;
    std::map<std::string, TextureInfo, std::less<>> mTextureInfos;
};

}  // namespace engine::textures
