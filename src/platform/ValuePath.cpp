/*
 * Decides whether a walk may enter a container, testing for a cycle first, then depth, then the
 * visit budget.
 */
#include "platform/ValuePath.h"

#include <algorithm>

#include "platform/Value.h"
#include "platform/ValueGraph.h"

namespace platform {

ValuePath::Step ValuePath::enter(const Value& v) {
    if (!v.isArray() && !v.isObject()) return Step::Enter;
    const void* box = ValueGraph::boxOf(v);
    // The search stays short, since the path never grows past maxDepth_.
    if (std::find(path_.begin(), path_.end(), box) != path_.end()) {
        ++cycles_;
        return Step::Cycle;
    }
    if (path_.size() >= maxDepth_) {
        ++cut_;
        return Step::TooDeep;
    }
    if (visits_ >= maxVisits_) {
        ++cut_;
        return Step::TooLarge;
    }
    ++visits_;
    path_.push_back(box);
    return Step::Enter;
}

ValuePath::Scope::Scope(ValuePath& path, const Value& v) : path_(path), step_(path.enter(v)) {
    // Scalars may be entered but push nothing, so the destructor must not pop for them.
    pushed_ = step_ == Step::Enter && (v.isArray() || v.isObject());
}

}  // namespace platform
