#pragma once
// The common core of the vertical and the horizontal layout: items one after another along one
// axis (the main axis), with gaps, paddings, an alignment of the whole line along the main axis and
// an alignment of each item across it. VerticalLayout runs it along y, HorizontalLayout along x;
// the two differ only where their own headers say so.
//
// In virtual mode (the default) entries may be null: their space comes from the typical item, or
// from the size remembered for that item index when items vary in size (the size cache). With fixed
// sizes the container may pass only the middle of its list (the before and after counts).
//
// Every setter compares, stores and dispatches "change" (NaN over NaN counts as a change); the
// scroll-position alignment stores without an event. A pass allocates nothing: its scratch vector
// is a member and its result a plain record.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lattice/layout/ITrimmedVirtualLayout.h"
#include "lattice/layout/IVariableVirtualLayout.h"

namespace lattice::layout {

class ILayoutDisplayObject;

class LineLayout : public IVariableVirtualLayout, public ITrimmedVirtualLayout {
public:
    using IVirtualLayout::getVisibleIndicesAtScrollPosition;

    ~LineLayout() override;

    double gap() const noexcept { return _gap; }
    void setGap(double value);
    // When set, replaces gap between the first and the second item.
    double firstGap() const noexcept { return _firstGap; }
    void setFirstGap(double value);
    // When set, replaces gap between the next-to-last and the last item.
    double lastGap() const noexcept { return _lastGap; }
    void setLastGap(double value);
    // Reads paddingTop; writes the four paddings (top, right, bottom, left).
    double padding() const noexcept { return _paddingTop; }
    void setPadding(double value);
    double paddingTop() const noexcept { return _paddingTop; }
    void setPaddingTop(double value);
    double paddingRight() const noexcept { return _paddingRight; }
    void setPaddingRight(double value);
    double paddingBottom() const noexcept { return _paddingBottom; }
    void setPaddingBottom(double value);
    double paddingLeft() const noexcept { return _paddingLeft; }
    void setPaddingLeft(double value);
    const std::string& verticalAlign() const noexcept { return _verticalAlign; }
    void setVerticalAlign(std::string_view value);
    const std::string& horizontalAlign() const noexcept { return _horizontalAlign; }
    void setHorizontalAlign(std::string_view value);
    bool manageVisibility() const noexcept { return _manageVisibility; }
    void setManageVisibility(bool value);
    bool resetTypicalItemDimensionsOnMeasure() const noexcept { return _resetTypicalItemDimensionsOnMeasure; }
    void setResetTypicalItemDimensionsOnMeasure(bool value);
    double typicalItemWidth() const noexcept { return _typicalItemWidth; }
    void setTypicalItemWidth(double value);
    double typicalItemHeight() const noexcept { return _typicalItemHeight; }
    void setTypicalItemHeight(double value);

    // --- virtual contracts
    bool useVirtualLayout() const override { return _useVirtualLayout; }
    void setUseVirtualLayout(bool value) override;
    const std::shared_ptr<engine::display::DisplayObject>& typicalItem() const override { return _typicalItem; }
    void setTypicalItem(std::shared_ptr<engine::display::DisplayObject> value) override;
    bool hasVariableItemDimensions() const override { return _hasVariableItemDimensions; }
    void setHasVariableItemDimensions(bool value) override;
    int beforeVirtualizedItemCount() const override { return _beforeVirtualizedItemCount; }
    void setBeforeVirtualizedItemCount(int value) override;
    int afterVirtualizedItemCount() const override { return _afterVirtualizedItemCount; }
    void setAfterVirtualizedItemCount(int value) override;
    // True when useVirtualLayout or manageVisibility is.
    bool requiresLayoutOnScroll() const override { return _useVirtualLayout || _manageVisibility; }

