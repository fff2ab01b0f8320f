#pragma once
// Places display objects in a grid of equal tiles filled row by row from the left, with gaps between
// tiles, paddings around the grid, an alignment of the grid inside the view port and an alignment
// of each item inside its tile. The grid can be cut into pages of as many rows as fit into the view
// port, following each other sideways ("horizontal") or downwards ("vertical").
//
// In virtual mode (the default) entries may be null: an empty slot that takes a tile. The tile is
// then the typical item's size, so measuring and finding the visible indices never touch an item
// and cost the same for any item count. Without an explicit size a dimension is unbounded when its
// maximum is NaN or infinite: the columns then take every item (the rows: one per page) and the view
// port is as large as the content.
//
// Every setter compares, stores and dispatches "change" (NaN over NaN counts as a change); `gap`
// and `padding` only call the individual setters.

#include <string>
#include <string_view>
#include <vector>

#include "lattice/layout/IVirtualLayout.h"

namespace lattice::layout {

class TiledRowsLayout : public IVirtualLayout {
public:
    using IVirtualLayout::getVisibleIndicesAtScrollPosition;

    static constexpr std::string_view VERTICAL_ALIGN_TOP = "top";
    static constexpr std::string_view VERTICAL_ALIGN_MIDDLE = "middle";
    static constexpr std::string_view VERTICAL_ALIGN_BOTTOM = "bottom";
    static constexpr std::string_view HORIZONTAL_ALIGN_LEFT = "left";
    static constexpr std::string_view HORIZONTAL_ALIGN_CENTER = "center";
    static constexpr std::string_view HORIZONTAL_ALIGN_RIGHT = "right";
    static constexpr std::string_view TILE_VERTICAL_ALIGN_TOP = "top";
    static constexpr std::string_view TILE_VERTICAL_ALIGN_MIDDLE = "middle";
    static constexpr std::string_view TILE_VERTICAL_ALIGN_BOTTOM = "bottom";
    static constexpr std::string_view TILE_VERTICAL_ALIGN_JUSTIFY = "justify";
    static constexpr std::string_view TILE_HORIZONTAL_ALIGN_LEFT = "left";
    static constexpr std::string_view TILE_HORIZONTAL_ALIGN_CENTER = "center";
    static constexpr std::string_view TILE_HORIZONTAL_ALIGN_RIGHT = "right";
    static constexpr std::string_view TILE_HORIZONTAL_ALIGN_JUSTIFY = "justify";
    static constexpr std::string_view PAGING_HORIZONTAL = "horizontal";
    static constexpr std::string_view PAGING_VERTICAL = "vertical";
    static constexpr std::string_view PAGING_NONE = "none";

    TiledRowsLayout();
    ~TiledRowsLayout() override;

    // Reads horizontalGap; writes horizontalGap, then verticalGap.
    double gap() const noexcept { return _horizontalGap; }
    void setGap(double value);
    double horizontalGap() const noexcept { return _horizontalGap; }
    void setHorizontalGap(double value);
    double verticalGap() const noexcept { return _verticalGap; }
    void setVerticalGap(double value);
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
    // The grid (or each page) when it is lower than the view port: "bottom", "middle", else top.
    const std::string& verticalAlign() const noexcept { return _verticalAlign; }
    void setVerticalAlign(std::string_view value);
    // The grid (or each page) when it is narrower: "left", "right", else centred.
    const std::string& horizontalAlign() const noexcept { return _horizontalAlign; }
    void setHorizontalAlign(std::string_view value);
    // An item inside its tile: "justify", "top", "bottom", else centred.
    const std::string& tileVerticalAlign() const noexcept { return _tileVerticalAlign; }
    void setTileVerticalAlign(std::string_view value);
    // An item inside its tile: "justify", "left", "right", else centred.
    const std::string& tileHorizontalAlign() const noexcept { return _tileHorizontalAlign; }
    void setTileHorizontalAlign(std::string_view value);
    // "none", "horizontal" or "vertical".
    const std::string& paging() const noexcept { return _paging; }
    void setPaging(std::string_view value);
    bool useSquareTiles() const noexcept { return _useSquareTiles; }
    void setUseSquareTiles(bool value);
    bool manageVisibility() const noexcept { return _manageVisibility; }
    void setManageVisibility(bool value);
    bool resetTypicalItemDimensionsOnMeasure() const noexcept { return _resetTypicalItemDimensionsOnMeasure; }
    void setResetTypicalItemDimensionsOnMeasure(bool value);
    double typicalItemWidth() const noexcept { return _typicalItemWidth; }
    void setTypicalItemWidth(double value);
    double typicalItemHeight() const noexcept { return _typicalItemHeight; }
    void setTypicalItemHeight(double value);

