#pragma once
// A text renderer that draws its text with the platform's native text field (plain text or the
// field's HTML subset, with formats, a style sheet and filters) and shows it on the GPU display
// list. The field never sits on a display list: the renderer lays the text out with it, draws it
// into bitmaps on the frame after a change (one drawing per frame at most), uploads them as
// textures and shows them as images. A text whose pixel size exceeds maxTextureDimensions is cut
// into tiles of at most that size, each a power of two on each side, in columns from left to
// right and rows from top to bottom, each tile with its own texture and image.
//
// When the size is unchanged, new pixels are uploaded into the textures in place; after a lost
// GPU context the text is drawn again into the restored textures. Leaving the stage frees every
// texture; coming back draws into new ones.
//
// With snapToPixels, every tile is moved by the same offset so that the text's top-left corner
// lands on a whole stage pixel (tiles stay edge to edge).
//
// The format in use is disabledTextFormat while the renderer is disabled (when one is set), else
// textFormat; with a style sheet neither is given to the field. baseline is the ascent of the
// field's first line plus the field's 2-pixel gutter (0 before the field exists).
//
// Subclasses draw differently by overriding refreshSnapshot (and calling this version).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lattice/core/ITextRenderer.h"
#include "lattice/core/LatticeControl.h"
#include "platform/geom/Point.h"

namespace engine::display { class Image; }
namespace engine::events { class Event; }
namespace platform::display { class BitmapData; }
namespace platform::filters { class BitmapFilter; }
namespace platform::text {
class StyleSheet;
class TextField;
class TextFormat;
}  // namespace platform::text

namespace lattice::controls::text {

class TextFieldTextRenderer : public core::LatticeControl, public core::ITextRenderer {
public:
    using FormatPtr = std::shared_ptr<platform::text::TextFormat>;
    using StyleSheetPtr = std::shared_ptr<platform::text::StyleSheet>;
    using Filters = std::vector<std::shared_ptr<platform::filters::BitmapFilter>>;

    static std::shared_ptr<skins::IStyleProvider> styleProvider;

    TextFieldTextRenderer();
    ~TextFieldTextRenderer() override;

    const std::string& text() const noexcept override { return _text; }
    void setText(std::string_view value) override;
    bool isHTML() const noexcept { return _isHTML; }
    void setIsHTML(bool value);
    const FormatPtr& textFormat() const noexcept { return _textFormat; }
    void setTextFormat(FormatPtr value);
    const FormatPtr& disabledTextFormat() const noexcept { return _disabledTextFormat; }
    void setDisabledTextFormat(FormatPtr value);
    const StyleSheetPtr& styleSheet() const noexcept { return _styleSheet; }
    void setStyleSheet(StyleSheetPtr value);
    bool embedFonts() const noexcept { return _embedFonts; }
    void setEmbedFonts(bool value);
    double baseline() override;
    bool wordWrap() const noexcept { return _wordWrap; }
    void setWordWrap(bool value);
    // Read at every render; changing it invalidates nothing.
    bool snapToPixels() const noexcept { return _snapToPixels; }
    void setSnapToPixels(bool value) { _snapToPixels = value; }
    const std::string& antiAliasType() const noexcept { return _antiAliasType; }
    void setAntiAliasType(std::string_view value);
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
    void setGridFitType(std::string_view value);
    double sharpness() const noexcept { return _sharpness; }
    void setSharpness(double value);
    double thickness() const noexcept { return _thickness; }
    void setThickness(double value);
    // Rounded up to a power of two (values below 1 give 1); a new value makes new textures.
    int maxTextureDimensions() const noexcept { return _maxTextureDimensions; }
    void setMaxTextureDimensions(int value);
    const Filters& nativeFilters() const noexcept { return _nativeFilters; }
    void setNativeFilters(Filters value);

    platform::geom::Point measureText(platform::geom::Point* result = nullptr) override;
    double maxWidth() const noexcept override { return LatticeControl::maxWidth(); }
    void setMaxWidth(double value) override { LatticeControl::setMaxWidth(value); }
    void setSize(double width, double height) override { LatticeControl::setSize(width, height); }

    void dispose() override;
    void render(engine::core::RenderSupport& support, double parentAlpha) override;
    // Drawing moves the snapshots by less than a point to snap them to pixels.
    DrawnExtent drawnExtent() const override { return DrawnExtent::NearChildren; }

    // The control's properties and text (any value, as its string; null reads ""), isHTML,
    // textFormat and disabledTextFormat (a Boxed<FormatPtr>), styleSheet (a StyleSheet as a Ref),
    // the flags, colours and numbers above, for property bags.
    const engine::utils::PropertyTable& propertyTable() const override;

    // For tests and subclasses: the native field (null before initialisation), the images of the
    // tiles (the first, then the others in drawing order) and the snapshot's pixel size.
    platform::text::TextField* textField() const noexcept { return textField_.get(); }
    const std::shared_ptr<engine::display::Image>& textSnapshot() const noexcept { return textSnapshot_; }
    const std::vector<std::shared_ptr<engine::display::Image>>& textSnapshots() const noexcept {
        return textSnapshots_;
    }
    int snapshotWidth() const noexcept { return _snapshotWidth; }
    int snapshotHeight() const noexcept { return _snapshotHeight; }

protected:
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override { return styleProvider; }
    void initialize() override;
    void draw() override;

    // Copies the settings, the format or sheet and the text to the field.
    virtual void commit();
    // The size the text needs within the explicit sizes and the limits.
    virtual platform::geom::Point measure(platform::geom::Point* result = nullptr);
    virtual void layout(bool sizeInvalid);
    virtual bool autoSizeIfNeeded();
    virtual void texture_onRestore();
    // Draws the field into the tiles' textures.
    virtual void refreshSnapshot();
    virtual void disposeContent();
    virtual void addedToStageHandler(engine::events::Event* event);
    virtual void removedFromStageHandler(engine::events::Event* event);
    virtual void enterFrameHandler(engine::events::Event* event);

    std::shared_ptr<platform::text::TextField> textField_;
    std::shared_ptr<engine::display::Image> textSnapshot_;
    // The images of the tiles after the first; empty when the snapshot has one tile.
    std::vector<std::shared_ptr<engine::display::Image>> textSnapshots_;
    // Where the tiles of textSnapshots_ lie before snapping, in points.
    std::vector<platform::geom::Point> tileOrigins_;
    double _previousTextFieldWidth;
    double _previousTextFieldHeight;
    int _snapshotWidth = 0;
    int _snapshotHeight = 0;
    bool _needsNewTexture = false;
    bool _hasMeasured = false;

    std::string _text;
    bool _isHTML = false;
    FormatPtr _textFormat;
    FormatPtr _disabledTextFormat;
    StyleSheetPtr _styleSheet;
    bool _embedFonts = false;
    bool _wordWrap = false;
    bool _snapToPixels = true;
    std::string _antiAliasType = "advanced";
    bool _background = false;
    std::uint32_t _backgroundColor = 0xFFFFFF;
    bool _border = false;
    std::uint32_t _borderColor = 0x000000;
    bool _condenseWhite = false;
    bool _displayAsPassword = false;
    std::string _gridFitType = "pixel";
    double _sharpness = 0;
    double _thickness = 0;
    int _maxTextureDimensions = 2048;
    Filters _nativeFilters;
};

}  // namespace lattice::controls::text
