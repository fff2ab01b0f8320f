#pragma once
// A component that edits a text. "change" on every change of text (also one set from outside),
// "enter" on the return key, "focusIn"/"focusOut", "softKeyboardActivate"/"softKeyboardDeactivate".

#include <string>
#include <string_view>

#include "platform/geom/Point.h"

namespace lattice::core {

class ITextEditor {
public:
    virtual ~ITextEditor() = default;
    virtual const std::string& text() const noexcept = 0;
    virtual void setText(std::string_view value) = 0;
    virtual bool displayAsPassword() const noexcept = 0;
    virtual void setDisplayAsPassword(bool value) = 0;
    virtual int maxChars() const noexcept = 0;
    virtual void setMaxChars(int value) = 0;
    virtual const std::string& restrict() const noexcept = 0;
    virtual void setRestrict(std::string_view value) = 0;
    virtual bool isEditable() const noexcept = 0;
    virtual void setIsEditable(bool value) = 0;
    virtual bool setTouchFocusOnEndedPhase() const noexcept = 0;
    // Takes the focus (then "focusIn"); position null: where the editor chooses.
    virtual void setFocus(const platform::geom::Point* position = nullptr) = 0;
    virtual void clearFocus() = 0;
    virtual void selectRange(int beginIndex, int endIndex) = 0;
    virtual platform::geom::Point measureText(platform::geom::Point* result = nullptr) = 0;
    // NaN clears a dimension.
    virtual void setSize(double width, double height) = 0;
};

}  // namespace lattice::core
