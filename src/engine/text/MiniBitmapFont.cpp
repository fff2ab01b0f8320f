/*
 * Unpacks the built-in font from included data: the words are inflated into a bitmap, which
 * texture() turns into a new texture on each call. The word list and the parsed XML are built on
 * first use and then kept.
 */
#include "engine/text/MiniBitmapFont.h"

#include "engine/textures/Texture.h"
#include "platform/display/BitmapData.h"
#include "platform/utils/ByteArray.h"

namespace engine::text {

namespace {
#include "engine/text/MiniBitmapFontData.inc"
}  // namespace

const std::vector<std::uint32_t>& MiniBitmapFont::BITMAP_DATA() {
    static const std::vector<std::uint32_t> data(std::begin(kMiniFontBitmap), std::end(kMiniFontBitmap));
    return data;
}

const platform::XmlNode& MiniBitmapFont::XML_DATA() {
    static const platform::XmlNode xml = platform::XmlNode::parse(kMiniFontXml);
    return xml;
}

std::shared_ptr<platform::display::BitmapData> MiniBitmapFont::bitmap() {
    auto bitmap = std::make_shared<platform::display::BitmapData>(BITMAP_WIDTH, BITMAP_HEIGHT, true);
    platform::utils::ByteArray bytes;
    for (std::uint32_t word : BITMAP_DATA()) bytes.writeUnsignedInt(word);
    bytes.uncompress();
    // setPixels reads from the current position, so the array has to be rewound to its first
    // pixel.
    bytes.setPosition(0);
    bitmap->setPixels(bitmap->rect(), bytes);
    return bitmap;
}

std::shared_ptr<textures::Texture> MiniBitmapFont::texture() {
    return textures::Texture::fromBitmapData(bitmap(), false, false, 1.0, "bgra", false);
}

}  // namespace engine::text
