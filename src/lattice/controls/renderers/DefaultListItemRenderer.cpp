#include "lattice/controls/renderers/DefaultListItemRenderer.h"

#include "engine/events/Event.h"
#include "lattice/controls/List.h"
#include "lattice/events/LatticeEventType.h"

namespace lattice::controls::renderers {

using engine::events::listen;
using lattice::events::LatticeEventType;

std::shared_ptr<skins::IStyleProvider> DefaultListItemRenderer::styleProvider;

DefaultListItemRenderer::DefaultListItemRenderer() = default;

DefaultListItemRenderer::~DefaultListItemRenderer() {
    if (List* list = owner()) {
        list->removeEventListener(LatticeEventType::SCROLL_START,
                                  listen(this, &DefaultListItemRenderer::owner_scrollStartHandler));
        list->removeEventListener(LatticeEventType::SCROLL_COMPLETE,
                                  listen(this, &DefaultListItemRenderer::owner_scrollCompleteHandler));
    }
}

List* DefaultListItemRenderer::owner() const noexcept { return static_cast<List*>(ownerScroller()); }

void DefaultListItemRenderer::setOwner(List* value) {
    if (owner() == value) return;
    if (List* old = owner()) {
        old->removeEventListener(LatticeEventType::SCROLL_START,
                                 listen(this, &DefaultListItemRenderer::owner_scrollStartHandler));
        old->removeEventListener(LatticeEventType::SCROLL_COMPLETE,
                                 listen(this, &DefaultListItemRenderer::owner_scrollCompleteHandler));
    }
    setOwnerInternal(value);
    if (value) {
        _isSelectableWithoutToggle = value->isSelectable();
        if (value->allowMultipleSelection()) setIsToggle(true);
        value->addEventListener(LatticeEventType::SCROLL_START,
                                listen(this, &DefaultListItemRenderer::owner_scrollStartHandler));
        value->addEventListener(LatticeEventType::SCROLL_COMPLETE,
                                listen(this, &DefaultListItemRenderer::owner_scrollCompleteHandler));
    }
    invalidate(INVALIDATION_FLAG_DATA);
}

void DefaultListItemRenderer::dispose() {
    setOwner(nullptr);
    BaseDefaultItemRenderer::dispose();
}

}  // namespace lattice::controls::renderers
