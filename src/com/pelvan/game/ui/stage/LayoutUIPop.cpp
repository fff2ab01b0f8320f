/*
 * Keeps the open pop-ups in two parallel vectors, `mArr` and `mHandles`, whose last entry is the
 * one on top. `addPop` puts a pop-up on the stack and on the layer, and its arrival on the stage
 * then sizes it and starts the grow-in. Closing takes the entry off the stack first, plays the
 * shrink, and only in the tween's completion removes the child and moves the backdrop. So a pop-up
 * may still be a child of the layer when it is no longer on the stack. Completions hold a weak
 * reference to `mAlive`, which `clearListener` replaces, so a late one does nothing.
 */
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"

#include <cmath>
#include <utility>

#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "engine/animation/Juggler.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/utils/PropertyAccess.h"
#include "lattice/core/IValidating.h"

namespace com::pelvan::game::ui::stage {

using engine::animation::Transitions;
using engine::animation::Tween;
using engine::display::DisplayObject;
using engine::display::DisplayObjectContainer;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;

namespace {

// Growing runs from scale 0.8 to 1 and shrinking from the current scale to 0.6. Both share the
// faded alpha of 0.1, as the start of the one and the end of the other.
constexpr double kGrowTime = 0.2;
constexpr double kGrowScale = 0.8;
constexpr double kShrinkTime = 0.1;
constexpr double kShrinkScale = 0.6;
constexpr double kFadedAlpha = 0.1;

// The pop-up's size property, NaN when it has none or it is not a size (not a number above 0).
double sizeProperty(const std::shared_ptr<DisplayObject>& pop, const char* name) {
    const platform::Value target(pop);
    if (!engine::utils::hasProperty(target, name)) return std::nan("");
    const double size = engine::utils::getNumberProperty(target, name);
    // NaN fails the comparison too, so a property holding NaN, 0 or a negative number gives the
    // same answer as a missing one.
    return size > 0 ? size : std::nan("");
}

// The pop-ups' tweens run on the game's juggler; without an engine they end at once.
void play(const std::shared_ptr<Tween>& tween) {
    if (engine::animation::Juggler* juggler = global::gameJuggler()) {
        juggler->add(tween);
    } else {
        // Advancing by the whole length finishes the tween inside this call, so a completion set
        // on it runs before `play` returns. Callers must therefore have their own state in order
        // before they call it.
        tween->advanceTime(tween->totalTime());
    }
}

}  // namespace

LayoutUIPop::LayoutUIPop() = default;
LayoutUIPop::~LayoutUIPop() { *mAlive = false; }

void LayoutUIPop::resetForTests() {
    s_touch = true;
    _effect = true;
    sNextHandle = FIRST_HANDLE;
}

void LayoutUIPop::init() {
    mArr.clear();
    mHandles.clear();
    mHasStack = true;
    // The backdrop takes the stage size known at this moment, cut to whole units. It is only made
    // here; `addPop` puts it on the layer.
    mBg_quad = utils::Tools::newQuad(static_cast<int>(GlobalData::s_mStageWidth),
                                     static_cast<int>(GlobalData::s_mStageHeight), 0, 0, 0x000000);
    mBg_quad->setAlpha(0.75);
}

void LayoutUIPop::onTOUCH(engine::events::TouchEvent* _event) {
    if (!mBg_quad || !_event || !s_touch) return;
    // Id 0 is below every handle, so it picks the top pop-up by the number rule; with an empty
    // stack it closes nothing.
    if (_event->getTouch(mBg_quad.get(), engine::events::TouchPhase::BEGAN)) closePop(0);
}

void LayoutUIPop::clearListener() {
    removeEventListener(engine::events::TouchEvent::TOUCH, listen(this, &LayoutUIPop::onTOUCH));
    for (const DisplayObjectPtr& pop : mArr) {
        pop->removeEventListener(Event::ADDED_TO_STAGE, listen(this, &LayoutUIPop::onADDED_TO_STAGE_child));
    }
    // Closings still running end with the layer: their completions do nothing.
    *mAlive = false;
    // Dropping the old flag's only owner makes every `alive` held by a running shrink expire,
    // while closings started after a new `init` watch the new flag. It has to happen before the
    // children go.
    mAlive = std::make_shared<bool>(true);
    removeChildren(0, -1, true);
    mArr.clear();
    mHandles.clear();
    mHasStack = false;
    mBg_quad.reset();
}

int LayoutUIPop::addPop(const DisplayObjectPtr& _content) {
    if (!mHasStack || !_content) return 0;
    s_touch = true;
    // The listener must be in place before `addChild`, because on a layer that is already on the
    // stage the arrival happens inside that call.
    _content->addEventListener(Event::ADDED_TO_STAGE, listen(this, &LayoutUIPop::onADDED_TO_STAGE_child));
    if (_effect) {
        // With the effect on, the pop-up stays hidden and untouchable until its arrival handler
        // has placed it, so it is not seen at its unplaced position.
        _content->setVisible(false);
        _content->setTouchable(false);
    }
    // The backdrop goes on first and the content after it, which leaves the backdrop directly
    // under the new top pop-up and above the older ones.
    addChild(mBg_quad);
    addChild(_content);
    mArr.push_back(_content);
    const int handle = sNextHandle++;
    mHandles.push_back(handle);
    return handle;
}

int LayoutUIPop::handleOf(const DisplayObject* _content) const {
    for (std::size_t i = 0; i < mArr.size(); ++i) {
        if (mArr[i].get() == _content) return mHandles[i];
    }
    return 0;
}

void LayoutUIPop::closePop(int _id, std::function<void()> func) {
    if (!mHasStack) return;
    s_touch = true;
    if (_id < 0) {
        if (mBg_quad) removeChild(mBg_quad);
        // Close-all closes the pop-ups open now, and only those: they leave the stack at once, so
        // a pop-up opened while the oldest shrinks is on a stack of its own and stays.
        std::vector<DisplayObjectPtr> closing;
        // After the swap the stack is empty, but the pop-ups are still children. `closing` is
        // copied into the completion and keeps them alive until then.
        closing.swap(mArr);
        mHandles.clear();
        for (const DisplayObjectPtr& pop : closing)
            pop->removeEventListener(Event::ADDED_TO_STAGE, listen(this, &LayoutUIPop::onADDED_TO_STAGE_child));
        std::weak_ptr<bool> alive = mAlive;
        auto closeAll = [this, alive, closing, func] {
            if (alive.expired()) return;
            for (const DisplayObjectPtr& pop : closing)
                if (pop->parent() == this) removeChild(pop, true);
            placeBackdrop();
            if (func) func();
        };
        // The backdrop is already off, so no children means that no pop-up is open or still
        // shrinking.
        if (numChildren() == 0) {
            if (func) func();
            if (_effect) return;
        } else if (_effect && !closing.empty()) {
            shrink(closing.front(), closeAll);
        } else {
            closeAll();
        }
    } else {
        std::size_t index = mArr.size();
        for (std::size_t i = 0; i < mHandles.size(); ++i) {
            if (mHandles[i] == _id) index = i;
        }
        // The number rule applies only when no handle matched. With handles 1000, 1001 and 1002
        // open, id 1001 closes the middle one, id 2 the top one and id 3 none. An outdated handle
        // matches nothing here unless more than 1000 pop-ups are open.
        if (index == mArr.size() && static_cast<std::size_t>(_id) < mArr.size()) index = mArr.size() - 1;
        if (index < mArr.size()) closeAt(index, std::move(func));
    }
    // With a juggler running the shrink, this goes out as the shrink starts, so listeners hear it
    // before `func` runs.
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(CLOSE_POPBLACK_SELF);
}

bool LayoutUIPop::removePop(const DisplayObject* _content) {
    if (!mHasStack || !_content) return false;
    bool found = false;
    for (std::size_t i = 0; i < mArr.size(); ++i) {
        if (mArr[i].get() != _content) continue;
        mArr[i]->removeEventListener(Event::ADDED_TO_STAGE, listen(this, &LayoutUIPop::onADDED_TO_STAGE_child));
        mArr.erase(mArr.begin() + static_cast<std::ptrdiff_t>(i));
        mHandles.erase(mHandles.begin() + static_cast<std::ptrdiff_t>(i));
        found = true;
        break;
    }
    // A pop-up that is still shrinking is no longer in `mArr` but is still a child, so the layer
    // is searched as well. Its shrink's completion later finds another parent and skips the
    // removal, but still calls `func`.
    if (const int index = getChildIndex(_content); index >= 0) {
        removeChildAt(index);
        found = true;
    }
    if (!found) return false;
    placeBackdrop();
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(CLOSE_POPBLACK_SELF);
    return true;
}

void LayoutUIPop::closeAt(std::size_t index, std::function<void()> func) {
    // The local pointer keeps the pop-up alive once its stack entry is gone. As the entry goes
    // before the shrink, a second close with the same handle finds nothing and cannot start a
    // second shrink.
    DisplayObjectPtr pop = mArr[index];
    mArr.erase(mArr.begin() + static_cast<std::ptrdiff_t>(index));
    mHandles.erase(mHandles.begin() + static_cast<std::ptrdiff_t>(index));
    pop->removeEventListener(Event::ADDED_TO_STAGE, listen(this, &LayoutUIPop::onADDED_TO_STAGE_child));
    if (_effect) {
        std::weak_ptr<bool> alive = mAlive;
        std::weak_ptr<DisplayObject> weakPop = pop;
        shrink(pop, [this, alive, weakPop, func] {
            if (alive.expired()) return;
            if (auto closed = weakPop.lock(); closed && closed->parent() == this) removeChild(closed);
            placeBackdrop();
            if (func) func();
        });
    } else {
        if (pop->parent() == this) removeChild(pop, true);
        placeBackdrop();
        if (func) func();
    }
}

void LayoutUIPop::placeBackdrop() {
    if (!mBg_quad) return;
    if (mArr.empty()) {
        if (mBg_quad->parent() == this) removeChild(mBg_quad);
        return;
    }
    const int top = getChildIndex(mArr.back().get());
    if (top < 0) return;
    const int backdrop = getChildIndex(mBg_quad.get());
    if (backdrop < 0) {
        addChildAt(mBg_quad, top);
    } else {
        // Taking the backdrop out from below the top pop-up moves that pop-up down by one, hence
        // `top - 1`. With the backdrop at 0 and pop-ups at 1 and 2, it moves to 1 and the top one
        // stays at 2. From above, it takes the index `top` and pushes the pop-up up.
        setChildIndex(mBg_quad, backdrop < top ? top - 1 : top);
    }
}

void LayoutUIPop::shrink(const DisplayObjectPtr& pop, std::function<void()> done) {
    auto tween = std::make_shared<Tween>(platform::Value(pop), kShrinkTime, Transitions::EASE_IN);
    tween->animate("scaleX", kShrinkScale);
    tween->animate("scaleY", kShrinkScale);
    tween->animate("alpha", kFadedAlpha);
    tween->setOnComplete([done] { done(); });
    play(tween);
}

void LayoutUIPop::onADDED_TO_STAGE_child(Event* _event) {
    auto* target = _event ? dynamic_cast<DisplayObject*>(_event->currentTarget()) : nullptr;
    if (!target) return;
    // Placing and growing happen once; without this, coming back to the stage would play the
    // grow-in again.
    target->removeEventListener(Event::ADDED_TO_STAGE, listen(this, &LayoutUIPop::onADDED_TO_STAGE_child));
    const DisplayObjectPtr pop = target->shared_from_this();
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(target)) {
        if (container->numChildren() > 0) {
            // The first child's height stands for the panel's. On a stage 960 high, a child 501
            // high gives 229.5, cut to 229 so that the pop-up sits on a whole unit.
            target->setY(std::trunc((GlobalData::s_mStageHeight - container->getChildAt(0)->height()) * 0.5));
        }
        target->dispatchEventWith(POP_LAYOUT_Y_IS_OK);
    }
    if (!_effect) return;
    double width = sizeProperty(pop, "_width");
    double height = sizeProperty(pop, "_height");
    if (std::isnan(width) || std::isnan(height)) {
        // A pop-up without a frame (no size, NaN or 0) has no size of its own: its drawn bounds
        // stand for it. A UI component measures itself only when validated (normally in the next
        // frame), and its bounds are its measured size: it is validated now.
        if (auto* component = dynamic_cast<lattice::core::IValidating*>(target)) component->validate();
        const auto bounds = target->getBounds(target);
        if (std::isnan(width)) width = bounds.width;
        if (std::isnan(height)) height = bounds.height;
    }
    // The pivot moves to the middle so that scaling works from the centre, and the position moves
    // by the same half size to make up for it. With width 640, pivot and x are both 320: the left
    // edge is at 0 at full scale and at 64 at scale 0.8. The y is read only now, so a change made
    // by a listener of the placing event counts.
    target->setPivotX(width * 0.5);
    target->setPivotY(height * 0.5);
    target->setX(width * 0.5);
    target->setY(target->y() + height * 0.5);
    target->setScaleX(kGrowScale);
    target->setScaleY(kGrowScale);
    target->setAlpha(kFadedAlpha);
    target->setVisible(true);
    target->setTouchable(true);
    auto tween = std::make_shared<Tween>(platform::Value(pop), kGrowTime, Transitions::EASE_IN);
    tween->animate("scaleX", 1);
    tween->animate("scaleY", 1);
    tween->animate("alpha", 1);
    play(tween);
}

}  // namespace com::pelvan::game::ui::stage
