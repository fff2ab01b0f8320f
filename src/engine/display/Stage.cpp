/*
 * Runs the root of the tree: it renders the whole stage into a bitmap, ticks the enterFrame
 * listeners and bounds hit tests by the stage's area. advanceTime() renews one event object and
 * broadcasts it, and getChildEventListeners() supplies the receivers from the registered list
 * instead of searching the tree. mWidth and mHeight define both the projection of a snapshot and
 * the hit area. The inherited setters for position, size, scale, skew, rotation and filter throw.
 */
#include "engine/display/Stage.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/HiddenDrawing.h"
#include "engine/core/RenderSupport.h"
#include "platform/errors/IllegalOperationError.h"
#include "engine/errors/MissingContextError.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/GpuContext.h"
#include "engine/events/EnterFrameEvent.h"

namespace engine::display {

namespace {
[[noreturn]] void refuse(const char* message) { throw platform::errors::IllegalOperationError(message); }
}  // namespace

Stage::Stage(int width, int height, std::uint32_t color)
    : mWidth(width),
      mHeight(height),
      mColor(color),
      mEnterFrameEvent(std::make_unique<events::EnterFrameEvent>(events::Event::ENTER_FRAME, 0.0, false)) {}

Stage::~Stage() = default;

std::shared_ptr<platform::display::BitmapData> Stage::drawToBitmapData(
    std::shared_ptr<platform::display::BitmapData> destination, bool transparent) {
    core::Engine* engine = core::Engine::current();
    platform::gpu::GpuContext* context = core::Engine::context();
    if (!engine || !context) throw errors::MissingContextError();
    core::RenderSupport support;
    // A destination passed in keeps its own size, and transparent then decides nothing but the
    // clear below.
    if (!destination)
        destination = std::make_shared<platform::display::BitmapData>(engine->backBufferWidth(),
                                                                      engine->backBufferHeight(), transparent);
    // Null selects the back buffer, the surface that is read back below.
    support.setRenderTarget(nullptr);
    support.setOrthographicProjection(0, 0, mWidth, mHeight);
    // What this drawing would put where nobody sees it is left out of it; a first quad of one
    // colour over the whole buffer becomes the clear's colour (opaque: the quad leaves no pixel clear).
    const std::optional<std::uint32_t> clearColour =
        core::HiddenDrawing::beginPass(*this, support, engine->backBufferWidth(), engine->backBufferHeight(), true);
    if (clearColour)
        core::RenderSupport::clear(*clearColour, 1.0);
    else if (transparent)
        core::RenderSupport::clear(0, 0.0);
    else
        core::RenderSupport::clear(mColor, 1.0);
    render(support, 1.0);
    // Quads still waiting in the current batch must be drawn before the read-back, or the last
    // objects would be absent from the bitmap.
    support.finishQuadBatch();
    core::HiddenDrawing::endPass(support);
    // Read before present(), since the back buffer's content can't be relied on once it has been
    // presented.
    context->drawToBitmapData(*destination);
    context->present();
    return destination;
}

void Stage::advanceTime(double passedTime) {
    // The reset also drops the stop flags a listener may have set last frame. As the event is
    // shared, a listener that called advanceTime() would alter it in mid-broadcast. Note the
    // order: bubbles comes before the data here, but after the time in the constructor.
    mEnterFrameEvent->reset(events::Event::ENTER_FRAME, false, passedTime);
    broadcastEvent(mEnterFrameEvent.get());
}

void Stage::addEnterFrameListener(DisplayObject* listener) {
    // The object must already be owned by a shared_ptr. Registered from its own constructor it
    // would leave an empty weak pointer, and its entry would be skipped in each frame.
    if (listener) mEnterFrameListeners.push_back(EnterFrameEntry{listener, listener->weak_from_this()});
}

void Stage::removeEnterFrameListener(DisplayObject* listener) {
    // The stored address is only compared, never dereferenced, so an entry can be removed even
    // when its weak pointer has expired.
    auto it = std::find_if(mEnterFrameListeners.begin(), mEnterFrameListeners.end(),
                           [listener](const EnterFrameEntry& e) { return e.object == listener; });
    if (it != mEnterFrameListeners.end()) mEnterFrameListeners.erase(it);
}

void Stage::getChildEventListeners(DisplayObject* object, std::string_view eventType,
                                   std::vector<DisplayObjectPtr>& listeners) {
    if (eventType == events::Event::ENTER_FRAME && object == this) {
        const std::size_t n = mEnterFrameListeners.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The strong pointers keep the receivers alive for as long as the caller holds the
            // list, and registrations changed meanwhile do not affect the receivers already
            // collected.
            if (auto alive = mEnterFrameListeners[i].weak.lock()) listeners.push_back(std::move(alive));
        }
    } else {
        DisplayObjectContainer::getChildEventListeners(object, eventType, listeners);
    }
}

DisplayObject* Stage::hitTest(const Point& localPoint, bool forTouch) {
    // Visibility and touchability matter to touches only; other hit tests go on to the area check.
    if (forTouch && (!visible() || !touchable())) return nullptr;
    // The edges count as inside: on a stage 800 wide, x = 800 hits and x = 800.5 does not.
    if (localPoint.x < 0 || localPoint.x > mWidth || localPoint.y < 0 || localPoint.y > mHeight) return nullptr;
    DisplayObject* target = DisplayObjectContainer::hitTest(localPoint, forTouch);
    return target ? target : this;
}

// These throw for any value, even the current one. The stage's area is changed through
// setStageWidth() and setStageHeight().
void Stage::setWidth(double) { refuse("Cannot set width of stage"); }
void Stage::setHeight(double) { refuse("Cannot set height of stage"); }
void Stage::setX(double) { refuse("Cannot set x-coordinate of stage"); }
void Stage::setY(double) { refuse("Cannot set y-coordinate of stage"); }
void Stage::setScaleX(double) { refuse("Cannot scale stage"); }
void Stage::setScaleY(double) { refuse("Cannot scale stage"); }
void Stage::setSkewX(double) { refuse("Cannot skew stage"); }
void Stage::setSkewY(double) { refuse("Cannot skew stage"); }
void Stage::setRotation(double) { refuse("Cannot rotate stage"); }
void Stage::setFilter(std::shared_ptr<filters::FragmentFilter>) {
    refuse("Cannot add filter to stage. Add it to 'root' instead!");
}

}  // namespace engine::display
