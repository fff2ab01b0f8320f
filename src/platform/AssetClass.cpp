/*
 * Wraps a creation function under a name, so that each newInstance call runs it and gets a new
 * value. For embedded files the extension picks the function: images become a Bitmap, mp3 a Sound,
 * the rest a ByteArray.
 */
#include "platform/AssetClass.h"

#include <algorithm>
#include <cctype>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/loader/ImageDecoder.h"
#include "platform/media/Sound.h"
#include "platform/utils/ByteArray.h"

namespace platform {

AssetClass::AssetClass(std::string name, std::function<Value()> create)
    : name_(std::move(name)), create_(std::move(create)) {}

AssetClass::~AssetClass() = default;

// A class without a creation function gives a null value.
Value AssetClass::newInstance() const { return create_ ? create_() : Value(nullptr); }

// The functions capture the bare pointer, so the bytes must outlive the class; decoding waits
// until newInstance.
std::shared_ptr<AssetClass> AssetClass::embedded(std::string name, const std::string& extension,
                                                 const unsigned char* bytes, std::size_t size) {
    std::string ext = extension;
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::function<Value()> create;
    if (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "gif") {
        create = [bytes, size] {
            return Value(std::make_shared<display::Bitmap>(loader::ImageDecoder::decode(bytes, size)));
        };
    } else if (ext == "mp3") {
        create = [bytes, size] {
            auto sound = media::Sound::fromBytes(utils::ByteArray(bytes, size));
            return Value(std::static_pointer_cast<Object>(sound));
        };
    } else {
        create = [bytes, size] { return Value(std::make_shared<utils::ByteArray>(bytes, size)); };
    }
    return std::make_shared<AssetClass>(std::move(name), std::move(create));
}

}  // namespace platform
