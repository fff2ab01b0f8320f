/*
 * Gathers differing lines and missing data in two lists and derives the verdict from whether they
 * are empty, so the verdict does not depend on the order in which findings arrive.
 */
#include "com/pelvan/game/module/map/FightCheck.h"

#include <utility>

namespace com::pelvan::game::module::map {

// Findings pile up until both lists are emptied, so a new comparison has to start here.
void FightCheck::reset() {
    differences.clear();
    missing.clear();
}

void FightCheck::addDifference(std::string _line) { differences.push_back(std::move(_line)); }

void FightCheck::addMissing(std::string _what) { missing.push_back(std::move(_what)); }

std::string FightCheck::summary() const {
    if (differences.empty()) return {};
    const std::size_t n = differences.size();
    // A single entry "sign 1 != 2" gives "1 difference, the first: sign 1 != 2".
    return std::to_string(n) + (n == 1 ? " difference" : " differences") + ", the first: " + differences.front();
}

FightCheck::Verdict FightCheck::verdict() const noexcept {
    if (!differences.empty()) return Verdict::Mismatch;
    if (!missing.empty()) return Verdict::Unverified;
    return Verdict::Match;
}

FightCheck::Verdict FightCheck::worse(Verdict _a, Verdict _b) noexcept {
    if (_a == Verdict::Mismatch || _b == Verdict::Mismatch) return Verdict::Mismatch;
    if (_a == Verdict::Unverified || _b == Verdict::Unverified) return Verdict::Unverified;
    return Verdict::Match;
}

const char* FightCheck::name(Verdict _verdict) noexcept {
    switch (_verdict) {
        case Verdict::Match: return "match";
        case Verdict::Mismatch: return "mismatch";
        case Verdict::Unverified: return "unverified";
    }
    // Reached only by a value outside the enum, which then reads as unverified rather than as
    // agreement.
    return "unverified";
}

}  // namespace com::pelvan::game::module::map
