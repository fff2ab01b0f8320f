#pragma once
// A native text input placed like a display object: a sprite of the native display list that
// shows a rounded border (its vector drawing) and keeps the platform's stage text (st) at its view
// port, in native stage pixels, whenever it moves or changes size. Screens add it to the native
// stage (not to the engine's display tree), set its font, alignment, restriction and width, and
// listen to its stage-text events or read `text`. It can stand in a still picture of itself
// while something is drawn over it (freeze, unfreeze).
//
// Taking it off the stage detaches the field (no stage, hidden, focus lost) and keeps it with its
// text and settings; adding it again puts the field back in place. The field is disposed with
// its owner.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/Sprite.h"
#include "platform/text/TextLineMetrics.h"

namespace platform::display { class Bitmap; }
namespace platform::text { class StageText; }

namespace native::text {

class NativeText : public platform::display::Sprite {
public:
    explicit NativeText(unsigned numberOfLines = 1);
    ~NativeText() override;

    // Listeners of the stage-text types (isEventTypeStageTextSpecific) go to the stage text,
    // the others to the sprite; the id is the one of the dispatcher it went to.
    ListenerId addEventListener(std::string_view type, Listener listener, bool useCapture = false, int priority = 0,
                                bool useWeakReference = false);
    void removeEventListener(std::string_view type, ListenerId id, bool useCapture = false);
    static bool isEventTypeStageTextSpecific(std::string_view type);

    // Passed to the stage text.
    void setAutoCapitalize(const std::string& value);
    void setAutoCorrect(bool value);
    void setColor(std::uint32_t value);
    void setDisplayAsPassword(bool value);
    void setEditable(bool value);
    void setFontFamily(const std::string& value);
    void setFontPosture(const std::string& value);
    void setFontWeight(const std::string& value);
    void setLocale(const std::string& value);
    void setMaxChars(int value);
    void setRestrict(const std::string& value);
    void setReturnKeyLabel(const std::string& value);
    void setSoftKeyboardType(const std::string& value);
    std::string text() const;
    void setText(const std::string& value);
    void setTextAlign(const std::string& value);
    int selectionActiveIndex() const;
    int selectionAnchorIndex() const;
    bool multiline() const;
    // Shows or hides the stage text only; the sprite and its border stay (the `visible` field is
    // the sprite's own).
    void setVisible(bool value);

    // Redraw.
    unsigned borderThickness() const { return _borderThickness; }
    void setBorderThickness(unsigned value);
    unsigned borderColor() const { return _borderColor; }
    void setBorderColor(unsigned value);
    unsigned borderCornerSize() const { return _borderCornerSize; }
    void setBorderCornerSize(unsigned value);
    void setFontSize(unsigned value);
    // Whole pixels, truncated toward zero; NaN and negative values give 0.
    double width() const { return _width; }
    void setWidth(double value);
    // The computed height; setting it changes nothing.
    double height() const { return _height; }
    void setHeight(double value);
    void setX(double value);
    void setY(double value);

    void assignFocus();
    void selectRange(int anchorIndex, int activeIndex);
    // A still picture of the field in place of the live one (a second freeze replaces the
    // picture); unfreeze shows the live field again.
    void freeze();
    void unfreeze();

    platform::text::StageText& stageText() const { return *st; }
    const std::shared_ptr<platform::display::Bitmap>& snapshot() const { return mSnapshot; }

protected:
    void onAddedToStage();
    void onRemoveFromStage();
    void render();
    platform::geom::Rectangle getViewPortRectangle();
    void drawBorder(platform::display::Sprite& s);
    void calculateHeight();
    // The height of one line in the field's font (ascent + descent), measured once per render.
    virtual double getTotalFontHeight();

private:
    std::shared_ptr<platform::text::StageText> st;
    unsigned numberOfLines;
    unsigned _width = 0;
    unsigned _height = 0;
    std::shared_ptr<platform::display::Bitmap> mSnapshot;
    unsigned _borderThickness = 0;
    unsigned _borderColor = 0;
    unsigned _borderCornerSize = 0;
    std::optional<platform::text::TextLineMetrics> lineMetric;
};

}  // namespace native::text
