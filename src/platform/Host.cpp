/*
 * Keeps the state that every host shares: a queue of native events, a stack of overlay layers, a
 * native display list and a weakly held focus. Input enters through queueEvent and leaves through
 * dispatchEvents, which runs the listeners first and then the default actions on the display list:
 * presses, focus moves, releases and typed input. The display list reaches the screen as one
 * overlay layer, made by updateNativeLayer when the list's digest changes. readScreen therefore
 * refreshes that layer before it composes the overlay over the pixels that the derived host read
 * back.
 */
#include "platform/Host.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/display/BitmapData.h"
#include "platform/display/NativeStageRenderer.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Matrix.h"
#include "platform/System.h"
#include "platform/text/TextField.h"
#include "platform/ui/Mouse.h"

namespace platform {

Host::Host(int stageWidth, int stageHeight)
    : root_(std::make_shared<display::Sprite>()), stageWidth_(stageWidth), stageHeight_(stageHeight) {
    root_->setStageHost(this);
}

Host::~Host() {
    // The display list outlives the host where its objects are still held: it is no stage any more.
    root_->setStageHost(nullptr);
}

void Host::updateNativeLayer() {
    const std::uint64_t digest = display::NativeStageRenderer::digest(*root_);
    // An equal digest ends the call before anything is rasterised, and overlayRevision_ stays as
    // it was, so an unchanged list does not count as an overlay change.
    if (digest == nativeDigest_) return;
    nativeDigest_ = digest;
    const auto picture = display::NativeStageRenderer::render(*root_, stageWidth_, stageHeight_);
    if (!picture.bitmap) {
        if (nativeLayer_) removeOverlayLayer(nativeLayer_);
        // Back to 0, which is no layer's id, so the next picture is added as a new layer, above
        // those present by then.
        nativeLayer_ = 0;
        return;
    }
    OverlayLayer layer;
    layer.bitmap = picture.bitmap;
    layer.x = picture.left;
    layer.y = picture.top;
    // Replacing keeps the layer's place among the others; removing and adding it on each change
    // would lift it above layers added later.
    if (nativeLayer_) setOverlayLayer(nativeLayer_, std::move(layer));
    else nativeLayer_ = addOverlayLayer(std::move(layer));
}

void Host::setFocus(const std::shared_ptr<Object>& value) {
    // The lock gives null once the focused object is gone, so clearing the focus then returns
    // below without telling anyone.
    const std::shared_ptr<Object> old = focus_.lock();
    if (old == value) return;
    // Stored before focusLost runs, so code called from there already sees the new focus and can
    // change it by a nested setFocus.
    focus_ = value;
    if (auto* o = dynamic_cast<display::DisplayObject*>(old.get())) o->focusLost(*this);
    // A focusOut listener may have moved the focus elsewhere.
    if (focus_.lock() != value) return;
    if (auto* n = dynamic_cast<display::DisplayObject*>(value.get())) n->focusGained(*this);
}

void Host::focusAt(double stageX, double stageY, bool onlyTextFields) {
    auto hit = display::NativeStageRenderer::hitTest(*root_, stageX, stageY);
    auto field = std::dynamic_pointer_cast<text::TextField>(hit);
    // A text field of another type counts as no field: a mouse press on it clears the focus just
    // as a press on empty stage does.
    if (field && field->type() != "input") field.reset();
    // A touch that misses every input field leaves the focus alone unless a text field holds it; a
    // mouse press goes on and clears whatever had it.
    if (onlyTextFields && !field && !dynamic_cast<text::TextField*>(focus().get())) return;
    setFocus(field);
}

namespace {

// A press: "mouseDown" to the native object under the point, then to each of its parents.
void pressAt(display::Sprite& root, double stageX, double stageY) {
    // The object under the press hears "mouseDown", then each of its parents up to the stage root.
    std::vector<std::shared_ptr<display::DisplayObject>> chain;
    // The whole chain is gathered before the first dispatch, and its shared pointers keep the
    // objects alive. A listener that removes an object from its parent changes neither who hears
    // this press nor the order.
    for (std::shared_ptr<display::DisplayObject> object = display::NativeStageRenderer::hitTest(root, stageX, stageY);
         object;) {
        chain.push_back(object);
        display::Sprite* parent = object->parent();
        object = parent ? std::static_pointer_cast<display::DisplayObject>(parent->shared_from_this()) : nullptr;
    }
    for (const auto& object : chain) {
        // Each object gets an event of its own, so what a listener does to one event does not
        // carry over to the parent's.
        events::Event press("mouseDown", true);
        object->dispatchEvent(press);
    }
}

}  // namespace

void Host::releaseAt(double stageX, double stageY) {
    // Unlike focusAt, this takes a text field of any type, not just "input".
    auto field = std::dynamic_pointer_cast<text::TextField>(display::NativeStageRenderer::hitTest(*root_, stageX, stageY));
    if (field) field->releaseAt(stageX, stageY);
}

std::string Host::os() const { return os_.empty() ? System::osName() : os_; }

void Host::setDisplayState(const std::string& value) {
    // Setting the current state again queues nothing. On a change the new value is stored first,
    // so listeners of the queued event read it from displayState().
    if (displayState_ == value) return;
    displayState_ = value;
    queueEvent(NativeEvent::simple(NativeEvent::Type::FullScreen));
}

Host::ListenerId Host::addEventListener(Listener listener, int priority) {
    return listeners_.add({}, std::move(listener), priority);
}

void Host::removeEventListener(ListenerId id) { listeners_.remove(id); }

std::shared_ptr<display::BitmapData> Host::readScreen() {
    updateNativeLayer();
    auto bitmap = readBackBuffer();
    if (bitmap) {
        // Layers are placed in stage pixels, the bitmap starts at the back buffer's position. With
        // the back buffer at (100, 50), a layer at (120, 80) lands on bitmap pixel (20, 30).
        const Origin at = backBufferPosition();
        composeOverlay(*bitmap, at.x, at.y);
    }
    return bitmap;
}

Host::OverlayId Host::addOverlayLayer(OverlayLayer layer) {
    // Ids count up and are not reused after a removal, so an old id cannot reach a newer layer.
    const OverlayId id = nextOverlayId_++;
    overlay_.push_back({id, std::move(layer)});
    ++overlayRevision_;
    return id;
}

void Host::setOverlayLayer(OverlayId id, OverlayLayer layer) {
    for (OverlayEntry& e : overlay_) {
        if (e.id == id) {
            e.layer = std::move(layer);
            ++overlayRevision_;
            return;
        }
    }
}

void Host::removeOverlayLayer(OverlayId id) {
    const auto it = std::find_if(overlay_.begin(), overlay_.end(), [id](const OverlayEntry& e) { return e.id == id; });
    if (it == overlay_.end()) return;
    overlay_.erase(it);
    ++overlayRevision_;
}

// The pointer leads into the overlay_ vector: adding or removing a layer can invalidate it, so
// don't keep it across such calls.
const Host::OverlayLayer* Host::overlayLayer(OverlayId id) const {
    for (const OverlayEntry& e : overlay_)
        if (e.id == id) return &e.layer;
    return nullptr;
}

bool Host::overlayShown() const {
    return std::any_of(overlay_.begin(), overlay_.end(), [](const OverlayEntry& e) {
        return e.layer.visible && e.layer.bitmap && !e.layer.bitmap->disposed();
    });
}

Host::PixelBox Host::overlayBounds() const {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (const OverlayEntry& e : overlay_) {
        const OverlayLayer& l = e.layer;
        if (!l.visible || !l.bitmap || l.bitmap->disposed()) continue;
        // A negative scale puts the far edge before the near one: x = 100, width 50 and scaleX =
        // -2 give ax = 100 and bx = 0, which min and max below turn into 0 to 100.
        const double ax = l.x, bx = l.x + l.bitmap->width() * l.scaleX;
        const double ay = l.y, by = l.y + l.bitmap->height() * l.scaleY;
        if (!std::isfinite(ax) || !std::isfinite(bx) || !std::isfinite(ay) || !std::isfinite(by)) continue;
        const double l0 = std::min(ax, bx), r0 = std::max(ax, bx), t0 = std::min(ay, by), b0 = std::max(ay, by);
        if (!any) {
            left = l0, right = r0, top = t0, bottom = b0;
            any = true;
        } else {
            left = std::min(left, l0), right = std::max(right, r0), top = std::min(top, t0), bottom = std::max(bottom, b0);
        }
    }
    if (!any) return {};
    static constexpr double kLimit = 1 << 30;
    // Clamped before the cast, because converting a double outside int's range is undefined
    // behaviour.
    auto clampInt = [](double v) { return int(std::clamp(v, -kLimit, kLimit)); };
    return {clampInt(std::floor(left)), clampInt(std::floor(top)), clampInt(std::ceil(right)), clampInt(std::ceil(bottom))};
}

void Host::composeOverlay(display::BitmapData& target, double originX, double originY) const {
    for (const OverlayEntry& e : overlay_) {
        const OverlayLayer& l = e.layer;
        if (!l.visible || !l.bitmap || l.bitmap->disposed()) continue;
        if (!std::isfinite(l.x) || !std::isfinite(l.y) || !std::isfinite(l.scaleX) || !std::isfinite(l.scaleY)) continue;
        // Scales first, then moves: with scaleX = 2, x = 10 and originX = 4, bitmap column 3 lands
        // at 3 * 2 + 10 - 4 = 12.
        const geom::Matrix m(l.scaleX, 0, 0, l.scaleY, l.x - originX, l.y - originY);
        target.draw(*l.bitmap, &m, l.scaleX != 1 || l.scaleY != 1);
    }
}

void Host::queueEvent(const NativeEvent& event) {
    // The press that would move the native focus is announced first, as an event of its own, so a
    // listener may keep the focus where it is.
    if (event.type == NativeEvent::Type::MouseDown || (event.type == NativeEvent::Type::KeyDown && event.keyCode == 9)) {
        NativeEvent change = event;
        change.type = event.type == NativeEvent::Type::MouseDown ? NativeEvent::Type::MouseFocusChange
                                                                  : NativeEvent::Type::KeyFocusChange;
        // The copy starts unprevented even if the given event was already prevented, so only
        // listeners of the focus change itself decide whether the focus moves.
        change.defaultPrevented = false;
        queue_.push_back(change);
    }
    queue_.push_back(event);
}

void Host::dispatchEvents() {
    if (dispatching_) return;  // a listener cannot re-enter the slot; its queued events follow below
    dispatching_ = true;
    // Clears the flag on every way out, exceptions included; if it stayed set, each later call
    // would return at once and deliver nothing.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{dispatching_};
    pumpPlatformEvents();
    // Events queued by a listener join the end of the queue and are delivered in this call; an
    // exception from a listener leaves the events not yet delivered for the next slot.
    while (!queue_.empty()) {
        // Copied and taken off the queue before any listener runs: a listener may queue more
        // events, which can reallocate the vector, and an event whose listener throws is not
        // delivered twice.
        NativeEvent event = queue_.front();
        queue_.erase(queue_.begin());
        if (event.type == NativeEvent::Type::Resize) {
            stageWidth_ = event.stageWidth;
            stageHeight_ = event.stageHeight;
        }
        // Listeners get this local copy by reference, so a defaultPrevented they set is what the
        // checks below read.
        listeners_.dispatch({}, event);
        using Type = NativeEvent::Type;
        // With a pointer, the primary touch is left out here, else one press would send
        // "mouseDown" twice. This step ignores defaultPrevented, which holds back only the actions
        // below.
        if (event.type == Type::MouseDown || (event.type == Type::TouchBegin && !(supportsCursor() && event.isPrimaryTouchPoint)))
            pressAt(*root_, event.stageX, event.stageY);
        if (!event.defaultPrevented) {
            if (event.type == Type::KeyFocusChange) setFocus(nullptr);
            else if (event.type == Type::MouseFocusChange) focusAt(event.stageX, event.stageY, false);
            else if (event.type == Type::TouchBegin) focusAt(event.stageX, event.stageY, true);
            else if (event.type == Type::MouseUp ||
                     // With a pointer, the primary touch point already arrives as the mouse.
                     (event.type == Type::TouchEnd && !(supportsCursor() && event.isPrimaryTouchPoint)))
                releaseAt(event.stageX, event.stageY);
            else if (event.type == Type::KeyDown || event.type == Type::KeyUp || event.type == Type::TextInput ||
                     event.type == Type::TextComposition) {
                // Read after the listeners, so a focus they moved decides who gets the input, and
                // held here so that the object outlives its own nativeInput call. An unprevented
                // Tab has already cleared the focus through its KeyFocusChange, so its KeyDown
                // reaches no object unless a listener has set a new focus since.
                const std::shared_ptr<Object> target = focus();
                if (auto* o = dynamic_cast<display::DisplayObject*>(target.get())) o->nativeInput(event);
            }
        }
    }
}

const std::string& Host::cursor() const { return ui::Mouse::cursor(); }

void Host::setCursor(const std::string& name) {
    if (ui::Mouse::cursor() != name) ui::Mouse::setCursor(name);
}

}  // namespace platform
