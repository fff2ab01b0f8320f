#pragma once
// A stand-in for the platform's native stage text, built from a classic text field on the native
// display list: the same programming surface, the field's "change", "focusIn", "focusOut",
// "keyDown" and "keyUp" dispatched again from this object, and "complete" whenever it is on a
// stage with a view port that is not empty. The stage-text editor makes one where the native
// class cannot be looked up. After dispose every member does nothing (getters answer defaults).

#include <memory>
#include <string>

#include "platform/text/IStageText.h"
#include "platform/text/TextFormat.h"

namespace platform { class Value; }
namespace platform::text { class TextField; }

namespace lattice::text {

class StageTextField : public platform::text::IStageText {
public:
    // initOptions: null, or an object whose own "multiline" member (by the truth test) makes a
    // multi-line, word-wrapping field.
    explicit StageTextField(const platform::Value& initOptions);
    ~StageTextField() override;

    std::string autoCapitalize() const override { return _autoCapitalize; }
    void setAutoCapitalize(const std::string& value) override { _autoCapitalize = value; }
    bool autoCorrect() const override { return _autoCorrect; }
    void setAutoCorrect(bool value) override { _autoCorrect = value; }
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
    std::string locale() const override { return _locale; }
    void setLocale(const std::string& value) override { _locale = value; }
    int maxChars() const override;
    void setMaxChars(int value) override;
    bool multiline() const override;
    std::string restrict() const override;
    void setRestrict(const std::string& value) override;
    std::string returnKeyLabel() const override { return _returnKeyLabel; }
    void setReturnKeyLabel(const std::string& value) override { _returnKeyLabel = value; }
    int selectionActiveIndex() const override;
    int selectionAnchorIndex() const override;
    std::string softKeyboardType() const override { return _softKeyboardType; }
    void setSoftKeyboardType(const std::string& value) override { _softKeyboardType = value; }
    platform::Host* stage() const override;
    void setStage(platform::Host* value) override;
    std::string text() const override;
    void setText(const std::string& value) override;
    std::string textAlign() const override { return _textAlign; }
    void setTextAlign(const std::string& value) override;
    platform::geom::Rectangle viewPort() const override { return _viewPort; }
    void setViewPort(const platform::geom::Rectangle& value) override;
    bool visible() const override;
    void setVisible(bool value) override;

    void assignFocus() override;
    void selectRange(int anchorIndex, int activeIndex) override;
    void drawViewPortToBitmapData(platform::display::BitmapData* bitmap) override;
    void dispose() override;

    const std::shared_ptr<platform::text::TextField>& textField() const noexcept { return _textField; }
    // The format applied to the whole text (null after dispose).
    const platform::text::TextFormat* textFormat() const noexcept { return _textFormat.get(); }

protected:
    void dispatchCompleteIfPossible();
    void initialize(const platform::Value& initOptions);
    void textField_eventHandler(platform::events::Event& event);

private:
    void applyFormat();

    std::shared_ptr<platform::text::TextField> _textField;
    std::unique_ptr<platform::text::TextFormat> _textFormat;
    std::string _autoCapitalize = "none";
    bool _autoCorrect = false;
    std::string _locale = "en";
    std::string _returnKeyLabel = "default";
    std::string _softKeyboardType = "default";
    std::string _textAlign = "start";
    platform::geom::Rectangle _viewPort;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace lattice::text
