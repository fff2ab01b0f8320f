#pragma once
// The text entry control: a text editor made by a factory (the stage-text editor by default) does
// the editing; a prompt text renderer shows a hint while the text is empty; a background skin and
// an icon are chosen by state ("enabled", "disabled", "focused"). The control keeps the text,
// pushes its settings into the editor at validation, turns touches into editor focus (an editor
// that focuses on the ended phase gets it only when the touch is released over the control), and
// reports focus through a focus manager when it has one, else by its own "focusIn" and
// "focusOut". While the pointer hovers over it the native cursor is the I-beam.
//
// Focus and selection requested before the editor exists wait for the end of the next validation.
// A waiting selection has its end lowered to the text at that point; its start is left as asked.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lattice/core/IFocusDisplayObject.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/skins/StateValueSelector.h"
#include "platform/Value.h"
#include "platform/geom/Point.h"

namespace engine::events {
class Event;
class Touch;
class TouchEvent;
}  // namespace engine::events

namespace lattice::core {
class ITextEditor;
class ITextRenderer;
class PropertyProxy;
}  // namespace lattice::core

namespace lattice::controls {

class TextInput : public core::LatticeControl, public core::IFocusDisplayObject {
public:
    using DisplayObjectPtr = std::shared_ptr<engine::display::DisplayObject>;
    using ProxyPtr = std::shared_ptr<core::PropertyProxy>;
    using StateToDisplayObjectFunction =
        std::function<DisplayObjectPtr(TextInput& input, const std::string& state, const DisplayObjectPtr& old)>;
    using TextEditorFactory = std::function<std::shared_ptr<core::ITextEditor>()>;
    using TextRendererFactory = std::function<std::shared_ptr<core::ITextRenderer>()>;

    static constexpr std::string_view INVALIDATION_FLAG_PROMPT_FACTORY = "promptFactory";
    static constexpr std::string_view STATE_ENABLED = "enabled";
    static constexpr std::string_view STATE_DISABLED = "disabled";
    static constexpr std::string_view STATE_FOCUSED = "focused";
    static constexpr std::string_view ALTERNATE_NAME_SEARCH_TEXT_INPUT = "lattice-search-text-input";
    static constexpr std::string_view VERTICAL_ALIGN_TOP = "top";
    static constexpr std::string_view VERTICAL_ALIGN_MIDDLE = "middle";
    static constexpr std::string_view VERTICAL_ALIGN_BOTTOM = "bottom";
    static constexpr std::string_view VERTICAL_ALIGN_JUSTIFY = "justify";

    static std::shared_ptr<skins::IStyleProvider> styleProvider;

    TextInput();
    ~TextInput() override;

    void setVisible(bool value) override;
    void setIsEnabled(bool value) override;
    bool isFocusEnabled() const noexcept override { return _isEditable && _isFocusEnabled; }
    void showFocus() override;
    // With a focus manager, its focus; without one, the editor's.
    bool hasFocus() const noexcept;

    const std::string& text() const noexcept { return _text; }
    // Null stores the empty string.
    void setText(const std::string* value);
    void setText(std::string_view value) { const std::string t(value); setText(&t); }
    const std::string* prompt() const noexcept { return _hasPrompt ? &_prompt : nullptr; }
    void setPrompt(const std::string* value);
    void setPrompt(std::string_view value) { const std::string t(value); setPrompt(&t); }
    const std::string& typicalText() const noexcept { return _typicalText; }
    void setTypicalText(std::string_view value);
    int maxChars() const noexcept { return _maxChars; }
    void setMaxChars(int value);
    const std::string& restrict() const noexcept { return _restrict; }
    void setRestrict(std::string_view value);
    bool displayAsPassword() const noexcept { return _displayAsPassword; }
    void setDisplayAsPassword(bool value);
    bool isEditable() const noexcept { return _isEditable; }
    void setIsEditable(bool value);
    void setTextEditorFactory(TextEditorFactory value);
    void setPromptFactory(TextRendererFactory value);
    ProxyPtr promptProperties();
    void setPromptProperties(const platform::Value& value);
    ProxyPtr textEditorProperties();
    void setTextEditorProperties(const platform::Value& value);

    DisplayObjectPtr backgroundSkin() const;
    void setBackgroundSkin(DisplayObjectPtr value);
    DisplayObjectPtr backgroundEnabledSkin() const { return skinFor(STATE_ENABLED); }
    void setBackgroundEnabledSkin(DisplayObjectPtr value) { setSkinFor(STATE_ENABLED, std::move(value)); }
    DisplayObjectPtr backgroundFocusedSkin() const { return skinFor(STATE_FOCUSED); }
    void setBackgroundFocusedSkin(DisplayObjectPtr value) { setSkinFor(STATE_FOCUSED, std::move(value)); }
    DisplayObjectPtr backgroundDisabledSkin() const { return skinFor(STATE_DISABLED); }
    void setBackgroundDisabledSkin(DisplayObjectPtr value) { setSkinFor(STATE_DISABLED, std::move(value)); }
    void setStateToSkinFunction(StateToDisplayObjectFunction value);
    DisplayObjectPtr defaultIcon() const;
    void setDefaultIcon(DisplayObjectPtr value);
    DisplayObjectPtr enabledIcon() const { return iconFor(STATE_ENABLED); }
    void setEnabledIcon(DisplayObjectPtr value) { setIconFor(STATE_ENABLED, std::move(value)); }
    DisplayObjectPtr disabledIcon() const { return iconFor(STATE_DISABLED); }
    void setDisabledIcon(DisplayObjectPtr value) { setIconFor(STATE_DISABLED, std::move(value)); }
    DisplayObjectPtr focusedIcon() const { return iconFor(STATE_FOCUSED); }
    void setFocusedIcon(DisplayObjectPtr value) { setIconFor(STATE_FOCUSED, std::move(value)); }
    void setStateToIconFunction(StateToDisplayObjectFunction value);

