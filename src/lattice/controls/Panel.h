#pragma once
// A scroll container with a header above the scrolling content and an optional footer below it.
// Header and footer are controls made by factories (the header by default a Header, the footer
// only when a footer factory is set); they are raw children and do not scroll. The panel reserves
// their natural heights as extra view-port offsets, takes (without a width of its own) the width
// of the widest of header, content and footer, and stretches both to its full width: the header
// at the top left, the footer at the bottom. Header and footer are its focus extras, before and
// after the content.
//
// Properties recorded for a footer while the panel has none are kept and applied once a footer
// exists.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lattice/controls/ScrollContainer.h"
#include "lattice/core/IFocusExtras.h"

namespace lattice::controls {

class Panel : public ScrollContainer, public core::IFocusExtras {
public:
    using ControlFactory = std::function<std::shared_ptr<core::LatticeControl>()>;

    static constexpr std::string_view DEFAULT_CHILD_NAME_HEADER = "lattice-panel-header";
    static constexpr std::string_view DEFAULT_CHILD_NAME_FOOTER = "lattice-panel-footer";
    static constexpr std::string_view INVALIDATION_FLAG_HEADER_FACTORY = "headerFactory";
    static constexpr std::string_view INVALIDATION_FLAG_FOOTER_FACTORY = "footerFactory";
    static std::shared_ptr<skins::IStyleProvider> styleProvider;
    // A new Header.
    static std::shared_ptr<core::LatticeControl> defaultHeaderFactory();

    Panel();
    ~Panel() override;

    const ControlFactory& headerFactory() const noexcept { return _headerFactory; }
    // Every assignment counts as a change; null is the default header.
    void setHeaderFactory(ControlFactory value);
    const std::string& customHeaderName() const noexcept { return _customHeaderName; }
    void setCustomHeaderName(std::string_view value);
    const std::shared_ptr<core::PropertyProxy>& headerProperties();
    // Null gives a new empty proxy; an anonymous object is copied into a new proxy.
    void setHeaderProperties(std::shared_ptr<core::PropertyProxy> value);
    void setHeaderProperties(const platform::Value& value);
    const ControlFactory& footerFactory() const noexcept { return _footerFactory; }
    // Null: no footer.
    void setFooterFactory(ControlFactory value);
    const std::string& customFooterName() const noexcept { return _customFooterName; }
    void setCustomFooterName(std::string_view value);
    const std::shared_ptr<core::PropertyProxy>& footerProperties();
    void setFooterProperties(std::shared_ptr<core::PropertyProxy> value);
    void setFooterProperties(const platform::Value& value);

    const std::shared_ptr<core::LatticeControl>& headerControl() const noexcept { return header; }
    const std::shared_ptr<core::LatticeControl>& footerControl() const noexcept { return footer; }

    const std::vector<DisplayObjectPtr>& focusExtrasBefore() const override { return _focusExtrasBefore; }
    const std::vector<DisplayObjectPtr>& focusExtrasAfter() const override { return _focusExtrasAfter; }

protected:
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override { return styleProvider; }
    void draw() override;
    bool autoSizeIfNeeded() override;
    void calculateViewPortOffsets(bool forceScrollBars = false, bool useActualBounds = false) override;
    void layoutChildren() override;

    virtual void createHeader();
    virtual void createFooter();
    virtual void refreshHeaderStyles();
    virtual void refreshFooterStyles();
    virtual void header_resizeHandler(engine::events::Event* event);
    virtual void footer_resizeHandler(engine::events::Event* event);

    std::shared_ptr<core::LatticeControl> header;
    std::shared_ptr<core::LatticeControl> footer;
    std::string headerName{DEFAULT_CHILD_NAME_HEADER};
    std::string footerName{DEFAULT_CHILD_NAME_FOOTER};
    ControlFactory _headerFactory;
    std::string _customHeaderName;
    bool _hasCustomHeaderName = false;
    std::shared_ptr<core::PropertyProxy> _headerProperties;
    ControlFactory _footerFactory;
    std::string _customFooterName;
    bool _hasCustomFooterName = false;
    std::shared_ptr<core::PropertyProxy> _footerProperties;
    std::vector<DisplayObjectPtr> _focusExtrasBefore;
    std::vector<DisplayObjectPtr> _focusExtrasAfter;
    bool _ignoreHeaderResizing = false;
    bool _ignoreFooterResizing = false;

private:
    void setProperties(std::shared_ptr<core::PropertyProxy>& slot, std::uint64_t& callbackId,
                       std::shared_ptr<core::PropertyProxy> value);
    const std::shared_ptr<core::PropertyProxy>& properties(std::shared_ptr<core::PropertyProxy>& slot,
                                                           std::uint64_t& callbackId);
    void removePart(std::shared_ptr<core::LatticeControl>& part, std::vector<DisplayObjectPtr>& extras,
                    bool isHeader);
    void addPart(std::shared_ptr<core::LatticeControl>& part, const ControlFactory& factory, const std::string& name,
                 std::vector<DisplayObjectPtr>& extras, bool isHeader);
    // Measures the part at the given width and its natural height, then gives it back its size.
    double measuredHeight(core::LatticeControl& part, double width, bool& ignoreFlag);

    std::uint64_t mHeaderPropertiesCallback = 0;
    std::uint64_t mFooterPropertiesCallback = 0;
};

}  // namespace lattice::controls
