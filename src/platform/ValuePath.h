#pragma once
// The guard of every walk that descends through the arrays and objects of dynamic data (copies,
// merges, resolves, dumps, compares). Decoded data may refer to its own containers (a member that
// is its container, or an ancestor of it) and may chain containers through references far deeper
// than any decoder's nesting limit, so a walk asks before it goes into a container:
//
//   platform::ValuePath path;
//   void walk(const Value& v, ValuePath& path) {
//       ValuePath::Scope in(path, v);
//       if (!in) return;                 // a cycle, too deep, or the walk's budget spent
//       ... walk(member, path) ...
//   }
//
// A container already on the path is a cycle; a path kMaxDepth containers deep goes no deeper; a
// walk that has entered kMaxVisits containers (data shared many times over can make a small input
// a huge tree) enters no more. Each refusal is counted, so a caller can log once per walk.

#include <cstddef>
#include <vector>

namespace platform {

class Value;

class ValuePath {
public:
    static constexpr std::size_t kMaxDepth = 256;
    static constexpr std::size_t kMaxVisits = std::size_t(1) << 20;

    enum class Step { Enter, Cycle, TooDeep, TooLarge };

    explicit ValuePath(std::size_t maxDepth = kMaxDepth, std::size_t maxVisits = kMaxVisits) noexcept
        : maxDepth_(maxDepth), maxVisits_(maxVisits) {}

    // Enter for an array or object the walk may go into (leave() must follow), else why not; any
    // other value is Enter too, and needs no leave (nothing is pushed for it).
    Step enter(const Value& v);
    void leave() noexcept {
        if (!path_.empty()) path_.pop_back();
    }

    // Back to a new path's state (its storage kept, for a walk after this one).
    void reset() noexcept {
        path_.clear();
        visits_ = 0;
        cycles_ = 0;
        cut_ = 0;
    }

    std::size_t depth() const noexcept { return path_.size(); }
    // Containers met again on the path, and containers not entered for depth or budget.
    std::size_t cycles() const noexcept { return cycles_; }
    std::size_t cut() const noexcept { return cut_; }
    // Whether the walk refused anything.
    bool refused() const noexcept { return cycles_ + cut_ != 0; }

    // Enters on construction, leaves on destruction; true when the walk may go on into `v`.
    class Scope {
    public:
        Scope(ValuePath& path, const Value& v);
        ~Scope() {
            if (pushed_) path_.leave();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        explicit operator bool() const noexcept { return step_ == Step::Enter; }
        Step step() const noexcept { return step_; }

    private:
        ValuePath& path_;
        Step step_;
        bool pushed_ = false;
    };

private:
    std::vector<const void*> path_;
    std::size_t maxDepth_;
    std::size_t maxVisits_;
    std::size_t visits_ = 0;
    std::size_t cycles_ = 0;
    std::size_t cut_ = 0;
};

}  // namespace platform