    double gap() const noexcept { return _gap; }
    void setGap(double value);
    double padding() const noexcept { return _paddingTop; }
    void setPadding(double value);
    double paddingTop() const noexcept { return _paddingTop; }
    void setPaddingTop(double value);
    double paddingRight() const noexcept { return _paddingRight; }
    void setPaddingRight(double value);
    double paddingBottom() const noexcept { return _paddingBottom; }
    void setPaddingBottom(double value);
    double paddingLeft() const noexcept { return _paddingLeft; }
    void setPaddingLeft(double value);
    const std::string& verticalAlign() const noexcept { return _verticalAlign; }
    void setVerticalAlign(std::string_view value);

    void setFocus();
    void clearFocus();
    // RangeError for a negative start or an end past the text.
    void selectRange(int startIndex, int endIndex = -1);

    // The children (for subclasses and tests).
    const std::shared_ptr<core::ITextEditor>& textEditor() const noexcept { return mTextEditor; }
    const std::shared_ptr<core::ITextRenderer>& promptTextRenderer() const noexcept { return mPromptTextRenderer; }
    const DisplayObjectPtr& currentBackground() const noexcept { return currentBackground_; }
    const DisplayObjectPtr& currentIcon() const noexcept { return currentIcon_; }
    const std::string& currentState() const noexcept { return _currentState; }
    // ArgumentError "Invalid state: <value>." for a name not in stateNames.
    void setCurrentState(std::string_view value);
    const std::vector<std::string>& stateNames() const noexcept { return _stateNames; }

protected:
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override { return styleProvider; }
    void draw() override;
    void focusInHandler(engine::events::Event* event) override;
    void focusOutHandler(engine::events::Event* event) override;
    virtual bool autoSizeIfNeeded();
    virtual void createTextEditor();
    virtual void createPrompt();
    virtual void doPendingActions();
    virtual void refreshTextEditorProperties();
    virtual void refreshPromptProperties();
    virtual void refreshBackgroundSkin();
    virtual void refreshIcon();
    virtual void layoutChildren();
    void setFocusOnTextEditorWithTouch(engine::events::Touch& touch);
    void childProperties_onChange(core::PropertyProxy* proxy, const std::string& name);

    std::shared_ptr<core::ITextEditor> mTextEditor;
    std::shared_ptr<core::ITextRenderer> mPromptTextRenderer;
    DisplayObjectPtr currentBackground_;
    DisplayObjectPtr currentIcon_;
    bool _textEditorHasFocus = false;
    bool _ignoreTextChanges = false;
    int _touchPointID = -1;

private:
    void textInput_removedFromStageHandler(engine::events::Event* event);
    void textInput_touchHandler(engine::events::TouchEvent* event);
    void textEditor_changeHandler(engine::events::Event* event);
    void textEditor_enterHandler(engine::events::Event* event);
    void textEditor_focusInHandler(engine::events::Event* event);
    void textEditor_focusOutHandler(engine::events::Event* event);
    DisplayObjectPtr skinFor(std::string_view state) const;
    void setSkinFor(std::string_view state, DisplayObjectPtr value);
    DisplayObjectPtr iconFor(std::string_view state) const;
    void setIconFor(std::string_view state, DisplayObjectPtr value);
    ProxyPtr makeProxy();
    void storeProxy(ProxyPtr& slot, const platform::Value& value);
    void restoreCursor();
    engine::display::DisplayObject* editorObject() const;
    engine::display::DisplayObject* promptObject() const;

    std::vector<std::string> _stateNames{"enabled", "disabled", "focused"};
    std::string _currentState{"enabled"};
    std::string _text;
    std::string _prompt;
    bool _hasPrompt = false;
    std::string _typicalText;
    int _maxChars = 0;
    std::string _restrict;
    bool _displayAsPassword = false;
    bool _isEditable = true;
    TextEditorFactory _textEditorFactory;
    TextRendererFactory _promptFactory;
    ProxyPtr _promptProperties;
    ProxyPtr _textEditorProperties;
    double _originalSkinWidth;
    double _originalSkinHeight;
    skins::StateValueSelector _skinSelector;
    StateToDisplayObjectFunction _stateToSkinFunction;
    skins::StateValueSelector _iconSelector;
    StateToDisplayObjectFunction _stateToIconFunction;
    double _gap = 0;
    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _paddingLeft = 0;
    std::string _verticalAlign{"middle"};
    bool _isWaitingToSetFocus = false;
    int _pendingSelectionStartIndex = -1;
    int _pendingSelectionEndIndex = -1;
    bool _hasOldMouseCursor = false;
    std::string _oldMouseCursor;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace lattice::controls
