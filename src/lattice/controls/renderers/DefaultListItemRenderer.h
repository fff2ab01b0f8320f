#pragma once
// The ready-made list item renderer: the item renderer base plus the item's index and the owning
// list. Taking an owner copies the list's selection settings (a list with multiple selection makes
// the renderer a toggle; one without leaves it as it is) and listens to the list's "scrollStart"
// and "scrollComplete", so a press in progress is dropped when the list starts scrolling. Every
// change of owner makes the next validation apply the item again. The game's row classes derive
// from it.

#include <memory>

#include "engine/events/Subscription.h"
#include "lattice/controls/renderers/BaseDefaultItemRenderer.h"
#include "lattice/controls/renderers/IListItemRenderer.h"

namespace lattice::controls { class List; }

namespace lattice::controls::renderers {

class DefaultListItemRenderer : public BaseDefaultItemRenderer, public IListItemRenderer {
public:
    // The style provider of every DefaultListItemRenderer (none unless a theme sets one).
    static std::shared_ptr<skins::IStyleProvider> styleProvider;

    DefaultListItemRenderer();
    ~DefaultListItemRenderer() override;

    const platform::Value& data() const noexcept override { return _data; }
    void setData(const platform::Value& value) override { BaseDefaultItemRenderer::setData(value); }
    // Stored as it is; nothing is invalidated.
    int index() const noexcept override { return _index; }
    void setIndex(int value) override { _index = value; }
    List* owner() const noexcept override;
    // The same list again changes nothing; another one (or null) moves the scroll listeners and
    // invalidates "data".
    void setOwner(List* value) override;

    bool isSelected() const noexcept override { return ToggleButton::isSelected(); }
    void setIsSelected(bool value) override { ToggleButton::setIsSelected(value); }

    // Lets go of the owner first.
    void dispose() override;

protected:
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override { return styleProvider; }

    int _index = -1;

private:
    engine::events::Subscriptions mOwnerListeners;   // the owner's scroll start and end
};

}  // namespace lattice::controls::renderers
