#pragma once
// A scrolling control that holds any display objects and arranges them with an optional layout;
// its view port is a LayoutViewPort. Its display list is split: the ordinary child operations
// (numChildren, getChildAt, addChild, removeChild, ...) work on the content, inside the view port;
// the raw operations reach the container's own children (the view port, background, scroll bars,
// touch blocker; a panel's header and footer).
//
// The engine's container class has non-virtual counting and lookup operations, so the content
// forms are declared here again: call them on a ScrollContainer (or a class derived from it).
// A raw operation restores the redirect flag on every path, also when it raises.

#include <memory>
#include <string_view>

#include "lattice/controls/IScrollContainer.h"
#include "lattice/controls/LayoutGroup.h"
#include "lattice/controls/Scroller.h"

namespace lattice::layout { class ILayout; }

namespace lattice::controls {

namespace supportClasses { class LayoutViewPort; }

class ScrollContainer : public Scroller, public IScrollContainer {
public:
    using DisplayObjectPtr = Scroller::DisplayObjectPtr;
    using CompareFunction = engine::display::DisplayObjectContainer::CompareFunction;
    using DeclaredContent = LayoutGroup::DeclaredContent;

    static constexpr std::string_view INVALIDATION_FLAG_DECLARED_CONTENT = "declaredContent";
    static constexpr std::string_view ALTERNATE_NAME_TOOLBAR = "lattice-toolbar-scroll-container";
    static std::shared_ptr<skins::IStyleProvider> styleProvider;

    ScrollContainer();
    ~ScrollContainer() override;

    // --- content
    int numChildren() const;
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(std::string_view name) const;
    int getChildIndex(const engine::display::DisplayObject* child) const;
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index) override;
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child, bool dispose = false);
    DisplayObjectPtr removeChildAt(int index, bool dispose = false) override;
    void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false) override;
    void setChildIndex(const DisplayObjectPtr& child, int index) override;
    void swapChildren(const DisplayObjectPtr& child1, const DisplayObjectPtr& child2);
    void swapChildrenAt(int index1, int index2) override;
    void sortChildren(const CompareFunction& compareFunction) override;

    // --- raw children
    int numRawChildren() const override;
    DisplayObjectPtr getRawChildAt(int index);
    DisplayObjectPtr getRawChildByName(std::string_view name) override;
    int getRawChildIndex(const engine::display::DisplayObject* child) override;
    void setRawChildIndex(const DisplayObjectPtr& child, int index) override;
    DisplayObjectPtr addRawChild(DisplayObjectPtr child) override;
    DisplayObjectPtr addRawChildAt(DisplayObjectPtr child, int index) override;
    DisplayObjectPtr removeRawChild(const DisplayObjectPtr& child, bool dispose = false) override;
    DisplayObjectPtr removeRawChildAt(int index, bool dispose = false) override;
    // ArgumentError "Not a child of this container" when either is not a raw child.
    void swapRawChildren(const DisplayObjectPtr& child1, const DisplayObjectPtr& child2) override;
    void swapRawChildrenAt(int index1, int index2) override;
    void sortRawChildren(const CompareFunction& compareFunction) override;

    // --- layout and declared content
    const std::shared_ptr<layout::ILayout>& layout() const noexcept { return _layout; }
    // Given to the view port at the next validation; a virtual layout is made non-virtual.
    void setLayout(std::shared_ptr<layout::ILayout> value);
    const DeclaredContent& declaredContent() const noexcept { return _declaredContent; }
    // A different list removes and disposes the elements of the old one at once; the new ones are
    // added at the next validation.
    void setDeclaredContent(DeclaredContent value);
    // Lays the content out again at the next validation.
    void readjustLayout();

    // While true (always, except inside a raw operation) the child operations act on the content.
    bool displayListBypassEnabled = true;

protected:
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override { return styleProvider; }
    void initialize() override;
    void draw() override;
    virtual void refreshDeclaredContent();

    std::shared_ptr<supportClasses::LayoutViewPort> layoutViewPort;
    std::shared_ptr<layout::ILayout> _layout;
    bool _declaredContentIsReady = false;
    DeclaredContent _declaredContent;

private:
    // Clears the redirect flag for its lifetime and restores the previous value.
    class RawScope;
    engine::display::DisplayObjectContainer& content() const;
};

}  // namespace lattice::controls
