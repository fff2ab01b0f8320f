#pragma once
// The default text editor: edits its text in a native stage text placed over the control. It makes
// the native control by looking up "platform.text.StageText" by name (ClassRegistry) and, when that
// fails, makes a StageTextField, with {multiline}. While the control is on an engine stage the
// native field shows at the control's global position and size, in the native stage's pixels (the
// engine's view port applied); off the stage it is detached and keeps its text.
//
// It forwards text, displayAsPassword, maxChars, restrict and isEditable to the field; focus and
// selection requests wait until the field is on a stage. Events: "change" whenever the text
// changes (also when set by code), "enter" for Return in a single-line field, "focusIn",
// "focusOut", "softKeyboardActivate" and "softKeyboardDeactivate".

#include <memory>
#include <string>
#include <string_view>

#include "lattice/core/ITextEditor.h"
#include "lattice/core/LatticeControl.h"

namespace platform::events { struct Event; }
namespace platform::text { class IStageText; }

namespace lattice::controls::text {

class StageTextTextEditor : public core::LatticeControl, public core::ITextEditor {
public:
    StageTextTextEditor();
    ~StageTextTextEditor() override;

    const std::string& text() const noexcept override { return mText; }
    void setText(std::string_view value) override;
    bool displayAsPassword() const noexcept override { return mDisplayAsPassword; }
    void setDisplayAsPassword(bool value) override;
    int maxChars() const noexcept override { return mMaxChars; }
    void setMaxChars(int value) override;
    const std::string& restrict() const noexcept override { return mRestrict; }
    void setRestrict(std::string_view value) override;
    bool isEditable() const noexcept override { return mIsEditable; }
    void setIsEditable(bool value) override;
    bool setTouchFocusOnEndedPhase() const noexcept override { return true; }
    void setFocus(const platform::geom::Point* position = nullptr) override;
    void clearFocus() override;
    void selectRange(int beginIndex, int endIndex) override;
    platform::geom::Point measureText(platform::geom::Point* result = nullptr) override;
    void setSize(double width, double height) override { LatticeControl::setSize(width, height); }

    // Several lines (set before the native field is made).
    bool multiline() const noexcept { return mMultiline; }
    void setMultiline(bool value);
    const std::string& fontFamily() const noexcept { return mFontFamily; }
    void setFontFamily(std::string_view value);
    // In points; the field gets it in native pixels.
    double fontSize() const noexcept { return mFontSize; }
    void setFontSize(double value);
    std::uint32_t color() const noexcept { return mColor; }
    void setColor(std::uint32_t value);

    bool hasFocus() const noexcept { return mStageTextHasFocus; }
    // The native field (null until the control is first validated, and after dispose).
    const std::shared_ptr<platform::text::IStageText>& stageText() const noexcept { return mStageText; }

    void dispose() override;
    const engine::utils::PropertyTable& propertyTable() const override;

protected:
    void initialize() override;
    void draw() override;
    void createStageText();
    void refreshViewPort();

private:
    void addedHandler(engine::events::Event* event);
    void removedHandler(engine::events::Event* event);
    void onStageTextEvent(platform::events::Event& event);
    void doPendingActions();

    std::shared_ptr<platform::text::IStageText> mStageText;
    std::string mText;
    bool mDisplayAsPassword = false;
    int mMaxChars = 0;
    std::string mRestrict;
    bool mIsEditable = true;
    bool mMultiline = false;
    std::string mFontFamily;
    double mFontSize = 12;
    std::uint32_t mColor = 0;
    bool mStageTextHasFocus = false;
    bool mPendingFocus = false;
    int mPendingSelectionBegin = -1;
    int mPendingSelectionEnd = -1;
    bool mIgnoreStageTextChanges = false;
};

}  // namespace lattice::controls::text
