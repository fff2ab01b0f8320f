#pragma once
// The view port of a scroll text: classic text (plain or HTML, styled by a text format or a style
// sheet) shown by a native text field instead of GPU textures. The field lives in a native
// container on the native stage, above the GPU picture, while the view port is on the GPU stage.
// The view port itself draws nothing on the GPU: it is measured, scrolled and rendered like any
// view port, and each render places, scales, turns and fades the container so that the text shows
// where the view port's parent is. The container's scroll rectangle (origin at the scroll
// position, size of the visible window) clips and scrolls the text. A link in HTML text
// ("event:...") that is activated dispatches "triggered" (not bubbling) with the link's text.
//
// The content is always exactly as wide as the visible width (the text wraps inside it, less the
// paddings) and as high as the padded text, so only vertical scrolling has a range. Both scroll
// steps are the height of line 0 (also for an empty text) in native pixels.
//
// The container shows only in frames in which its view port rendered: when an ancestor is hidden
// or faded out, the engine stops rendering the view port, and at the end of that frame the
// container is hidden (it shows again at the next render). Removing the view port from the stage,
// disposing or destroying it takes the container off the native stage at once.
//
// The formats and the style sheet are shared with the owner and compared by identity. While the
// control is disabled the disabled format applies when one is set; a change of isEnabled alone
// renews that choice at the next validation.
//
// Rendering allocates nothing: the matrix and the point are class-wide scratch objects, and the
// scroll rectangle is written in place.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "lattice/controls/supportClasses/IViewPort.h"
#include "lattice/core/LatticeControl.h"

namespace engine::core { class Engine; }
namespace platform::display { class Sprite; }
namespace platform::events { struct Event; }
namespace platform::text {
class StyleSheet;
class TextField;
class TextFormat;
}

namespace lattice::controls::supportClasses {

class TextFieldViewPort : public core::LatticeControl, public IViewPort {
public:
    TextFieldViewPort();
    ~TextFieldViewPort() override;

    // --- text
    const std::string& text() const noexcept { return _text; }
    void setText(const std::string& value);
    bool isHTML() const noexcept { return _isHTML; }
    void setIsHTML(bool value);
    const std::shared_ptr<platform::text::TextFormat>& textFormat() const noexcept { return _textFormat; }
    void setTextFormat(std::shared_ptr<platform::text::TextFormat> value);
    const std::shared_ptr<platform::text::TextFormat>& disabledTextFormat() const noexcept { return _disabledTextFormat; }
    void setDisabledTextFormat(std::shared_ptr<platform::text::TextFormat> value);
    const std::shared_ptr<platform::text::StyleSheet>& styleSheet() const noexcept { return _styleSheet; }
    void setStyleSheet(std::shared_ptr<platform::text::StyleSheet> value);

    // --- the native field's rendering settings
    bool embedFonts() const noexcept { return _embedFonts; }
    void setEmbedFonts(bool value);
    const std::string& antiAliasType() const noexcept { return _antiAliasType; }
    void setAntiAliasType(const std::string& value);
    bool background() const noexcept { return _background; }
    void setBackground(bool value);
    std::uint32_t backgroundColor() const noexcept { return _backgroundColor; }
    void setBackgroundColor(std::uint32_t value);
    bool border() const noexcept { return _border; }
    void setBorder(bool value);
    std::uint32_t borderColor() const noexcept { return _borderColor; }
    void setBorderColor(std::uint32_t value);
    bool condenseWhite() const noexcept { return _condenseWhite; }
    void setCondenseWhite(bool value);
    bool displayAsPassword() const noexcept { return _displayAsPassword; }
    void setDisplayAsPassword(bool value);
    const std::string& gridFitType() const noexcept { return _gridFitType; }
    void setGridFitType(const std::string& value);
    double sharpness() const noexcept { return _sharpness; }
    void setSharpness(double value);
    double thickness() const noexcept { return _thickness; }
    void setThickness(double value);

