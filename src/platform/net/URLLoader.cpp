/*
 * Hands each load to a single PolicedFetch and turns its success or failure callback into an event
 * for the listeners of that type.
 */
#include "platform/net/URLLoader.h"

#include "platform/loader/LoaderEvent.h"
#include "platform/utils/ByteArray.h"

namespace platform::net {

using loader::LoaderEvent;

URLLoader::URLLoader() = default;

// The fetch's callbacks capture a bare `this`, so a running load is dropped before the members go.
URLLoader::~URLLoader() { close(); }

void URLLoader::close() { mFetch.close(); }

URLLoader::ListenerId URLLoader::addEventListener(std::string_view type, EventListener listener) {
    return mListeners.add(type, std::move(listener));
}

void URLLoader::removeEventListener(ListenerId id) { mListeners.remove(id); }

void URLLoader::load(const std::string& url) {
    close();
    // Cleared up front: after a failed load data() is null, not the previous load's bytes.
    mData = nullptr;
    mFetch.fetch(
        url,
        [this](std::shared_ptr<utils::ByteArray> bytes) {
            // Stored before the dispatch, so a "complete" listener can already read data().
            mData = std::move(bytes);
            auto event = std::make_shared<LoaderEvent>(LoaderEvent::COMPLETE);
            mListeners.dispatch(event->type, event);
        },
        [this](const char* type, const std::string& text, int id) {
            auto event = std::make_shared<LoaderEvent>(type, text, id);
            mListeners.dispatch(event->type, event);
        });
}

}  // namespace platform::net
