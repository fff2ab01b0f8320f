/*
 * Registers one queue per engine and drains it in passes started by the juggler's advanceTime and
 * the engine's FRAME_DRAWING event. addControl appends raw pointers, runPass walks them by index
 * and validates, and mIsQueued on the control mirrors its presence in either list. Slots are set
 * to null while the pass walks them, so positions hold when validations add or remove controls.
 * mPass and the counters on each control decide when a requeue goes to mNextFrame, which the next
 * advanceTime puts back in front.
 */
#include "lattice/core/ValidationQueue.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "lattice/core/LatticeControl.h"
#include "platform/QualifiedClassName.h"
#include "platform/utils/Trace.h"

namespace lattice::core {

namespace {

// The engine pointer serves only as a key to compare, and the weak queue keeps this list from
// prolonging a queue's life.
struct Registration {
    engine::core::Engine* engine;
    std::weak_ptr<ValidationQueue> queue;
};

std::vector<Registration>& registrations() {
    static std::vector<Registration> list;
    return list;
}

}  // namespace

ValidationQueue::ValidationQueue() {
    mQueue.reserve(64);
    mNextFrame.reserve(16);
}

// A flag left set would make addControl refuse the control on any later queue.
ValidationQueue::~ValidationQueue() {
    for (auto* list : {&mQueue, &mNextFrame}) {
        for (LatticeControl* control : *list) {
            if (control) control->mIsQueued = false;
        }
    }
}

std::shared_ptr<ValidationQueue> ValidationQueue::forEngine(engine::core::Engine* engine) {
    if (!engine) return nullptr;
    auto& list = registrations();
    // Entries whose queue went away (with its engine's juggler) are dropped.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Registration& r) { return r.queue.expired(); }),
               list.end());
    for (const Registration& r : list) {
        if (r.engine == engine) return r.queue.lock();
    }
    auto queue = std::make_shared<ValidationQueue>();
    if (auto* juggler = engine->instanceJuggler()) juggler->add(queue);
    engine->addEventListener(engine::core::Engine::FRAME_DRAWING,
                             engine::events::listen([weak = std::weak_ptr<ValidationQueue>(queue)] {
                                 if (auto q = weak.lock()) q->validateBeforeDrawing();
                             }));
    list.push_back({engine, queue});
    return queue;
}

void ValidationQueue::addControl(LatticeControl* control) {
    if (!control || control->mIsQueued) return;
    control->mIsQueued = true;
    // mRequeues counts validations in the pass named by mQueuePass, so a count from an earlier
    // pass is ignored. With the limit at 10, a control queued again during its 10th validation
    // still goes to mQueue (10 > 10 is false); during its 11th it goes to mNextFrame.
    if (mIsValidating && control->mQueuePass == mPass && control->mRequeues > MAX_REQUEUES_PER_PASS) {
        // Validated over and over in this pass (its own draw, or controls that invalidate each
        // other, queue it again): it waits for the next frame, which cuts any cycle.
        if (!wasReported(control)) mCutUnreported = true;
        mNextFrame.push_back(control);
        return;
    }
    mQueue.push_back(control);
}

std::string ValidationQueue::describe(const LatticeControl& control) {
    std::string text = platform::cppClassName(typeid(control));
    if (!control.name().empty()) text += " \"" + control.name() + "\"";
    return text;
}

void ValidationQueue::removeControl(LatticeControl* control) {
    if (!control || !control->mIsQueued) return;
    control->mIsQueued = false;
    for (auto* list : {&mQueue, &mNextFrame}) {
        auto it = std::find(list->begin(), list->end(), control);
        if (it == list->end()) continue;
        // Erasing here would shift the later controls under runPass's index, and one would be
        // passed over.
        if (mIsValidating && list == &mQueue) {
            *it = nullptr;  // the running pass skips it
        } else {
            list->erase(it);
        }
    }
}

std::size_t ValidationQueue::size() const noexcept {
    std::size_t n = 0;
    for (LatticeControl* c : mQueue) n += c != nullptr;
    return n + mNextFrame.size();
}

void ValidationQueue::advanceTime(double) {
    if (mIsValidating) return;
    mQueue.insert(mQueue.begin(), mNextFrame.begin(), mNextFrame.end());
    mNextFrame.clear();
    runPass();
}

void ValidationQueue::validateBeforeDrawing() {
    if (mIsValidating || mQueue.empty()) return;
    runPass();
}

void ValidationQueue::runPass() {
    mIsValidating = true;
    // A new pass number outdates the count on every control without visiting them.
    ++mPass;
    // Controls appended by a validation are reached by the same loop.
    for (std::size_t i = 0; i < mQueue.size(); ++i) {
        LatticeControl* control = mQueue[i];
        if (!control) continue;
        // Slot and flag are cleared before validate, so a control that invalidates itself while
        // drawing can be appended again.
        mQueue[i] = nullptr;
        control->mIsQueued = false;
        auto keep = control->weak_from_this().lock();  // a draw may drop the last reference
        if (control->mQueuePass != mPass) {
            control->mQueuePass = mPass;
            control->mRequeues = 0;
        }
        // The count is raised before validate and so includes the running validation. The name is
        // taken now because the control may be gone when reportCut runs.
        if (++control->mRequeues == MAX_REQUEUES_PER_PASS)
            mBusy.push_back({control, std::weak_ptr<const void>(keep), describe(*control)});
        try {
            control->validate();
        } catch (...) {
            // The controls not reached yet stay queued for the next frame.
            mQueue.erase(mQueue.begin(), mQueue.begin() + static_cast<std::ptrdiff_t>(i + 1));
            mQueue.erase(std::remove(mQueue.begin(), mQueue.end(), nullptr), mQueue.end());
            // Lowered before the rethrow, since advanceTime and validateBeforeDrawing do nothing
            // while it is set.
            mIsValidating = false;
            reportCut();
            throw;
        }
    }
    mQueue.clear();
    mIsValidating = false;
    reportCut();
}

bool ValidationQueue::wasReported(const LatticeControl* control) {
    // Dead entries go first, because a new control may get the address of a destroyed one and
    // would pass for already reported.
    mReported.erase(std::remove_if(mReported.begin(), mReported.end(),
                                   [](const Reported& r) { return r.alive.expired(); }),
                    mReported.end());
    return std::any_of(mReported.begin(), mReported.end(),
                       [control](const Reported& r) { return r.control == control; });
}

void ValidationQueue::reportCut() {
    if (mCutUnreported) {
        std::string line = "[ValidationQueue] validated more than " + std::to_string(MAX_REQUEUES_PER_PASS) +
                           " times in one frame, invalidating themselves or each other; they validate "
                           "again in the next frame: ";
        bool first = true;
        for (const Busy& busy : mBusy) {
            if (!first) line += ", ";
            first = false;
            line += busy.name;
            if (!busy.alive.expired() && !wasReported(busy.control)) mReported.push_back({busy.control, busy.alive});
        }
        platform::utils::trace(line);
    }
    mBusy.clear();
    mCutUnreported = false;
}

}  // namespace lattice::core