    // --- the view-port contract
    double visibleWidth() const noexcept override { return _visibleWidth; }
    void setVisibleWidth(double value) override;
    double minVisibleWidth() const noexcept override { return _minVisibleWidth; }
    // ArgumentError "minVisibleWidth cannot be NaN" (and alike for the other limits).
    void setMinVisibleWidth(double value) override;
    double maxVisibleWidth() const noexcept override { return _maxVisibleWidth; }
    void setMaxVisibleWidth(double value) override;
    double visibleHeight() const noexcept override { return _visibleHeight; }
    void setVisibleHeight(double value) override;
    double minVisibleHeight() const noexcept override { return _minVisibleHeight; }
    void setMinVisibleHeight(double value) override;
    double maxVisibleHeight() const noexcept override { return _maxVisibleHeight; }
    void setMaxVisibleHeight(double value) override;
    double contentX() const noexcept override { return 0; }
    double contentY() const noexcept override { return 0; }
    double horizontalScrollPosition() const noexcept override { return _horizontalScrollPosition; }
    void setHorizontalScrollPosition(double value) override;
    double verticalScrollPosition() const noexcept override { return _verticalScrollPosition; }
    void setVerticalScrollPosition(double value) override;
    double horizontalScrollStep() const override { return _scrollStep; }
    double verticalScrollStep() const override { return _scrollStep; }

    // --- paddings: space between the content's edges and the text
    double paddingTop() const noexcept { return _paddingTop; }
    void setPaddingTop(double value);
    double paddingRight() const noexcept { return _paddingRight; }
    void setPaddingRight(double value);
    double paddingBottom() const noexcept { return _paddingBottom; }
    void setPaddingBottom(double value);
    double paddingLeft() const noexcept { return _paddingLeft; }
    void setPaddingLeft(double value);

    // --- display object
    // Visibility and alpha (limited to 0..1) reach the container at the next render, which runs
    // once more after the view port was hidden or faded out.
    void setVisible(bool value) override;
    void setAlpha(double value) override;
    bool hasVisibleArea() const override;
    void render(engine::core::RenderSupport& support, double parentAlpha) override;
    // Drawing also places the native text field over it.
    DrawnExtent drawnExtent() const override { return DrawnExtent::Unknown; }
    void dispose() override;

    // The native objects (null before the first addition to the stage).
    const std::shared_ptr<platform::display::Sprite>& textFieldContainer() const noexcept {
        return _textFieldContainer;
    }
    const std::shared_ptr<platform::text::TextField>& textField() const noexcept { return _textField; }
    bool hasPendingRenderChange() const noexcept { return _hasPendingRenderChange; }

protected:
    void initialize() override;
    void draw() override;

    virtual void addedToStageHandler(engine::events::Event* event);
    virtual void removedFromStageHandler(engine::events::Event* event);
    virtual void textField_linkHandler(platform::events::Event& event);

    std::shared_ptr<platform::display::Sprite> _textFieldContainer;
    std::shared_ptr<platform::text::TextField> _textField;
    std::string _text;
    bool _isHTML = false;
    std::shared_ptr<platform::text::TextFormat> _textFormat;
    std::shared_ptr<platform::text::TextFormat> _disabledTextFormat;
    std::shared_ptr<platform::text::StyleSheet> _styleSheet;
    bool _embedFonts = false;
    std::string _antiAliasType = "advanced";
    bool _background = false;
    std::uint32_t _backgroundColor = 0xFFFFFF;
    bool _border = false;
    std::uint32_t _borderColor = 0;
    bool _condenseWhite = false;
    bool _displayAsPassword = false;
    std::string _gridFitType = "pixel";
    double _sharpness = 0;
    double _thickness = 0;
    double _minVisibleWidth = 0;
    double _maxVisibleWidth = std::numeric_limits<double>::infinity();
    double _visibleWidth = std::numeric_limits<double>::quiet_NaN();
    double _minVisibleHeight = 0;
    double _maxVisibleHeight = std::numeric_limits<double>::infinity();
    double _visibleHeight = std::numeric_limits<double>::quiet_NaN();
    double _scrollStep = std::numeric_limits<double>::quiet_NaN();
    double _horizontalScrollPosition = 0;
    double _verticalScrollPosition = 0;
    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _paddingLeft = 0;
    bool _hasPendingRenderChange = false;

private:
    // At the end of each frame of an engine: hides the containers of that engine's view ports that
    // were not rendered in it.
    static void engine_frameRenderedHandler(engine::events::Event* event);
    void attachContainer();
    void detachContainer();

    std::uint64_t mLinkListener = 0;
    engine::core::Engine* mEngine = nullptr;  // the engine whose native stage holds the container
    std::uint64_t mRenderedFrame = 0;
};

}  // namespace lattice::controls::supportClasses
