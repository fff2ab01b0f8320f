#pragma once
// A scroller for a long piece of classic text (plain or HTML, styled by a text format or a style
// sheet) shown by the platform's native text field: its one view port is a TextFieldViewPort.
// Every text property is stored here, invalidates the control and is handed to the view port in
// this control's own validation, just before the scroller sizes and validates the view port, so a
// value reaches the native field in the same pass. Touch scrolling, scroll bars, throws and the
// scroll policies are the scroller's.
//
// The paddings are the text's: they go to the view port (space inside the native text's box) and
// the scroller's own paddings stay 0. `visible` hides only the text: the control itself, its skin
// and scroll bars are still drawn. `alpha` fades the whole control (skin, bars and text alike),
// once: the view port is handed an alpha of 1, and the control's alpha reaches the text through
// its parent. The getters of `visible` and `alpha` answer the stored values (alpha unlimited).
//
// A link activated in the text dispatches "triggered" (not bubbling) with the link's text.

#include <cstdint>
#include <memory>
#include <string>

#include "lattice/controls/Scroller.h"

namespace platform::text {
class StyleSheet;
class TextFormat;
}

namespace lattice::controls {

namespace supportClasses { class TextFieldViewPort; }

class ScrollText : public Scroller {
public:
    static std::shared_ptr<skins::IStyleProvider> styleProvider;

    ScrollText();
    ~ScrollText() override;

    const std::shared_ptr<supportClasses::TextFieldViewPort>& textViewPort() const noexcept { return _textViewPort; }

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

    // The text paddings (the scroller's setPadding sets all four through these).
    double padding() const noexcept { return _textPaddingTop; }
    double paddingTop() const noexcept { return _textPaddingTop; }
    void setPaddingTop(double value) override;
    double paddingRight() const noexcept { return _textPaddingRight; }
    void setPaddingRight(double value) override;
    double paddingBottom() const noexcept { return _textPaddingBottom; }
    void setPaddingBottom(double value) override;
    double paddingLeft() const noexcept { return _textPaddingLeft; }
    void setPaddingLeft(double value) override;

    // The text's visibility and opacity (see the header comment).
    bool visible() const noexcept { return _visible; }
    void setVisible(bool value) override;
    double alpha() const noexcept { return _alpha; }
    void setAlpha(double value) override;
    bool hasVisibleArea() const override { return true; }

protected:
    void draw() override;
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override { return styleProvider; }

    virtual void textViewPort_triggeredHandler(engine::events::Event* event, const platform::Value& data);

    std::shared_ptr<supportClasses::TextFieldViewPort> _textViewPort;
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
    double _textPaddingTop = 0;
    double _textPaddingRight = 0;
    double _textPaddingBottom = 0;
    double _textPaddingLeft = 0;
    bool _visible = true;
    double _alpha = 1;
};

}  // namespace lattice::controls
