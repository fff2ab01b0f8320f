#pragma once
// The outcome of comparing what this client built or replayed with what the server reported: the
// starting teams against the reply's snapshots, or the final state against the server's end state.
//
// Three outcomes: the data agree (match); a value, a hero line or a counterpart differs (mismatch,
// with every differing line); or the reply lacks what the comparison needs (unverified, with what
// was missing). A difference outweighs missing data.

#include <string>
#include <vector>

namespace com::pelvan::game::module::map {

class FightCheck {
public:
    enum class Verdict { Match, Mismatch, Unverified };

    // Nothing compared yet: a match with no lines.
    void reset();
    // A differing line (or a key's difference as traced).
    void addDifference(std::string _line);
    // Data the comparison needed and did not get.
    void addMissing(std::string _what);

    Verdict verdict() const noexcept;
    // No difference was found (missing data is no difference).
    bool agrees() const noexcept { return differences.empty(); }
    const std::vector<std::string>& differenceLines() const noexcept { return differences; }
    const std::vector<std::string>& missingData() const noexcept { return missing; }
    // The count of differences and the first of them, for a log line: "2 differences, the first:
    // <line>" (empty when nothing differs).
    std::string summary() const;

    // The worse of two verdicts: mismatch before unverified before match.
    static Verdict worse(Verdict _a, Verdict _b) noexcept;
    // "match", "mismatch" or "unverified".
    static const char* name(Verdict _verdict) noexcept;

private:
    std::vector<std::string> differences;
    std::vector<std::string> missing;
};

}  // namespace com::pelvan::game::module::map
