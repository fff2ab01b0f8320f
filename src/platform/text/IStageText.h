#pragma once
// The programming surface of a native stage text: an input field that floats above the GPU
// picture, placed by its view port in native stage pixels. StageText is the platform's own; a
// stand-in built from a classic text field offers the same surface. Events: "change",
// "focusIn", "focusOut", "keyDown", "keyUp", "softKeyboardActivate", "softKeyboardDeactivate",
// and "complete" once it is on a stage with a view port that is not empty.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class Host;
}
namespace platform::display { class BitmapData; }

namespace platform::text {

class IStageText : public events::EventDispatcher {
public:
    ~IStageText() override = default;

    virtual std::string autoCapitalize() const = 0;
    virtual void setAutoCapitalize(const std::string& value) = 0;
    virtual bool autoCorrect() const = 0;
    virtual void setAutoCorrect(bool value) = 0;
    virtual std::uint32_t color() const = 0;
    virtual void setColor(std::uint32_t value) = 0;
    virtual bool displayAsPassword() const = 0;
    virtual void setDisplayAsPassword(bool value) = 0;
    virtual bool editable() const = 0;
    virtual void setEditable(bool value) = 0;
    virtual std::string fontFamily() const = 0;
    virtual void setFontFamily(const std::string& value) = 0;
    virtual std::string fontPosture() const = 0;
    virtual void setFontPosture(const std::string& value) = 0;
    virtual int fontSize() const = 0;
    virtual void setFontSize(int value) = 0;
    virtual std::string fontWeight() const = 0;
    virtual void setFontWeight(const std::string& value) = 0;
    virtual std::string locale() const = 0;
    virtual void setLocale(const std::string& value) = 0;
    virtual int maxChars() const = 0;
    virtual void setMaxChars(int value) = 0;
    virtual bool multiline() const = 0;
    virtual std::string restrict() const = 0;
    virtual void setRestrict(const std::string& value) = 0;
    virtual std::string returnKeyLabel() const = 0;
    virtual void setReturnKeyLabel(const std::string& value) = 0;
    virtual int selectionActiveIndex() const = 0;
    virtual int selectionAnchorIndex() const = 0;
    virtual std::string softKeyboardType() const = 0;
    virtual void setSoftKeyboardType(const std::string& value) = 0;
    // The native stage it shows on (null: none).
    virtual Host* stage() const = 0;
    virtual void setStage(Host* value) = 0;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& value) = 0;
    virtual std::string textAlign() const = 0;
    virtual void setTextAlign(const std::string& value) = 0;
    virtual geom::Rectangle viewPort() const = 0;
    // A rectangle of negative width or height raises RangeError "The Rectangle value is not valid.".
    virtual void setViewPort(const geom::Rectangle& value) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool value) = 0;

    virtual void assignFocus() = 0;
    virtual void selectRange(int anchorIndex, int activeIndex) = 0;
    // Draws the field into a bitmap of exactly the view port's size.
    virtual void drawViewPortToBitmapData(display::BitmapData* bitmap) = 0;
    virtual void dispose() = 0;
};

}  // namespace platform::text