    bool useVirtualLayout() const override { return _useVirtualLayout; }
    void setUseVirtualLayout(bool value) override;
    const std::shared_ptr<engine::display::DisplayObject>& typicalItem() const override { return _typicalItem; }
    void setTypicalItem(std::shared_ptr<engine::display::DisplayObject> value) override;
    // True when manageVisibility or useVirtualLayout is.
    bool requiresLayoutOnScroll() const override { return _manageVisibility || _useVirtualLayout; }

    LayoutBoundsResult layout(const LayoutItems& items, const ViewPortBounds* viewPortBounds = nullptr,
                              LayoutBoundsResult* result = nullptr) override;
    platform::geom::Point measureViewPort(int itemCount, const ViewPortBounds* viewPortBounds = nullptr,
                                          platform::geom::Point* result = nullptr) override;
    std::vector<int>& getVisibleIndicesAtScrollPosition(double scrollX, double scrollY, double width, double height,
                                                        int itemCount, std::vector<int>& result) override;
    platform::geom::Point getScrollPositionForIndex(int index, const LayoutItems& items, double x, double y,
                                                    double width, double height,
                                                    platform::geom::Point* result = nullptr) override;

protected:
    // Sets visible of the items from startIndex to endIndex (both included) from the window.
    void applyVisible(const LayoutItems& items, int startIndex, int endIndex, double startX, double endX,
                      double startY, double endY);
    // Shifts the items of the range sideways (downwards) when their total size is below the available one.
    void applyHorizontalAlign(const LayoutItems& items, int startIndex, int endIndex, double totalItemWidth,
                              double availableWidth);
    void applyVerticalAlign(const LayoutItems& items, int startIndex, int endIndex, double totalItemHeight,
                            double availableHeight);
    void getVisibleIndicesAtScrollPositionWithHorizontalPaging(double scrollX, double scrollY, double width,
                                                               double height, int itemCount,
                                                               std::vector<int>& result);
    void getVisibleIndicesAtScrollPositionWithVerticalPaging(double scrollX, double scrollY, double width,
                                                             double height, int itemCount,
                                                             std::vector<int>& result);
    void getVisibleIndicesAtScrollPositionWithoutPaging(double scrollX, double scrollY, double width,
                                                        double height, int itemCount, std::vector<int>& result);
    void validateItems(const LayoutItems& items);
    void prepareTypicalItem();

private:
    void changed();
    // The typical item's size after preparation, raised to 0 and squared when asked.
    void typicalTileSize(double& tileWidth, double& tileHeight);
    void squareAndFloor(double& tileWidth, double& tileHeight) const;
    void finishPage(const LayoutItems& range, int first, int last, double pageWidth, double availablePageWidth,
                    double pageHeight, double availablePageHeight, double left, double right, double top,
                    double bottom);

    double _horizontalGap = 0;
    double _verticalGap = 0;
    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _paddingLeft = 0;
    std::string _verticalAlign = "top";
    std::string _horizontalAlign = "center";
    std::string _tileVerticalAlign = "middle";
    std::string _tileHorizontalAlign = "center";
    std::string _paging = "none";
    bool _useSquareTiles = true;
    bool _manageVisibility = false;
    bool _useVirtualLayout = true;
    std::shared_ptr<engine::display::DisplayObject> _typicalItem;
    bool _resetTypicalItemDimensionsOnMeasure = false;
    double _typicalItemWidth;
    double _typicalItemHeight;
    LayoutItems _discoveredItemsCache;
};

}  // namespace lattice::layout