    LayoutBoundsResult layout(const LayoutItems& items, const ViewPortBounds* viewPortBounds = nullptr,
                              LayoutBoundsResult* result = nullptr) override;
    platform::geom::Point measureViewPort(int itemCount, const ViewPortBounds* viewPortBounds = nullptr,
                                          platform::geom::Point* result = nullptr) override;
    std::vector<int>& getVisibleIndicesAtScrollPosition(double scrollX, double scrollY, double width, double height,
                                                        int itemCount, std::vector<int>& result) override;
    platform::geom::Point getScrollPositionForIndex(int index, const LayoutItems& items, double x, double y,
                                                    double width, double height,
                                                    platform::geom::Point* result = nullptr) override;
    void resetVariableVirtualCache() override;
    void resetVariableVirtualCacheAtIndex(int index, engine::display::DisplayObject* item = nullptr) override;
    void addToVariableVirtualCacheAtIndex(int index, engine::display::DisplayObject* item = nullptr) override;
    void removeFromVariableVirtualCacheAtIndex(int index) override;

    // The remembered main-axis size of an item index (NaN when none); for tests and diagnostics.
    double cachedSizeAt(int index) const noexcept;
    std::size_t sizeCacheLength() const noexcept { return mSizeCache.size(); }

protected:
    // horizontal: the main axis is x. The alignment defaults are those of the subclass.
    LineLayout(bool horizontal, std::string_view scrollPositionAlign);

    // Sizes the typical item (width first, then height) and validates it; justifySize is the
    // cross-axis size every item gets when the cross alignment is "justify".
    void prepareTypicalItem(double justifySize);
    // Sizes (width first, then height) and validates every present item that takes part.
    void validateItems(const LayoutItems& items, double justifySize, double distributedSize);
    // Outside virtual mode: gives items with a main-axis percentage their share of the free space.
    void applyPercentSizes(const LayoutItems& items, double explicitSize, double minSize, double maxSize);
    // The main-axis size every item gets when sizes are distributed.
    double calculateDistributedSize(const LayoutItems& items, double explicitSize, double minSize, double maxSize);

    // The percentages of the item's layout data of this layout's own kind (main axis, cross axis);
    // false when the item (null for a plain display object) has none.
    virtual bool percentsOf(const ILayoutDisplayObject* item, double& mainPercent, double& crossPercent) const = 0;

    bool distributeSizes() const noexcept { return _distributeSizes; }
    void setDistributeSizes(bool value);
    const std::string& scrollPositionAlign() const noexcept { return _scrollPositionAlign; }
    void setScrollPositionAlign(std::string_view value) { _scrollPositionAlign.assign(value); }

private:
    void changed();
    // The alignment of the whole line along the main axis, and of each item across it.
    const std::string& mainAlign() const noexcept { return mHorizontal ? _horizontalAlign : _verticalAlign; }
    const std::string& crossAlign() const noexcept { return mHorizontal ? _verticalAlign : _horizontalAlign; }
    double mainStartPadding() const noexcept { return mHorizontal ? _paddingLeft : _paddingTop; }
    double mainEndPadding() const noexcept { return mHorizontal ? _paddingRight : _paddingBottom; }
    double crossStartPadding() const noexcept { return mHorizontal ? _paddingTop : _paddingLeft; }
    double crossEndPadding() const noexcept { return mHorizontal ? _paddingBottom : _paddingRight; }
    double gapAfter(long long itemIndex, long long totalCount) const noexcept;
    // The typical item's main and cross size (0 and 0 without one).
    void typicalSizes(double& mainSize, double& crossSize);
    void storeSize(int index, double value);

    const bool mHorizontal;
    double _gap = 0;
    double _firstGap;
    double _lastGap;
    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _paddingLeft = 0;
    std::string _verticalAlign = "top";
    std::string _horizontalAlign = "left";
    bool _useVirtualLayout = true;
    bool _hasVariableItemDimensions = false;
    bool _distributeSizes = false;
    bool _manageVisibility = false;
    int _beforeVirtualizedItemCount = 0;
    int _afterVirtualizedItemCount = 0;
    std::shared_ptr<engine::display::DisplayObject> _typicalItem;
    bool _resetTypicalItemDimensionsOnMeasure = false;
    double _typicalItemWidth;
    double _typicalItemHeight;
    std::string _scrollPositionAlign;
    // Main-axis sizes by item index; NaN marks an entry not measured yet.
    std::vector<double> mSizeCache;
    LayoutItems _discoveredItemsCache;
};

}  // namespace lattice::layout
