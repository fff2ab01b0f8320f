/*
 * Turns a picture address into a bitmap and exactly one event per load that is not dropped.
 * PolicedFetch brings the bytes or a failure; the bytes go through ImageDecoder under the policy's
 * size limits, and both ways end in finish(), which dispatches to the listeners.
 */
#include "platform/loader/Loader.h"

#include <algorithm>

#include "platform/display/BitmapData.h"
#include "platform/loader/ImageDecoder.h"
#include "platform/loader/LoadPolicy.h"
#include "platform/loader/LoaderEvent.h"
#include "platform/utils/ByteArray.h"

namespace platform::loader {

bool Loader::readImageSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height) {
    return ImageDecoder::readImageSize(bytes, size, width, height);
}

Loader::Loader() = default;

// The fetch callbacks hold a bare `this`; closing the fetch here keeps them from running on a
// destroyed loader.
Loader::~Loader() { close(); }

// A picture already loaded stays in mContent; only load() clears it.
void Loader::close() {
    mFetch.close();
    mDecoding = false;
}

Loader::ListenerId Loader::addEventListener(std::string_view type, EventListener listener) {
    return mListeners.add(type, std::move(listener));
}

void Loader::removeEventListener(ListenerId id) { mListeners.remove(id); }

// The flag is cleared before the dispatch, so a listener sees loading() as false and may start the
// next load at once.
void Loader::finish(std::shared_ptr<LoaderEvent> event) {
    mDecoding = false;
    mListeners.dispatch(event->type, event);
}

void Loader::load(const std::string& url) {
    close();
    // Cleared at the start, so after a failed load content() is null and not the previous picture.
    mContent = nullptr;
    mFetch.fetch(
        url,
        [this, url](std::shared_ptr<utils::ByteArray> data) {
            const LoadPolicy& policy = LoadPolicy::current();
            const std::vector<std::uint8_t>& bytes = data->bytes();
            // The decoder checks the size the picture's own header declares before it decodes.
            ImageDecoder::Limits limits;
            limits.maxWidth = policy.maxImageWidth;
            limits.maxHeight = policy.maxImageHeight;
            // Widened before multiplying so that large sides cannot overflow an int; negative
            // sides count as 0, since two of them would otherwise give a positive product.
            limits.maxPixels = std::int64_t(std::max(policy.maxImageWidth, 0)) * std::max(policy.maxImageHeight, 0);
            mDecoding = true;
            try {
                mContent = ImageDecoder::decode(bytes.data(), bytes.size(), limits);
            } catch (const ImageSizeError& e) {
                // ImageSizeError derives from ImageDecodeError, so its handler must stand first;
                // otherwise an oversized picture would be reported as an ioError.
                finish(std::make_shared<LoaderEvent>(
                    LoaderEvent::SECURITY_ERROR,
                    "Error #2048: Security sandbox violation: the picture at " + url + " is " +
                        std::to_string(e.width) + " x " + std::to_string(e.height) + " pixels, more than " +
                        std::to_string(policy.maxImageWidth) + " x " + std::to_string(policy.maxImageHeight),
                    2048));
                return;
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
