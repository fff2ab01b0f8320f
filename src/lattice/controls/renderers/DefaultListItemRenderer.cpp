/*
 * Ties a renderer to its list: setOwner drops the old list's listeners, stores the new list in the
 * base, copies its selection settings and subscribes the base's scroll handlers.
 */
#include "lattice/controls/renderers/DefaultListItemRenderer.h"

#include "engine/events/Event.h"
#include "lattice/controls/List.h"
#include "lattice/events/LatticeEventType.h"

namespace lattice::controls::renderers {

using engine::events::listen;
using lattice::events::LatticeEventType;

std::shared_ptr<skins::IStyleProvider> DefaultListItemRenderer::styleProvider;

DefaultListItemRenderer::DefaultListItemRenderer() = default;

// mOwnerListeners leave the owner with the renderer, whichever goes first.
DefaultListItemRenderer::~DefaultListItemRenderer() = default;

// The downcast holds only while owners are stored through setOwner, which takes a List;
// setOwnerInternal accepts any Scroller.
List* DefaultListItemRenderer::owner() const noexcept { return static_cast<List*>(ownerScroller()); }

void DefaultListItemRenderer::setOwner(List* value) {
    if (owner() == value) return;
    mOwnerListeners.clear();
    setOwnerInternal(value);
    if (value) {
        _isSelectableWithoutToggle = value->isSelectable();
        if (value->allowMultipleSelection()) setIsToggle(true);
        // The lock gives null unless a shared_ptr already manages the list.
        const std::shared_ptr<engine::events::EventDispatcher> list = value->weak_from_this().lock();
        mOwnerListeners.listen(list, LatticeEventType::SCROLL_START,
                               listen(this, &DefaultListItemRenderer::owner_scrollStartHandler));
        mOwnerListeners.listen(list, LatticeEventType::SCROLL_COMPLETE,
                               listen(this, &DefaultListItemRenderer::owner_scrollCompleteHandler));
    }
    // Runs for null too, since the base shows item content only while it has an owner.
    invalidate(INVALIDATION_FLAG_DATA);
}

void DefaultListItemRenderer::dispose() {
    // On a repeated dispose the owner is already null, so this returns early.
    setOwner(nullptr);
    BaseDefaultItemRenderer::dispose();
}

}  // namespace lattice::controls::renderers
