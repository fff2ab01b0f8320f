#pragma once
// What the mutated walkthrough (MutatedPlayTest.cpp) makes of a road and of what its plays leave:
// the play script of a case, the gateway log's account of the mutation, and the comparison of the
// player records the client traced (ZAV_RECORD_TRACE, one JSON line per command sent and per reply
// handled: {"when": "sent" | "answered", "method", "record"}).

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace zavtest::mutated {

struct MutatedCase {
    std::string road;      // tests/walkthrough/<road>.play
    std::string command;   // the command whose replies are mutated
    int seed = 0;
    std::string name() const { return road + " " + command + " seed " + std::to_string(seed); }
};

inline void PrintTo(const MutatedCase& c, std::ostream* os) { *os << c.name(); }

// "road:command:seed,..." as cases (malformed items are left out).
std::vector<MutatedCase> parseCases(const std::string& list);

// The same, with the roads at hand (name -> play text): a road "*" is every road, a command "*"
// every command its road expects, a seed "N-M" each seed from N to M (at most 100 of them).
std::vector<MutatedCase> parseCases(const std::string& list, const std::map<std::string, std::string>& roads);

// The commands a road expects to be sent, each once, in the order the road first expects them;
// a command sent before the road's first input is left out (no tap sends it).
std::vector<std::string> commandsOf(const std::string& road);

// The part of the game a command serves ("sign-in", "coin events", "mail and friends", ...), so
// that the cases run on every change meet each part at least once; empty for a command of no
// known part.
std::string familyOf(const std::string& command);

// The road's play up to the last input before its first `expect sent COMMAND` (its shots left
// out), the frames the road runs between that input and the expectation, then a wait for the
// client to go quiet and a few steps of the explorer seeded with the case's seed. Empty, with
// `problem`, when the road never expects the command.
std::string scriptFor(const std::string& road, const MutatedCase& c, std::string& problem);

// The road's play up to and with the last input before its first `expect sent COMMAND`, its shots
// left out; empty, with `problem`, when the road never expects the command or sends it before
// any input.
std::string playUpToTheTap(const std::string& road, const std::string& roadName, const std::string& command,
                           std::string& problem);

// The road's play up to the last input before its first `expect sent COMMAND`, without that input,
// then a wait for the client to go quiet: played against the well-formed gateway it sends what the
// road sends of the command before the tap (a fetch as a screen is entered, an earlier visit), so
// that the mutation can be kept to the request the tap sends. Empty, with `problem`, as above.
std::string playBeforeTheTap(const std::string& road, const std::string& roadName, const std::string& command,
                             std::string& problem);

// How many requests of `command` a gateway log (GET /__log) holds.
std::size_t requestsOf(const std::string& gatewayLog, const std::string& command);

// Why a case is left out, or "" when it can be played: the road's scenario reply of the command
// (the text of its file, "" for none) fails the command's first request on purpose (a `$mode`
// whose `$requests` picks request 1, as the gateway counts them), so the play cut at the tap that
// first sends the command meets no normal reply, and the gateway mutates normal replies only.
std::string leftOutBecause(const std::string& scenarioReply, const std::string& command);

// The first mutation of `command` in a gateway log (GET /__log): its field ("data.coin"), and a
// line for a failure ("field data.coin retype 500 -> \"500\", seed 3"); empty when none.
std::string fieldOf(const std::string& gatewayLog, const std::string& command);
std::string changeOf(const std::string& gatewayLog, const std::string& command);

// The record after the first handled reply of `command` in the mutated trace (after the first
// `sentBefore` sent and handled, those of the requests sent before the tap), field by field
// against the record when that command was sent and the record the well-formed play's reply to the
// same request left: each field must be one of the two, except the fields named like the mutated
// one (the last name of `field`; none for the whole data or the return code) and the object or
// list that held it, where it is left empty (its only member dropped). After a refusal (`field` the
// return code) a field may also be as it was before the tap that sent the command (the last record
// traced before it was sent): the refusal undid what the tap changed at once. One line per field
// that is none of these, or for a mutated trace without the reply. Nothing is compared, and `skipped` (when
// given) says why, when the well-formed trace holds no handled reply of the command, or when its
// reply changes no record and the mutated trace holds none.
std::vector<std::string> recordFaults(const std::string& wellFormedTrace, const std::string& mutatedTrace,
                                      const std::string& command, const std::string& field,
                                      std::string* skipped = nullptr, std::size_t sentBefore = 0);

}  // namespace zavtest::mutated
