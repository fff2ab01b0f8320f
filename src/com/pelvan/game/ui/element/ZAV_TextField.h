#pragma once
// The plain text label of the widget kit: a sprite holding one engine text field in the game's
// label style (game font, size 20, colour 0x171717, left-aligned, vertically centred, shrunk to fit,
// not touchable) and, on request, a second field behind it as a drop shadow.
//
// With `autoDispose` (the default) the label disposes its fields and whatever else was added to it
// the first time it leaves the stage; it is spent from then on, as it is after dispose(): every
// further call does nothing (getters give an empty text and an empty rectangle), and the label shows
// nothing when added again. Without `autoDispose` it survives removal and its owner disposes it.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"

namespace engine::events { class Event; }
namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::element {

class ZAV_TextField : public engine::display::Sprite {
public:
    using TextFieldPtr = std::shared_ptr<engine::text::TextField>;

    ZAV_TextField(const std::string& text, int w, int h, bool autoDispose = true);
    ~ZAV_TextField() override;

    // Styles the front text only (a shadow keeps its own font, size and alignment); an empty font
    // name is the game font.
    virtual void style(const std::string& fontName = "", int fontSize = 25, std::uint32_t color = 0x171717,
                       const std::string& hAlign = "left", const std::string& vAlign = "center");

    virtual std::string text() const;
    // The text, size, font and alignments go to the front text and to the shadow.
    virtual void setText(const std::string& value);
    virtual void setFontSize(int value);
    virtual void setFontName(const std::string& value);
    virtual void setHAlign(const std::string& value);
    virtual void setVAlign(const std::string& value);
    // The colour goes to the front text only.
    virtual void setFontColor(std::uint32_t value);

    // The front text field (null once spent).
    virtual const TextFieldPtr& textfield() const noexcept { return _text; }
    // Adds a shadow once: a copy of the text in `color`, the label's box, at (2, 2), beneath the
    // text. Later calls change nothing.
    virtual void shadowFilter(std::uint32_t color = 0x171717);
    // The front text's bounds.
    virtual Rectangle textBounds();
    // Makes the front text touchable or not; the label's own flag stays as it is.
    void setTouchable(bool value) override;

    // The "removedFromStage" handler of a self-disposing label.
    virtual void REMOVED_FROM_STAGE(engine::events::Event* event);

    void dispose() override;

    const TextFieldPtr& shadowText() const noexcept { return _shadowText; }
    bool autoDispose() const noexcept { return _autoDispose; }
    // True once the label has released its fields.
    bool spent() const noexcept { return _text == nullptr; }

private:
    // A field of the label's box in the game's label style, with the given size and colour.
    TextFieldPtr makeField(const std::string& text, double fontSize, std::uint32_t color) const;
    void releaseFields();

    TextFieldPtr _text;
    TextFieldPtr _shadowText;
    double _width;
    double _height;
    bool _autoDispose = true;
};

}  // namespace com::pelvan::game::ui::element
