/*
 * Finds a chapter's stages by lookup instead of scanning the whole combat table each time. The
 * first request for a table walks it once and files every id under its chapter; later requests
 * reuse that grouping from a short list ordered by last use. The list is a static without a lock,
 * so calls must not overlap. Stage lists are handed out by reference into it, and a later call can
 * drop the grouping they belong to.
 */
#include "com/pelvan/game/global/PveStageIndex.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace com::pelvan::game::global {

namespace {

struct Grouping {
    platform::ObjectRef table;
    // The entry count at the time of grouping, compared on later requests to notice a table that
    // grew or shrank in place.
    std::size_t size = 0;
    std::unordered_map<std::string, std::vector<std::string>> chapters;
};

// The normal, tutorial and event tables are in use at most; a few more are kept for good measure.
constexpr std::size_t kKept = 4;

struct State {
    std::vector<Grouping> groupings;   // the most recently used last
    std::size_t builds = 0;
};

State& state() {
    static State s;
    return s;
}

const std::vector<std::string>& none() {
    // Static, so that stagesOf() can return a reference even when there is nothing to find.
    static const std::vector<std::string> empty;
    return empty;
}

}  // namespace

std::string PveStageIndex::chapterOf(std::string_view stageId) {
    const auto cut = stageId.rfind('_');
    if (cut == std::string_view::npos) return {};
    return std::string(stageId.substr(0, cut));
}

const std::vector<std::string>& PveStageIndex::stagesOf(const platform::Value& combatTable,
                                                        const std::string& chapterId) {
    const platform::ObjectRef& table = combatTable.object();
    if (!table || chapterId.empty()) return none();
    auto& s = state();
    Grouping* found = nullptr;
    for (auto it = s.groupings.begin(); it != s.groupings.end(); ++it) {
        if (it->table != table) continue;
        if (it->size != table->size()) {
            s.groupings.erase(it);
        } else if (std::next(it) != s.groupings.end()) {
            // Moves this grouping to the end and the later ones down by one: [A, B, C] becomes [B,
            // C, A] when A is asked for.
            std::rotate(it, std::next(it), s.groupings.end());
            found = &s.groupings.back();
        } else {
            found = &*it;
        }
        // A table has at most one grouping, so the search can end here. After erase() it has to,
        // because `it` is no longer valid.
        break;
    }
    if (!found) {
        Grouping g;
        g.table = table;
        g.size = table->size();
        for (const auto& [name, record] : table->members()) {
            (void)record;
            const std::string id = name.str();
            g.chapters[chapterOf(id)].push_back(id);
        }
        ++s.builds;
        // The front is the grouping unused for longest; dropping it before the push keeps the list
        // within kKept.
        if (s.groupings.size() >= kKept) s.groupings.erase(s.groupings.begin());
        s.groupings.push_back(std::move(g));
        found = &s.groupings.back();
    }
    const auto chapter = found->chapters.find(chapterId);
    return chapter == found->chapters.end() ? none() : chapter->second;
}

std::size_t PveStageIndex::buildCount() { return state().builds; }

void PveStageIndex::resetForTests() { state() = State{}; }

}  // namespace com::pelvan::game::global
