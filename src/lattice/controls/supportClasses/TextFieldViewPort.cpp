/*
 * Keeps a native text field in step with a control that lives in the GPU display tree. Setters
 * store a value and raise an invalidation flag; draw later turns the flagged values into field
 * properties, a measured content size and the container's scroll rectangle. Render then copies the
 * parent's transformation, the alpha and the visibility to the container and stamps the current
 * frame number. Stage events attach and detach the container, and with it the entry in a list
 * shared by the whole class. The frame handler walks that list after rendering and hides
 * containers whose stamp is out of date.
 */
#include "lattice/controls/supportClasses/TextFieldViewPort.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/utils/MatrixUtil.h"
#include "lattice/utils/geom/matrixToRotation.h"
#include "platform/Host.h"
#include "platform/Value.h"
#include "platform/display/Sprite.h"
#include "platform/errors/ArgumentError.h"
#include "platform/events/Event.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/text/StyleSheet.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "lattice/utils/storeIfChanged.h"

namespace lattice::controls::supportClasses {

using engine::events::Event;
using engine::events::listen;

namespace {

// Scratch objects of every render (valid during one call only).
platform::geom::Matrix HELPER_MATRIX;
platform::geom::Point HELPER_POINT;

// The view ports whose container is on a native stage, and the frame count that their renders
// stamp: a container whose stamp is behind at the end of its engine's frame did not render.
std::vector<TextFieldViewPort*>& attachedViewPorts() {
    // The pointers are plain and own nothing, so a view port has to leave the list before it is
    // destroyed; the destructor does this through detachContainer.
    static std::vector<TextFieldViewPort*> list;
    return list;
}
// Starts at 1 while a view port's own stamp starts at 0, so one that has not rendered yet can't
// pass for rendered in the first frame.
std::uint64_t sFrame = 1;

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// v limited to [min, max]: below the minimum gives the minimum, else above the maximum gives the
// maximum (so when the limits cross, the minimum wins only for values below it).
double limit(double value, double min, double max) {
    // With crossed limits of min 10 and max 8, a value of 5 gives 10 and a value of 12 gives 8. A
    // NaN value fails both comparisons and comes back as NaN.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// NaN stands for "size not set" in the visible sizes, and a plain == would report a change each
// time NaN is set again.
bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

// The view port listens to its own stage events. The added handler needs the container that
// initialize creates; without one, attachContainer returns and nothing is shown.
TextFieldViewPort::TextFieldViewPort() {
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &TextFieldViewPort::addedToStageHandler));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &TextFieldViewPort::removedFromStageHandler));
}

// The link listener captures this, while the field is shared and can be held by others through
// textField(), so it may outlive the view port. Removing the listener keeps a later link event
// from calling into a destroyed object.
TextFieldViewPort::~TextFieldViewPort() {
    detachContainer();
    if (_textField) _textField->removeEventListener(platform::events::Event::LINK, mLinkListener);
}

// ---- text

void TextFieldViewPort::setText(const std::string& value) {
    if (_text == value) return;
    _text = value;
    invalidate(INVALIDATION_FLAG_DATA);
}

void TextFieldViewPort::setIsHTML(bool value) {
    if (_isHTML == value) return;
    _isHTML = value;
    invalidate(INVALIDATION_FLAG_DATA);
}

