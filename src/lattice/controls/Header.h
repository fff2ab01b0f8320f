#pragma once
// The title bar: an optional background skin, a one-line title in a text renderer, and three
// groups of display objects (left items such as a back button, centre items, right items) laid out
// with one shared horizontal layout; the title sits between the left and the right group. It
// measures itself from its contents. On a phone system that draws its status bar over the
// application (the host's operating-system string starting with "iPhone OS " and a major version
// of 7 or more, outside full screen) it can add the status bar's height to its top padding.
//
// Items and skins stay the caller's: replaced ones are removed without being disposed. The title
// renderer is the header's own.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lattice/core/LatticeControl.h"
#include "lattice/layout/ILayout.h"

namespace platform { class Host; }
namespace lattice::core {
class ITextRenderer;
class PropertyProxy;
}  // namespace lattice::core
namespace lattice::layout { class HorizontalLayout; }

namespace lattice::controls {

class Header : public core::LatticeControl {
public:
    using DisplayObjectPtr = std::shared_ptr<engine::display::DisplayObject>;
    using Items = layout::LayoutItems;

    static constexpr std::string_view INVALIDATION_FLAG_LEFT_CONTENT = "leftContent";
    static constexpr std::string_view INVALIDATION_FLAG_RIGHT_CONTENT = "rightContent";
    static constexpr std::string_view INVALIDATION_FLAG_CENTER_CONTENT = "centerContent";
    static constexpr double IOS_RETINA_STATUS_BAR_HEIGHT = 40;
    static constexpr double IOS_NON_RETINA_STATUS_BAR_HEIGHT = 20;
    static constexpr double IOS_RETINA_MINIMUM_DPI = 264;
    static constexpr std::string_view IOS_NAME_PREFIX = "iPhone OS ";
    static constexpr int STATUS_BAR_MIN_IOS_VERSION = 7;
    static constexpr std::string_view TITLE_ALIGN_CENTER = "center";
    static constexpr std::string_view TITLE_ALIGN_PREFER_LEFT = "preferLeft";
    static constexpr std::string_view TITLE_ALIGN_PREFER_RIGHT = "preferRight";
    static constexpr std::string_view VERTICAL_ALIGN_TOP = "top";
    static constexpr std::string_view VERTICAL_ALIGN_MIDDLE = "middle";
    static constexpr std::string_view VERTICAL_ALIGN_BOTTOM = "bottom";
    static constexpr std::string_view DEFAULT_CHILD_NAME_ITEM = "lattice-header-item";
    static constexpr std::string_view DEFAULT_CHILD_NAME_TITLE = "lattice-header-title";

    static std::shared_ptr<skins::IStyleProvider> styleProvider;

    Header();
    ~Header() override;

    // Added to the title renderer's style names, and to every item that is a component.
    std::string titleName{DEFAULT_CHILD_NAME_TITLE};
    std::string itemName{DEFAULT_CHILD_NAME_ITEM};
    // The width each outer group took at the last layout, its padding included.
    double leftItemsWidth = 0;
    double rightItemsWidth = 0;

    const std::string& title() const noexcept { return _title; }
    virtual void setTitle(std::string_view value);
    const TextRendererFactory& titleFactory() const noexcept { return _titleFactory; }
    virtual void setTitleFactory(TextRendererFactory value);
    // Null when no list is set. A new list (one that differs in its items) removes the old items
    // from the header without disposing them; the new ones become children at the next validation.
    const Items* leftItems() const noexcept { return _hasLeftItems ? &_leftItems : nullptr; }
    virtual void setLeftItems(const Items* value);
    const Items* centerItems() const noexcept { return _hasCenterItems ? &_centerItems : nullptr; }
    virtual void setCenterItems(const Items* value);
    const Items* rightItems() const noexcept { return _hasRightItems ? &_rightItems : nullptr; }
    virtual void setRightItems(const Items* value);

