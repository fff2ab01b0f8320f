#pragma once
// The base of every UI component: a sprite with a size of its own, an invalidation and validation
// life cycle, size limits, style names, focus members and a quick hit area.
//
// Life cycle. A property setter stores a changed value and invalidates a named flag; the control
// is then queued in its engine's validation queue, which validates it in the next frame: `draw`
// runs once for all the flags invalidated since, reads them through `isInvalid` and refreshes the
// children, measures (ending in `setSizeInternal`) and lays out. On the first addition to a stage
// the control runs `initialize`, invalidates everything, counts as initialised and dispatches
// "initialize"; the first validation ends with "creationComplete". A control never on a stage
// never draws. Invalidating inside `draw` records the flag for a second pass in the same frame.
//
// Two points of the C++ form:
// - A virtual getter called in a base constructor never reaches the derived class, so
//   `defaultStyleProvider` is read at the first addition to the stage, before `initialize`,
//   unless a style provider was set before.
// - The constructor is protected: the class itself cannot be made, so there is no run-time
//   abstract-class error.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Sprite.h"
#include "lattice/core/ILatticeControl.h"
#include "lattice/core/TokenList.h"
#include "lattice/layout/ILayoutDisplayObject.h"

namespace engine::events {
class Event;
class Subscriptions;
}  // namespace engine::events
namespace lattice::skins { class IStyleProvider; }

