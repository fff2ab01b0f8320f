#pragma once
// The test gateway's reply mutator (--mutate SEED[:COMMAND[:REQUEST]]): each reply of the command
// (of every command without one; with REQUEST only the reply to that request of the command,
// counted from 1) goes out with one thing changed, so the client can be played against replies it
// cannot trust.
//
// One mutation per reply, picked from the seed, the command and the request's number (counted from
// 1 per command over the gateway's run), so the same seed plays the same mutations again:
//   "drop"      a field of the data is left out;
//   "retype"    a field takes another kind: a number becomes its digits as a string, a string a
//               number, an object an array of its values, an array an object, a boolean a
//               string, anything null;
//   "negative"  a number becomes its negative (a positive one; 0 becomes -1);
//   "huge"      a number becomes 1e15;
//   "empty"     a list that holds something becomes the empty list;
//   "error"     the reply becomes a refusal: one of the return codes the command is known to
//               answer (any command: 1, the expired login's 100000, the stale configuration's
//               100002; many their own, the texts their screens refuse the same things with;
//               a scenario reply's "$error_codes" adds more).
// A field is any member or item under "data", nested objects and lists included (to a depth of
// 4), or "data" itself. A reply that is already a refusal is left alone.
//
// What was changed is answered as {"seed", "request", "kind", "field", "was", "now"} (field a
// path such as "data.records.fragment_energy_times", "was"/"now" short texts of the values) for
// the request log.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace zav::tools {

class ReplyMutator {
public:
    // "SEED", "SEED:COMMAND" or "SEED:COMMAND:REQUEST", SEED a whole number, REQUEST one from 1;
    // nullopt (and `error`) for anything else.
    static std::optional<ReplyMutator> parse(const std::string& spec, std::string& error);

    ReplyMutator(std::uint64_t seed, std::string command, std::size_t onlyRequest = 0);
    ReplyMutator(const ReplyMutator& other);

    // Counts one reply of `method` and mutates `result` (the reply {method, params, return_code,
    // data, ...}) when the mutator takes the command; the log record of the change, or undefined
    // when nothing was changed. `scenario` is the command's scenario reply ("$error_codes").
    // Safe from any thread.
    platform::Value mutate(const std::string& method, platform::Value& result, const platform::Value& scenario);

    // The same, for one reply numbered `request`: no counting (tests, and the walkthrough's list
    // of what a seed does).
    platform::Value mutateOne(const std::string& method, std::size_t request, platform::Value& result,
                              const platform::Value& scenario) const;

    // The return codes a refusal of `method` may carry (besides the scenario's).
    static std::vector<int> errorCodesOf(const std::string& method);

    std::uint64_t seed() const { return seed_; }
    const std::string& command() const { return command_; }
    std::size_t onlyRequest() const { return onlyRequest_; }   // 0: every request

private:
    std::uint64_t seed_;
    std::string command_;   // empty: every command
    std::size_t onlyRequest_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::size_t> seen_;
};

}  // namespace zav::tools