    double padding() const noexcept { return _paddingTop; }
    virtual void setPadding(double value);
    double paddingTop() const noexcept { return _paddingTop; }
    virtual void setPaddingTop(double value);
    double paddingRight() const noexcept { return _paddingRight; }
    virtual void setPaddingRight(double value);
    double paddingBottom() const noexcept { return _paddingBottom; }
    virtual void setPaddingBottom(double value);
    double paddingLeft() const noexcept { return _paddingLeft; }
    virtual void setPaddingLeft(double value);
    double gap() const noexcept { return _gap; }
    virtual void setGap(double value);
    // NaN: the gap.
    double titleGap() const noexcept { return _titleGap; }
    virtual void setTitleGap(double value);
    bool useExtraPaddingForOSStatusBar() const noexcept { return _useExtraPaddingForOSStatusBar; }
    virtual void setUseExtraPaddingForOSStatusBar(bool value);
    const std::string& verticalAlign() const noexcept { return _verticalAlign; }
    virtual void setVerticalAlign(std::string_view value);
    const std::string& titleAlign() const noexcept { return _titleAlign; }
    virtual void setTitleAlign(std::string_view value);
    const DisplayObjectPtr& backgroundSkin() const noexcept { return _backgroundSkin; }
    virtual void setBackgroundSkin(DisplayObjectPtr value);
    const DisplayObjectPtr& backgroundDisabledSkin() const noexcept { return _backgroundDisabledSkin; }
    virtual void setBackgroundDisabledSkin(DisplayObjectPtr value);
    // Made on first read; a plain object is copied into a new proxy. A change of the held proxy
    // invalidates "styles".
    std::shared_ptr<core::PropertyProxy> titleProperties();
    virtual void setTitleProperties(const platform::Value& value);

    const std::shared_ptr<core::ITextRenderer>& titleTextRenderer() const noexcept { return mTitleTextRenderer; }
    const DisplayObjectPtr& currentBackgroundSkin() const noexcept { return mCurrentBackgroundSkin; }

    void dispose() override;

protected:
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override { return styleProvider; }
    void initialize() override;
    void draw() override;

    virtual bool autoSizeIfNeeded();
    virtual void createTitle();
    virtual void refreshBackground();
    virtual void refreshLayout();
    virtual void refreshTitleStyles();
    // The extra top padding the system's status bar needs: 0 unless switched on, on a phone
    // system of version 7 or more, outside full screen; then 20, or 40 at 264 dpi and above.
    virtual double calculateExtraOSStatusBarPadding();
    virtual void layoutBackground();
    virtual void layoutLeftItems();
    virtual void layoutRightItems();
    virtual void layoutCenterItems();
    virtual void layoutTitle();
    virtual void header_addedToStageHandler(engine::events::Event* event);
    virtual void header_removedFromStageHandler(engine::events::Event* event);
    virtual void nativeStage_fullScreenHandler();
    virtual void titleProperties_onChange(core::PropertyProxy* proxy, const std::string& name);
    // Stores the proxy and moves the change callback to it; invalidates nothing.
    void storeTitleProperties(std::shared_ptr<core::PropertyProxy> proxy);
    virtual void item_resizeHandler(engine::events::Event* event);

    std::shared_ptr<layout::HorizontalLayout> _layout;
    std::string _title;
    TextRendererFactory _titleFactory;
    std::shared_ptr<core::ITextRenderer> mTitleTextRenderer;
    std::shared_ptr<core::LatticeControl> mTitleControl;
    Items _leftItems;
    Items _centerItems;
    Items _rightItems;
    bool _hasLeftItems = false;
    bool _hasCenterItems = false;
    bool _hasRightItems = false;
    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _paddingLeft = 0;
    double _gap = 0;
    double _titleGap;
    bool _useExtraPaddingForOSStatusBar = false;
    std::string _verticalAlign{VERTICAL_ALIGN_MIDDLE};
    double originalBackgroundWidth;
    double originalBackgroundHeight;
    DisplayObjectPtr mCurrentBackgroundSkin;
    DisplayObjectPtr _backgroundSkin;
    DisplayObjectPtr _backgroundDisabledSkin;
    std::shared_ptr<core::PropertyProxy> _titleProperties;
    std::string _titleAlign{TITLE_ALIGN_CENTER};

private:
    void replaceItems(Items& items, bool& has, const Items* value, std::string_view flag);
    void addItems(const Items& items);
    void layoutGroup(const Items& items, std::string_view align, double paddingLeft, double paddingRight,
                     double* width);
    void stopListeningToNativeStage();

    std::uint64_t mTitleCallbackId = 0;
    platform::Host* mNativeStage = nullptr;
    std::uint64_t mFullScreenListener = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace lattice::controls