namespace lattice::core {

class IFocusManager;
class ITextEditor;
class ITextRenderer;
class ValidationQueue;

class LatticeControl : public engine::display::Sprite,
                       public virtual ILatticeControl,
                       public layout::ILayoutDisplayObject {
public:
    static constexpr std::string_view INVALIDATION_FLAG_ALL = "all";
    static constexpr std::string_view INVALIDATION_FLAG_STATE = "state";
    static constexpr std::string_view INVALIDATION_FLAG_SIZE = "size";
    static constexpr std::string_view INVALIDATION_FLAG_STYLES = "styles";
    static constexpr std::string_view INVALIDATION_FLAG_SKIN = "skin";
    static constexpr std::string_view INVALIDATION_FLAG_LAYOUT = "layout";
    static constexpr std::string_view INVALIDATION_FLAG_DATA = "data";
    static constexpr std::string_view INVALIDATION_FLAG_SCROLL = "scroll";
    static constexpr std::string_view INVALIDATION_FLAG_SELECTED = "selected";
    static constexpr std::string_view INVALIDATION_FLAG_FOCUS = "focus";
    static constexpr std::string_view INVALIDATION_FLAG_TEXT_RENDERER = "textRenderer";
    static constexpr std::string_view INVALIDATION_FLAG_TEXT_EDITOR = "textEditor";

    using TextRendererFactory = std::function<std::shared_ptr<ITextRenderer>()>;
    using TextEditorFactory = std::function<std::shared_ptr<ITextEditor>()>;
    // A new default text renderer (a bitmap-font text renderer) and a new default text editor.
    static TextRendererFactory defaultTextRendererFactory;
    static TextEditorFactory defaultTextEditorFactory;

    ~LatticeControl() override;

    // --- owned subscriptions
    // The listeners this control keeps on other dispatchers (the event bus, a list, the stage, a
    // timer), and the guard of the tweens and delayed calls it starts: all end when the control is
    // disposed or destroyed, whichever comes first. See engine/events/Subscription.h.
    engine::events::Subscriptions& subscriptions();
    // Ends them now (dispose and the destructor do it too).
    void endSubscriptions() noexcept;

    // --- invalidation and validation
    // Marks the flag invalid (empty or "all": every flag) and queues the control once it is
    // initialised and has a queue. While the control validates, the flag waits for a further pass
    // in the same frame.
    void invalidate(std::string_view flag = INVALIDATION_FLAG_ALL);
    // Marks the flag without queueing.
    void setInvalidationFlag(std::string_view flag);
    // Whether the flag (empty: any flag) is invalid; with "all" set every flag is.
    bool isInvalid(std::string_view flag = {}) const noexcept;
    void validate() override;
    bool isInitialized() const noexcept { return mIsInitialized; }
    bool isCreated() const noexcept { return mIsCreated; }

    // --- size
    double explicitWidth() const noexcept { return _explicitWidth; }
    double explicitHeight() const noexcept { return _explicitHeight; }
    double actualWidth() const noexcept { return _actualWidth; }
    double actualHeight() const noexcept { return _actualHeight; }
    // The actual size times the scale.
    double width() override;
    double height() override;
    // A number becomes the explicit size and resizes at once; NaN clears the explicit size (the
    // actual size becomes 0 and "size" is invalidated). Assigning the value held, NaN over NaN
    // included, changes nothing.
    void setWidth(double value) override;
    void setHeight(double value) override;
    virtual void setSize(double width, double height);
    double minWidth() const noexcept override { return _minWidth; }
    void setMinWidth(double value) override;
    double minHeight() const noexcept override { return _minHeight; }
    void setMinHeight(double value) override;
    double maxWidth() const noexcept override { return _maxWidth; }
    void setMaxWidth(double value) override;
    double maxHeight() const noexcept override { return _maxHeight; }
    void setMaxHeight(double value) override;

    // --- state, style, layout
    bool isEnabled() const noexcept override { return _isEnabled; }
    void setIsEnabled(bool value) override;
    TokenList& styleNameList() noexcept override { return mStyleNameList; }
    const std::shared_ptr<skins::IStyleProvider>& styleProvider() const noexcept { return mStyleProvider; }
    // IllegalOperationError once the control is initialised.
    void setStyleProvider(std::shared_ptr<skins::IStyleProvider> value);
    bool includeInLayout() const noexcept override { return mIncludeInLayout; }
    void setIncludeInLayout(bool value) override;
    const std::shared_ptr<layout::ILayoutData>& layoutData() const noexcept override { return mLayoutData; }
    void setLayoutData(std::shared_ptr<layout::ILayoutData> value) override;
    bool isQuickHitAreaEnabled() const noexcept { return mIsQuickHitAreaEnabled; }
    void setIsQuickHitAreaEnabled(bool value) { mIsQuickHitAreaEnabled = value; }

    // --- focus
    IFocusManager* focusManager() const noexcept { return _focusManager; }
    // IllegalOperationError for a control that is not an IFocusDisplayObject.
    void setFocusManager(IFocusManager* value);
    virtual bool isFocusEnabled() const noexcept { return _isEnabled && _isFocusEnabled; }
    void setIsFocusEnabled(bool value) { _isFocusEnabled = value; }
    virtual engine::display::DisplayObject* nextTabFocus() const noexcept { return nullptr; }
    virtual engine::display::DisplayObject* previousTabFocus() const noexcept { return nullptr; }
    virtual void showFocus();
    virtual void hideFocus();

    // --- display object
    // The actual-size rectangle in targetSpace.
    Rectangle getBounds(DisplayObject* targetSpace, Rectangle* resultRect = nullptr) override;
    DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;
    void dispose() override;
    // The display object's properties and minWidth, minHeight, maxWidth, maxHeight, isEnabled and
    // includeInLayout (booleans as 1 and 0), so that a property bag can be applied to a control.
    const engine::utils::PropertyTable& propertyTable() const override;

protected:
    LatticeControl();

    // Called once, at the first addition to the stage.
    virtual void initialize() {}
    // The drawing pass.
    virtual void draw() {}
    // Null here; each control answers its class's style provider.
    virtual std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const { return nullptr; }
    // Per dimension the explicit size when set, else the given one within the limits (the minimum
    // wins when they cross). ArgumentError when a result is NaN. Returns whether the size changed.
    bool setSizeInternal(double width, double height, bool canInvalidate);

    virtual void focusInHandler(engine::events::Event* event);
    virtual void focusOutHandler(engine::events::Event* event);
    // Puts the focus indicator skin on top while the focus is shown, removes it otherwise.
    virtual void refreshFocusIndicator();

    double _explicitWidth;
    double _explicitHeight;
    double _actualWidth = 0;
    double _actualHeight = 0;
    double _minWidth = 0;
    double _minHeight = 0;
    double _maxWidth;
    double _maxHeight;
    bool _isEnabled = true;
    bool _isFocusEnabled = true;
    bool _hasFocus = false;
    bool _showFocus = false;
    bool _isValidating = false;
    IFocusManager* _focusManager = nullptr;
    std::shared_ptr<engine::display::DisplayObject> _focusIndicatorSkin;
    std::shared_ptr<ValidationQueue> _validationQueue;

private:
    friend class ValidationQueue;

    // A set of flag names that keeps its strings' storage when cleared.
    struct FlagSet {
        bool all = false;
        std::size_t count = 0;
        std::vector<std::string> names;
        void add(std::string_view flag);
        bool contains(std::string_view flag) const noexcept;
        bool any() const noexcept { return all || count > 0; }
        void clear() noexcept { all = false; count = 0; }
    };

    void addedToStageHandler(engine::events::Event* event);
    void removedFromStageHandler(engine::events::Event* event);
    void flattenHandler(engine::events::Event* event);
    void layoutDataChangeHandler(engine::events::Event* event);

    bool mIsInitialized = false;
    bool mIsCreated = false;
    bool mStyleProviderSet = false;
    bool mIncludeInLayout = true;
    bool mIsQuickHitAreaEnabled = false;
    bool mIsQueued = false;
    int mRequeues = 0;
    std::uint64_t mQueuePass = 0;
    FlagSet mFlags;
    FlagSet mDelayedFlags;
    TokenList mStyleNameList;
    Rectangle mHitArea;
    std::shared_ptr<skins::IStyleProvider> mStyleProvider;
    std::shared_ptr<layout::ILayoutData> mLayoutData;
    std::unique_ptr<engine::events::Subscriptions> mSubscriptions;
};

}  // namespace lattice::core
