#pragma once
// The pixels drawn while a cheaper program waits to be built, by that program's name: once they
// reach the payback, the program has paid for its building. The names are references into the
// program-name tables, which keep theirs for the whole run.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace engine::display {

class ProgramPayback {
public:
    // Whether the program named so has paid for its building; if not, the pixels a draw covers
    // (`pixels()`, asked only then) count towards it.
    template <class Pixels>
    bool paid(const std::string& name, double payback, Pixels&& pixels) {
        auto it = std::find_if(mPending.begin(), mPending.end(), [&](const auto& entry) { return entry.first == &name; });
        if (it == mPending.end()) it = mPending.insert(mPending.end(), {&name, 0.0});
        if (it->second >= payback) return true;
        it->second += pixels();
        return false;
    }

private:
    std::vector<std::pair<const std::string*, double>> mPending;
};

}  // namespace engine::display
