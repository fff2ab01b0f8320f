#include "platform/loader/Loader.h"

#include <algorithm>

#include "platform/display/BitmapData.h"
#include "platform/loader/ImageDecoder.h"
#include "platform/loader/LoadPolicy.h"
#include "platform/loader/LoaderEvent.h"
#include "platform/utils/ByteArray.h"

namespace platform::loader {

namespace {

std::uint32_t be16(const std::uint8_t* p) { return (std::uint32_t(p[0]) << 8) | p[1]; }
std::uint32_t be32(const std::uint8_t* p) { return (be16(p) << 16) | be16(p + 2); }

}  // namespace

bool Loader::readImageSize(const std::uint8_t* b, std::size_t n, int& width, int& height) {
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n >= 24 && std::equal(png, png + 8, b)) {
        width = int(std::min<std::uint32_t>(be32(b + 16), 0x7FFFFFFF));
        height = int(std::min<std::uint32_t>(be32(b + 20), 0x7FFFFFFF));
        return true;
    }
    if (n >= 10 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F') {
        width = int(b[6] | (b[7] << 8));
        height = int(b[8] | (b[9] << 8));
        return true;
    }
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        // Walk the markers up to the first start-of-frame.
        std::size_t i = 2;
        while (i + 4 <= n) {
            if (b[i] != 0xFF) return false;
            const std::uint8_t marker = b[i + 1];
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
                i += 2;
                continue;
            }
            const std::size_t length = be16(b + i + 2);
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (i + 9 > n) return false;
                height = int(be16(b + i + 5));
                width = int(be16(b + i + 7));
                return true;
            }
            if (length < 2) return false;
            i += 2 + length;
        }
    }
    return false;
}

Loader::Loader() = default;

Loader::~Loader() { close(); }

void Loader::close() {
    mFetch.close();
    mDecoding = false;
}

Loader::ListenerId Loader::addEventListener(std::string_view type, EventListener listener) {
    return mListeners.add(type, std::move(listener));
}

void Loader::removeEventListener(ListenerId id) { mListeners.remove(id); }

void Loader::finish(std::shared_ptr<LoaderEvent> event) {
    mDecoding = false;
    mListeners.dispatch(event->type, event);
}

void Loader::load(const std::string& url) {
    close();
    mContent = nullptr;
    mFetch.fetch(
        url,
        [this, url](std::shared_ptr<utils::ByteArray> data) {
            const LoadPolicy& policy = LoadPolicy::current();
            const std::vector<std::uint8_t>& bytes = data->bytes();
            int width = 0, height = 0;
            if (readImageSize(bytes.data(), bytes.size(), width, height) &&
                (width > policy.maxImageWidth || height > policy.maxImageHeight)) {
                finish(std::make_shared<LoaderEvent>(
                    LoaderEvent::SECURITY_ERROR,
                    "Error #2048: Security sandbox violation: the picture at " + url + " is " + std::to_string(width) +
                        " x " + std::to_string(height) + " pixels, more than " + std::to_string(policy.maxImageWidth) +
                        " x " + std::to_string(policy.maxImageHeight),
                    2048));
                return;
            }
            mDecoding = true;
            try {
                mContent = ImageDecoder::decode(bytes.data(), bytes.size());
            } catch (const ImageDecodeError& e) {
                finish(std::make_shared<LoaderEvent>(LoaderEvent::IO_ERROR,
                                                     "Error #2124: Loaded file is an unknown type. URL: " + url + " (" +
                                                         e.what() + ")",
                                                     2124));
                return;
            }
            finish(std::make_shared<LoaderEvent>(LoaderEvent::COMPLETE));
        },
        [this](const char* type, const std::string& text, int id) {
            finish(std::make_shared<LoaderEvent>(type, text, id));
        });
}

}  // namespace platform::loader
