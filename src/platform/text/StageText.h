#pragma once
// The platform's native stage text: an input field on the native display list, above the GPU
// picture, at its view port (native stage pixels). Focus (assignFocus, or a press on it) starts the
// platform's text input with the input method's window at the view port, and blur stops it;
// committed text goes in after restrict and maxChars, a composition shows underlined at the caret
// until it is committed, the editing keys move the caret and delete. It re-dispatches the field's
// "change", "focusIn", "focusOut", "keyDown" and "keyUp" (Return in a single-line field is
// "keyDown" 13), with "softKeyboardActivate" after "focusIn" and "softKeyboardDeactivate" after
// "focusOut" (a desktop has no soft keyboard: they mark focus in and out), and "complete" when it
// is on a stage with a view port that is not empty. A field taken off the stage loses the focus.
// Registered by the name "platform.text.StageText" (ClassRegistry), made with its init options
// ({multiline: bool}). After dispose every member is a no-op.

#include <memory>
#include <string>

#include "platform/text/IStageText.h"

namespace platform { class Value; }

namespace platform::text {

class TextField;

class StageText : public IStageText {
public:
    static constexpr const char* CLASS_NAME = "platform.text.StageText";

    // initOptions: an object whose "multiline" member (by the truth test) makes a multi-line field.
    explicit StageText(const Value& initOptions);
    explicit StageText(bool multiline = false);
    ~StageText() override;

    std::string autoCapitalize() const override { return autoCapitalize_; }
    void setAutoCapitalize(const std::string& value) override { autoCapitalize_ = value; }
    bool autoCorrect() const override { return autoCorrect_; }
    void setAutoCorrect(bool value) override { autoCorrect_ = value; }
    std::uint32_t color() const override;
    void setColor(std::uint32_t value) override;
    bool displayAsPassword() const override;
    void setDisplayAsPassword(bool value) override;
    bool editable() const override;
    void setEditable(bool value) override;
    std::string fontFamily() const override;
    void setFontFamily(const std::string& value) override;
    std::string fontPosture() const override;
    void setFontPosture(const std::string& value) override;
    int fontSize() const override;
    void setFontSize(int value) override;
    std::string fontWeight() const override;
    void setFontWeight(const std::string& value) override;
    std::string locale() const override { return locale_; }
    void setLocale(const std::string& value) override { locale_ = value; }
    int maxChars() const override;
    void setMaxChars(int value) override;
    bool multiline() const override { return multiline_; }
    std::string restrict() const override;
    void setRestrict(const std::string& value) override;
    std::string returnKeyLabel() const override { return returnKeyLabel_; }
    void setReturnKeyLabel(const std::string& value) override { returnKeyLabel_ = value; }
    int selectionActiveIndex() const override;
    int selectionAnchorIndex() const override;
    std::string softKeyboardType() const override { return softKeyboardType_; }
    void setSoftKeyboardType(const std::string& value) override { softKeyboardType_ = value; }
    Host* stage() const override { return stage_; }
    void setStage(Host* value) override;
    std::string text() const override;
    void setText(const std::string& value) override;
    std::string textAlign() const override { return textAlign_; }
    void setTextAlign(const std::string& value) override;
    geom::Rectangle viewPort() const override { return viewPort_; }
    void setViewPort(const geom::Rectangle& value) override;
    bool visible() const override;
    void setVisible(bool value) override;

    void assignFocus() override;
    void selectRange(int anchorIndex, int activeIndex) override;
    void drawViewPortToBitmapData(display::BitmapData* bitmap) override;
    void dispose() override;
    bool disposed() const noexcept { return !field_; }

    // The field on the native display list (null after dispose), for tests and pictures.
    const std::shared_ptr<TextField>& textField() const noexcept { return field_; }

private:
    void applyFormat();
    void completeIfPossible();

    std::shared_ptr<TextField> field_;
    Host* stage_ = nullptr;
    bool multiline_ = false;
    std::string autoCapitalize_ = "none";
    bool autoCorrect_ = false;
    std::string locale_ = "en";
    std::string returnKeyLabel_ = "default";
    std::string softKeyboardType_ = "default";
    std::string textAlign_ = "start";
    geom::Rectangle viewPort_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::text