// Only the pointer is compared: altering the format object already set and passing it again raises
// no flag, so the field keeps its old look until something else invalidates the text, styles or
// state.
void TextFieldViewPort::setTextFormat(std::shared_ptr<platform::text::TextFormat> value) {
    if (_textFormat == value) return;
    _textFormat = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldViewPort::setDisabledTextFormat(std::shared_ptr<platform::text::TextFormat> value) {
    if (_disabledTextFormat == value) return;
    _disabledTextFormat = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldViewPort::setStyleSheet(std::shared_ptr<platform::text::StyleSheet> value) {
    if (_styleSheet == value) return;
    _styleSheet = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

// ---- rendering settings

using lattice::utils::storeIfChanged;

void TextFieldViewPort::setEmbedFonts(bool value) {
    if (storeIfChanged(_embedFonts, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void TextFieldViewPort::setAntiAliasType(const std::string& value) {
    if (storeIfChanged(_antiAliasType, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void TextFieldViewPort::setBackground(bool value) {
    if (storeIfChanged(_background, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void TextFieldViewPort::setBackgroundColor(std::uint32_t value) {
    if (storeIfChanged(_backgroundColor, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void TextFieldViewPort::setBorder(bool value) {
    if (storeIfChanged(_border, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void TextFieldViewPort::setBorderColor(std::uint32_t value) {
    if (storeIfChanged(_borderColor, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void TextFieldViewPort::setCondenseWhite(bool value) {
    if (storeIfChanged(_condenseWhite, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void TextFieldViewPort::setDisplayAsPassword(bool value) {
    if (storeIfChanged(_displayAsPassword, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void TextFieldViewPort::setGridFitType(const std::string& value) {
    if (storeIfChanged(_gridFitType, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
// NaN is stored as it comes and, never equal to itself, counts as a change each time.
void TextFieldViewPort::setSharpness(double value) {
    if (storeIfChanged(_sharpness, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void TextFieldViewPort::setThickness(double value) {
    if (storeIfChanged(_thickness, value)) invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldViewPort::setPaddingTop(double value) {
    if (storeIfChanged(_paddingTop, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
// The field has no property for the right and bottom paddings. They act through the sums in draw:
// the right one narrows the field, the bottom one adds to the content height.
void TextFieldViewPort::setPaddingRight(double value) {
    if (storeIfChanged(_paddingRight, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void TextFieldViewPort::setPaddingBottom(double value) {
    if (storeIfChanged(_paddingBottom, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void TextFieldViewPort::setPaddingLeft(double value) {
    if (storeIfChanged(_paddingLeft, value)) invalidate(INVALIDATION_FLAG_STYLES);
}

// ---- view-port contract

void TextFieldViewPort::setVisibleWidth(double value) {
    // Setting NaN hands the width back to draw, which then takes the stage width within the
    // minimum and maximum.
    if (sameNumber(_visibleWidth, value)) return;
    _visibleWidth = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void TextFieldViewPort::setVisibleHeight(double value) {
    if (sameNumber(_visibleHeight, value)) return;
    _visibleHeight = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void TextFieldViewPort::setMinVisibleWidth(double value) {
    if (_minVisibleWidth == value) return;
    // A NaN never equals the stored limit, so it gets past the early return and is rejected here
    // before anything is stored. The limits therefore stay real numbers or infinity, which limit()
    // needs: a comparison with NaN is false, so a NaN limit would silently have no effect.
    if (std::isnan(value)) throw platform::errors::ArgumentError("minVisibleWidth cannot be NaN");
    _minVisibleWidth = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void TextFieldViewPort::setMaxVisibleWidth(double value) {
    if (_maxVisibleWidth == value) return;
    if (std::isnan(value)) throw platform::errors::ArgumentError("maxVisibleWidth cannot be NaN");
    _maxVisibleWidth = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void TextFieldViewPort::setMinVisibleHeight(double value) {
    if (_minVisibleHeight == value) return;
    if (std::isnan(value)) throw platform::errors::ArgumentError("minVisibleHeight cannot be NaN");
    _minVisibleHeight = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void TextFieldViewPort::setMaxVisibleHeight(double value) {
    if (_maxVisibleHeight == value) return;
    if (std::isnan(value)) throw platform::errors::ArgumentError("maxVisibleHeight cannot be NaN");
    _maxVisibleHeight = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void TextFieldViewPort::setHorizontalScrollPosition(double value) {
    if (_horizontalScrollPosition == value) return;
    _horizontalScrollPosition = value;
    // Scrolling has a flag of its own, so draw can move the scroll rectangle without assigning the
    // text again.
    invalidate(INVALIDATION_FLAG_SCROLL);
}

void TextFieldViewPort::setVerticalScrollPosition(double value) {
    if (_verticalScrollPosition == value) return;
    _verticalScrollPosition = value;
    invalidate(INVALIDATION_FLAG_SCROLL);
}

// ---- display object

void TextFieldViewPort::setVisible(bool value) {
    if (visible() == value) return;
    LatticeControl::setVisible(value);
    // The container is not part of the GPU tree and learns of the change only in render. The flag
    // makes hasVisibleArea ask for that render even though the control is now hidden.
    _hasPendingRenderChange = true;
}

void TextFieldViewPort::setAlpha(double value) {
    if (alpha() == value) return;
    LatticeControl::setAlpha(value);
    _hasPendingRenderChange = true;
}

bool TextFieldViewPort::hasVisibleArea() const {
    // Without this, a view port just hidden or faded to 0 would report no area, and its container
    // would not receive the new state through render.
    if (_hasPendingRenderChange) return true;
    return LatticeControl::hasVisibleArea();
}

void TextFieldViewPort::render(engine::core::RenderSupport& support, double parentAlpha) {
    engine::core::Engine* engine = engine::core::Engine::current();
    if (_textFieldContainer && engine && parent()) {
        const platform::geom::Rectangle& viewPort = engine->viewPort();
        HELPER_POINT.setTo(0, 0);
        // The matrix is taken from the parent to the stage, so the view port's own position is not
        // part of the placement.
        parent()->getTransformationMatrix(stage(), &HELPER_MATRIX);
        engine::utils::MatrixUtil::transformCoords(HELPER_MATRIX, 0, 0, &HELPER_POINT);
        const double nativeScale = engine->supportHighResolutions() ? engine->nativeStage()->contentsScaleFactor() : 1.0;
        // Converts stage units to the native stage's units. With a content scale of 2, k is 1 when
        // high resolutions are supported on a native scale of 2, and 2 when they are not
        // supported. In the latter case a point at x 10 with the engine's view port at x 5 lands
        // at 5 + 10 * 2 = 25.
        const double k = engine::core::Engine::contentScaleFactor() / nativeScale;
        platform::display::Sprite& container = *_textFieldContainer;
        container.setX(viewPort.x + HELPER_POINT.x * k);
        container.setY(viewPort.y + HELPER_POINT.y * k);
        // The scale is the length of the transformed axis, which a rotation leaves unchanged: a =
        // 0 and b = 2, a quarter turn at double size, still gives 2.
        container.setScaleX(std::sqrt(HELPER_MATRIX.a * HELPER_MATRIX.a + HELPER_MATRIX.b * HELPER_MATRIX.b) * k);
        container.setScaleY(std::sqrt(HELPER_MATRIX.c * HELPER_MATRIX.c + HELPER_MATRIX.d * HELPER_MATRIX.d) * k);
        container.setRotation(utils::geom::matrixToRotation(HELPER_MATRIX) * kDegreesPerRadian);
        // The native container inherits nothing from the GPU parents, so their combined alpha has
        // to be multiplied in here.
        container.alpha = alpha() * parentAlpha;
        container.visible = visible();
        // The stamp tells engine_frameRenderedHandler to leave this container visible at the end
        // of the frame.
        mRenderedFrame = sFrame;
    }
    // Cleared after the container has the new state, so a change earns one extra render and not a
    // render in every later frame.
    _hasPendingRenderChange = false;
    LatticeControl::render(support, parentAlpha);
}

void TextFieldViewPort::dispose() {
    detachContainer();
    LatticeControl::dispose();
}

// ---- life cycle

void TextFieldViewPort::initialize() {
    _textFieldContainer = std::make_shared<platform::display::Sprite>();
    // Stays hidden until render has placed it; otherwise the text could show at the native origin
    // first.
    _textFieldContainer->visible = false;
    _textField = std::make_shared<platform::text::TextField>();
    // Together with word wrap and multiline, this lets the field keep the width it is given and
    // grow in height with its text. The measuring in draw depends on that.
    _textField->setAutoSize("left");
    _textField->setSelectable(false);
    _textField->setMouseWheelEnabled(false);
    _textField->setWordWrap(true);
    _textField->setMultiline(true);
    mLinkListener = _textField->addEventListener(platform::events::Event::LINK,
                                                 [this](platform::events::Event& event) { textField_linkHandler(event); });
    _textFieldContainer->addChild(_textField);
}

// The order matters: styles and text go in first, then the width that wraps them, and only then is
// the height read and the scroll rectangle built from it.
void TextFieldViewPort::draw() {
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    bool sizeInvalid = isInvalid(INVALIDATION_FLAG_SIZE);
    const bool scrollInvalid = isInvalid(INVALIDATION_FLAG_SCROLL);
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    // A change of the enabled state alone chooses the format again.
    const bool stateInvalid = isInvalid(INVALIDATION_FLAG_STATE);
    platform::text::TextField& field = *_textField;

    if (stylesInvalid) {
        field.setAntiAliasType(_antiAliasType);
        field.setBackground(_background);
        field.setBackgroundColor(_backgroundColor);
        field.setBorder(_border);
        field.setBorderColor(_borderColor);
        field.setCondenseWhite(_condenseWhite);
        field.setDisplayAsPassword(_displayAsPassword);
        field.setEmbedFonts(_embedFonts);
        field.setGridFitType(_gridFitType);
        field.setSharpness(_sharpness);
        field.setThickness(_thickness);
        field.setX(_paddingLeft);
        field.setY(_paddingTop);
    }

    // The text is assigned again for a mere style or state change too, so that it goes in after
    // the sheet or format that applies to it.
    if (dataInvalid || stylesInvalid || stateInvalid) {
        if (_styleSheet) {
            // The sheet styles the text; the field's default format is left alone.
            field.setStyleSheet(_styleSheet);
        } else {
            // Takes off a sheet left from an earlier validation before a format is chosen.
            field.setStyleSheet(nullptr);
            // A disabled control without a disabled format falls back to the normal one. With
            // neither set, the field keeps the default format it already has.
            if (!_isEnabled && _disabledTextFormat)
                field.setDefaultTextFormat(*_disabledTextFormat);
            else if (_textFormat)
                field.setDefaultTextFormat(*_textFormat);
        }
        if (_isHTML)
            field.setHtmlText(_text);
        else
            field.setText(_text);
        _scrollStep = field.getLineMetrics(0).height * engine::core::Engine::contentScaleFactor();
    }

    double width = _visibleWidth;
    if (std::isnan(width)) {
        const engine::display::Stage* gpuStage = stage();
        // Off the stage the width starts from 0, so the minimum decides. On a stage 960 wide with
        // a maximum of 600, the result is 600.
        const double stageWidth = gpuStage ? gpuStage->stageWidth() : 0;
        width = limit(stageWidth, _minVisibleWidth, _maxVisibleWidth);
    }
    // Must come before the height is read, because the width decides where lines wrap. A width of
    // 200 with side paddings of 10 each leaves 180 for the field; a resulting field height of 50
    // with 5 above and below makes the content 60 high.
    field.setWidth(width - _paddingLeft - _paddingRight);
    const double height = field.height() + _paddingTop + _paddingBottom;
    double visibleHeight = _visibleHeight;
    if (std::isnan(visibleHeight)) visibleHeight = limit(height, _minVisibleHeight, _maxVisibleHeight);

    // The call stands first in the || on purpose: with the operands swapped, an already set flag
    // would skip it and the new size would not be stored.
    sizeInvalid = setSizeInternal(width, height, false) || sizeInvalid;

    // New text or paddings reach this block through the size result, since they can alter the
    // content height and with it an unset visible height.
    if (sizeInvalid || scrollInvalid) {
        platform::geom::Rectangle rect = _textFieldContainer->scrollRect().value_or(platform::geom::Rectangle());
        rect.x = _horizontalScrollPosition;
        rect.y = _verticalScrollPosition;
        rect.width = width;
        rect.height = visibleHeight;
        _textFieldContainer->setScrollRect(rect);
    }
}

// ---- handlers

void TextFieldViewPort::addedToStageHandler(Event*) { attachContainer(); }

void TextFieldViewPort::removedFromStageHandler(Event*) { detachContainer(); }

void TextFieldViewPort::textField_linkHandler(platform::events::Event& event) {
    dispatchEventWith(Event::TRIGGERED, false, platform::Value(event.text));
}

void TextFieldViewPort::attachContainer() {
    if (!_textFieldContainer) return;
    engine::core::Engine* engine = nullptr;
    const engine::display::Stage* gpuStage = stage();
    for (engine::core::Engine* candidate : engine::core::Engine::all())
        if (candidate->stage().get() == gpuStage) engine = candidate;
    // When no engine owns this stage, the current one is used. Without a native stage the method
    // leaves early, so no entry is made in the list.
    if (!engine) engine = engine::core::Engine::current();
    if (!engine || !engine->nativeStage()) return;
    engine->nativeStage()->stageRoot().addChild(_textFieldContainer);
    // Set before the view port joins the list, so listed view ports have both an engine and a
    // container. The frame handler relies on this and checks neither for null.
    mEngine = engine;
    // One listener per engine (a free function is one listener however often it is added).
    engine->addEventListener(engine::core::Engine::FRAME_RENDERED, listen(&TextFieldViewPort::engine_frameRenderedHandler));
    auto& attached = attachedViewPorts();
    // A second attach without a detach in between must not list the view port twice.
    if (std::find(attached.begin(), attached.end(), this) == attached.end()) attached.push_back(this);
}

void TextFieldViewPort::detachContainer() {
    auto& attached = attachedViewPorts();
    // Does nothing for a view port that is not listed, so repeated calls from stage removal,
    // dispose and the destructor leave the list intact. The engine's frame listener stays, as
    // other view ports may still depend on it.
    attached.erase(std::remove(attached.begin(), attached.end(), this), attached.end());
    if (_textFieldContainer) _textFieldContainer->removeFromParent();
}

void TextFieldViewPort::engine_frameRenderedHandler(Event* event) {
    // A target that is not an engine gives null, which matches no listed view port.
    auto* engine = dynamic_cast<engine::core::Engine*>(event->target());
    for (TextFieldViewPort* viewPort : attachedViewPorts())
        if (viewPort->mEngine == engine && viewPort->mRenderedFrame != sFrame)
            viewPort->_textFieldContainer->visible = false;
    // The count moves on only after the comparison. A view port stamped 7 in frame 7 stays
    // visible; if it is not rendered in frame 8, its 7 no longer matches and the container is
    // hidden. All engines share the count, so each one's finished frame advances it.
    ++sFrame;
}

}  // namespace lattice::controls::supportClasses
