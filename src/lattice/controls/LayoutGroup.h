#pragma once
// The plain container of the UI kit: its children are placed by a layout object, or left where
// their owner put them (manual layout), and the group takes its size from them. `items` holds the
// children in display order and is what the layout receives; every child operation keeps it in
// step. The group can clip its children to its own bounds and can be filled from a declared list
// of children.
//
// Subclasses (the layout view port of the scrolling containers) replace draw, dispose,
// refreshViewPortBounds and handleManualLayout.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/events/Subscription.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/layout/ILayout.h"
#include "lattice/layout/LayoutBoundsResult.h"
#include "lattice/layout/ViewPortBounds.h"

namespace lattice::controls {

class LayoutGroup : public core::LatticeControl {
public:
    using DisplayObjectPtr = engine::display::DisplayObjectContainer::DisplayObjectPtr;
    using DeclaredContent = std::shared_ptr<layout::LayoutItems>;

    static constexpr std::string_view INVALIDATION_FLAG_DECLARED_CONTENT = "declaredContent";
    static constexpr std::string_view INVALIDATION_FLAG_CLIPPING = "clipping";
    // The style provider of every layout group.
    static std::shared_ptr<skins::IStyleProvider> styleProvider;

    LayoutGroup();
    ~LayoutGroup() override;

    // Null: manual layout. A virtual layout is switched to non-virtual.
    const std::shared_ptr<layout::ILayout>& layout() const noexcept { return _layout; }
    void setLayout(std::shared_ptr<layout::ILayout> value);
    // Children added at the first validation (or at the next one after a change); replacing the
    // list removes and disposes the children of the old one.
    const DeclaredContent& declaredContent() const noexcept { return _declaredContent; }
    void setDeclaredContent(DeclaredContent value);
    bool clipContent() const noexcept { return _clipContent; }
    void setClipContent(bool value);
    // The children in display order, as the layout receives them.
    const layout::LayoutItems& items() const noexcept { return mItems; }

    // The index is checked first (0 to numChildren), and a rejected call changes nothing. Adding a
    // child at the index it already has does nothing at all.
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index) override;
    DisplayObjectPtr removeChildAt(int index, bool dispose = false) override;
    void setChildIndex(const DisplayObjectPtr& child, int index) override;
    void swapChildrenAt(int index1, int index2) override;
    void sortChildren(const CompareFunction& compareFunction) override;

    // Lays out again at the next validation.
    void readjustLayout();
    void dispose() override;

protected:
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override { return styleProvider; }
    void initialize() override;
    void draw() override;

    // Fills viewPortBounds before a layout pass.
    virtual void refreshViewPortBounds();
    // Sizes the group from its children's extent (from 0, 0); returns whether the size changed.
    virtual bool handleManualLayout();
    virtual void validateChildren();
    virtual void refreshDeclaredContent();
    virtual void refreshClipRect();
    virtual void layout_changeHandler(engine::events::Event* event);
    virtual void child_resizeHandler(engine::events::Event* event);
    virtual void child_layoutDataChangeHandler(engine::events::Event* event);

    layout::LayoutItems mItems;
    layout::ViewPortBounds viewPortBounds;
    layout::LayoutBoundsResult _layoutResult;
    std::shared_ptr<layout::ILayout> _layout;
    bool _declaredContentIsReady = false;
    DeclaredContent _declaredContent;
    bool _clipContent = false;
    bool _ignoreChildChanges = false;

private:
    void listenTo(engine::display::DisplayObject& child);
    void stopListeningTo(engine::display::DisplayObject& child);

    engine::events::Subscription mLayoutListener;   // on the current layout only
};

}  // namespace lattice::controls
