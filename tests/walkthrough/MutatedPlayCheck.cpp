/*
 * Turns a road, the text of a play, into shorter plays that test one command's mutated reply, and
 * judges the record such a play leaves. Cases of road, command and seed are read from a list. The
 * road is then cut at the last input before the command is first expected and given an `explore`
 * ending. Once a play has run, the mutation is read from the gateway's log, and its field tells
 * recordFaults which record paths to leave out when it compares the mutated play's trace with the
 * well-formed one's. The functions work on text handed to them and run no play themselves. An
 * empty answer often means "nothing to do", with the reason given in `problem` or `skipped` where
 * there is such a parameter.
 */
#include "MutatedPlayCheck.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/Json.h"
#include "platform/Value.h"

namespace zavtest::mutated {

using platform::Json;
using platform::Value;

namespace {

// Empty parts in the middle are kept but one after a final separator is not: "a,,b" gives "a", "",
// "b", while "a," gives just "a" and an empty text gives no parts. So a road's closing newline
// adds no blank line, and a case written "road:command:" has two parts and is passed over.
std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, at)) out.push_back(part);
    return out;
}

// Indentation by spaces or tabs is ignored, and a blank line answers an empty word, which isInput
// takes for no input.
std::string firstWord(const std::string& line) {
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    const auto end = line.find_first_of(" \t", start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// These words decide where a road may be cut: the last such line before a command's expectation
// counts as the one that sends it.
bool isInput(const std::string& word) {
    return word == "tap" || word == "press" || word == "release" || word == "drag" || word == "type" || word == "key";
}

// Text that does not parse becomes a default Value instead of an exception, so one broken trace
// line or an empty log reads as holding nothing and does not end the check.
Value parsed(const std::string& json) {
    try {
        return Json::parse(json);
    } catch (const std::exception&) {
        return Value();
    }
}

// The pointer leads into `log`, so the caller must keep the parsed log alive while reading it, as
// fieldOf and changeOf do with their local. Entries of the command that carry no mutation object
// are passed over.
const Value* firstMutation(const Value& log, const std::string& command) {
    for (std::size_t i = 0; log.isArray() && i < log.length(); ++i)
        if (log[i]["method"].toString() == command && log[i]["mutation"].isObject()) return &log[i]["mutation"];
    return nullptr;
}

// Writes one entry for each leaf, its dotted path against its JSON text: {"a":{"b":[5]}} gives
// "a.b.0" = "5". An empty object or list is a leaf of its own ("{}" or "[]"), so emptying a
// container shows as a difference. Undefined members get no entry and so count as absent. A root
// that is itself a leaf goes under the empty path.
void flatten(const Value& v, const std::string& path, std::map<std::string, std::string>& out) {
    if (v.isUndefined()) return;
    if (v.isObject() && v.length() > 0) {
        for (const auto& [key, member] : v.object()->members())
            flatten(member, path.empty() ? std::string(key.view()) : path + "." + std::string(key.view()), out);
        return;
    }
    if (v.isArray() && v.length() > 0) {
        for (std::size_t i = 0; i < v.length(); ++i) flatten(v[i], path + "." + std::to_string(i), out);
        return;
    }
    out[path] = Json::stringify(v);
}

// Digits only, so a sign, a space or an empty text fails. The unsigned char matters because
// isdigit is undefined for negative char values.
bool numeric(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The name the mutated field goes by in the record: its last name that is not a list's place.
std::string excepted(const std::string& field) {
    // These fields name no member of the record, and the empty answer makes recordFaults compare
    // every path. Otherwise the search runs from the end: "data.team.2" skips the place 2 and
    // answers "team".
    if (field.empty() || field == "data" || field == "return_code") return {};
    const auto parts = split(field, '.');
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        if (!numeric(*it) && *it != "data") return *it;
    return {};
}

// The last name of the object or list that holds the mutated field ("normal" for
// "data.combat_score.normal.M_1"): its only member dropped leaves it empty.
std::string holder(const std::string& field) {
    const auto parts = split(field, '.');
    // With two parts, as in "data.gold", the holder would be the reply's own "data", which is no
    // name in the record.
    if (parts.size() < 3) return {};
    return parts[parts.size() - 2];
}

bool emptyContainer(const std::string& json) { return json == "{}" || json == "[]"; }

}  // namespace

// Reads "road:command:seed" items parted by commas. An item of another shape is dropped without a
// word and the others are still read.
std::vector<MutatedCase> parseCases(const std::string& list) {
    std::vector<MutatedCase> out;
    for (const std::string& item : split(list, ',')) {
        const auto parts = split(item, ':');
        if (parts.size() != 3 || parts[0].empty() || parts[1].empty() || !numeric(parts[2])) continue;
        out.push_back({parts[0], parts[1], std::stoi(parts[2])});
    }
    return out;
}

// As above, but the seed may be a range, "*" as the road stands for each of `roads`, and "*" as
// the command for those commandsOf finds in the road. A road missing from `roads` still gets its
// cases when the command is named, but none for "*".
std::vector<MutatedCase> parseCases(const std::string& list, const std::map<std::string, std::string>& roads) {
    std::vector<MutatedCase> out;
    for (const std::string& item : split(list, ',')) {
        const auto parts = split(item, ':');
        if (parts.size() != 3 || parts[0].empty() || parts[1].empty()) continue;
        const auto dash = parts[2].find('-');
        // A single seed "5" is the range 5 to 5. "3-" leaves the upper end empty, which fails the
        // digit test below and drops the item.
        const std::string from = parts[2].substr(0, dash), to = dash == std::string::npos ? from : parts[2].substr(dash + 1);
        // At most nine digits keep std::stoi within a 32-bit int, and leave room for the 99 added
        // next.
        if (!numeric(from) || !numeric(to) || from.size() > 9 || to.size() > 9) continue;
        // One item gives at most 100 seeds for each road and command: "1-500" runs from 1 to 100.
        // A reversed range such as "7-3" gives no cases.
        const int first = std::stoi(from), last = std::min(std::stoi(to), first + 99);
        std::vector<std::string> names;
        if (parts[0] == "*") {
            for (const auto& [name, text] : roads) names.push_back(name);
        } else {
            names.push_back(parts[0]);
        }
        for (const std::string& road : names) {
            std::vector<std::string> commands;
            if (parts[1] != "*") {
                commands.push_back(parts[1]);
            } else if (const auto found = roads.find(road); found != roads.end()) {
                commands = commandsOf(found->second);
            }
            for (const std::string& command : commands)
                for (int seed = first; seed <= last; ++seed) out.push_back({road, command, seed});
        }
    }
    return out;
}

// Lists the commands in the order the road expects them, each once. Expectations before the first
// input line do not count, since there is no tap to cut the road at.
std::vector<std::string> commandsOf(const std::string& road) {
    std::vector<std::string> out;
    bool input = false;
    for (const std::string& line : split(road, '\n')) {
        if (isInput(firstWord(line))) input = true;
        std::istringstream words(line);
        std::string a, b, command;
        words >> a >> b >> command;
        if (a != "expect" || b != "sent" || command.empty()) continue;
        if (input && std::find(out.begin(), out.end(), command) == out.end()) out.push_back(command);
    }
    return out;
}

// The order of the table is part of the rule: a command holding "wager_avatar" also holds the
// "avatar" of the heroes, and goes to the tournament because that family comes first. A command
// that fits no family answers an empty string.
std::string familyOf(const std::string& command) {
    // By the command's name: the first family that names it whole ("user.get") or one of whose
    // words it holds ("welfare_").
    static const std::pair<const char*, std::vector<const char*>> families[] = {
        {"sign-in and account", {"user.llogin", "user.register", "user.login", "sys.get_user_zone", "sys.get_config", "get_uname", "init_user",
                     "change_name", "do_guide", "get_reward_by_code"}},
        {"welfare", {"welfare_"}},
        {"tournament", {"extreme", "wager_avatar", "get_battle_users"}},
        {"exploration", {"exploration_"}},
        {"zone boss", {"zoneboss"}},
        {"fights and ranks", {"pk_combat", "get_combat_playback", "get_rank_list", "get_fragment_users", "expedition",
                              "fix_team", "ranks"}},
        {"equipment", {"equip_", "add_magic"}},
        {"heroes", {"avatar", "morph", "get_my_fragments"}},
        {"mail and friends", {"_msg", "friend", "online_user", "radio", "user.get"}},
        {"coin events", {"gamble", "task_", "roulette", "sign_in", "box_gift", "mystery_shop"}},
    };
    for (const auto& [family, words] : families)
        for (const char* word : words)
            if (std::string_view(word).find('.') != std::string_view::npos ? command == word
                                                                           : command.find(word) != std::string::npos)
                return family;
    return {};
}

// Keeps the road up to and including the last input before the first `expect sent` of the command.
// On failure it answers an empty script and sets `problem`; on success `problem` is left as it
// was.
std::string playUpToTheTap(const std::string& road, const std::string& roadName, const std::string& command,
                           std::string& problem) {
    const auto lines = split(road, '\n');
    std::size_t expectAt = lines.size();
    for (std::size_t i = 0; i < lines.size() && expectAt == lines.size(); ++i) {
        std::istringstream words(lines[i]);
        std::string a, b, sent;
        words >> a >> b >> sent;
        if (a == "expect" && b == "sent" && sent == command) expectAt = i;
    }
    if (expectAt == lines.size()) {
        problem = roadName + " never expects " + command + " to be sent";
        return {};
    }
    // Counts the lines to keep, so it ends one past the input line. For "tap a", "shot x.png",
    // "tap b", "frames 5", "expect sent c" it goes from 4 to 3, and the script is "tap a" and "tap
    // b".
    std::size_t lastInput = expectAt;
    while (lastInput > 0 && !isInput(firstWord(lines[lastInput - 1]))) --lastInput;
    if (lastInput == 0) {
        problem = roadName + " sends " + command + " before any input";
        return {};
    }
    std::string script;
    for (std::size_t i = 0; i < lastInput; ++i)
        if (firstWord(lines[i]) != "shot") script += lines[i] + "\n";
    return script;
}

// Gives the same play without the input that sends the command, left to come to rest.
std::string playBeforeTheTap(const std::string& road, const std::string& roadName, const std::string& command,
                             std::string& problem) {
    std::string script = playUpToTheTap(road, roadName, command, problem);
    if (script.empty()) return {};
    // The script ends with the tap's line.
    script.pop_back();
    // Relies on the last line being an input, which the shot filter never removes. If it was the
    // only line, rfind finds nothing, npos + 1 wraps to 0 and the script becomes empty before the
    // wait is added.
    script.resize(script.rfind('\n') + 1);
    return script + "wait idle 30\n";
}

// Counts the command's entries whether or not they carry a mutation; a log that is not a list
// counts 0.
std::size_t requestsOf(const std::string& gatewayLog, const std::string& command) {
    const Value log = parsed(gatewayLog);
    std::size_t n = 0;
    for (std::size_t i = 0; log.isArray() && i < log.length(); ++i) n += log[i]["method"].toString() == command;
    return n;
}

std::string scriptFor(const std::string& road, const MutatedCase& c, std::string& problem) {
    const std::string script = playUpToTheTap(road, c.road, c.command, problem);
    if (script.empty()) return {};
    // The frames the road lets pass between the tap and its expectation: a command sent on a timer
    // (a ticker's poll) is sent only after them.
    std::string frames;
    bool cut = false;
    for (const std::string& line : split(road, '\n')) {
        std::istringstream words(line);
        std::string a, b, sent;
        words >> a >> b >> sent;
        if (a == "expect" && b == "sent" && sent == c.command) break;
        if (isInput(a)) {
            // Each input starts the count of frames afresh, so just those between the last input
            // and the expectation remain. Earlier `frames` lines are already in the cut script and
            // would otherwise be played twice.
            frames.clear();
            cut = true;
        } else if (cut && a == "frames") {
            frames += line + "\n";
        }
    }
    return script + frames + "wait idle 30\nexplore " + std::to_string(c.seed) + " 4\n";
}

// An empty answer means the case can be played. A reason comes back only when the scenario's reply
// has a `$mode` and that mode covers the command's first request.
std::string leftOutBecause(const std::string& scenarioReply, const std::string& command) {
    if (scenarioReply.empty()) return {};
    const Value reply = parsed(scenarioReply);
    if (!reply.isObject() || !reply["$mode"].isString()) return {};
    // The gateway's count: no `$requests` is every request, a number N the first N, a list those.
    const Value& requests = reply["$requests"];
    // For example, `$requests` of 2 or [1,3] covers the first request, while 0 or [2,3] does not.
    bool first = requests.isUndefined() || requests.isNull();
    if (requests.isNumber()) first = requests.toNumber() >= 1;
    for (std::size_t i = 0; requests.isArray() && i < requests.length(); ++i)
        first = first || (requests[i].isNumber() && requests[i].toNumber() == 1);
    if (!first) return {};
    const std::string which = requests.isNumber()  ? "the first " + Json::stringify(requests) + " requests"
                              : requests.isArray() ? "the requests " + Json::stringify(requests)
                                                   : std::string("every request");
    return "the road's scenario fails " + which + " of " + command + " on purpose ($mode " +
           reply["$mode"].toString() + "), so the play cut at the tap that first sends it meets no reply to mutate";
}

std::string fieldOf(const std::string& gatewayLog, const std::string& command) {
    const Value log = parsed(gatewayLog);
    const Value* m = firstMutation(log, command);
    return m ? (*m)["field"].toString() : std::string();
}

std::string changeOf(const std::string& gatewayLog, const std::string& command) {
    const Value log = parsed(gatewayLog);
    const Value* m = firstMutation(log, command);
    if (!m) return {};
    return "field " + (*m)["field"].toString() + " " + (*m)["kind"].toString() + " " + (*m)["was"].toString() +
           " -> " + (*m)["now"].toString() + ", seed " + (*m)["seed"].toString() + ", request " +
           (*m)["request"].toString();
}

// Each path of the record after the mutated reply must hold either its value from before that
// reply or the one the well-formed reply gives. With gold at 100 before and 150 after the
// well-formed reply, 100 and 150 pass and 0 is a fault. An empty answer means no faults only if
// `skipped` was not set, so a caller that passes null cannot tell the two apart.
std::vector<std::string> recordFaults(const std::string& wellFormedTrace, const std::string& mutatedTrace,
                                      const std::string& command, const std::string& field, std::string* skipped,
                                      std::size_t sentBefore) {
    // The record when the command was last sent before its first reply, and after that reply.
    // A screen may change the record as the player taps, before it sends (the team, the equipment
    // worn), and a refusal then restores it: the record before the tap is the last one traced
    // before the command was sent.
    struct Records {
        Value untapped, before, after;
        bool answered = false;
    };
    const auto read = [&command, sentBefore](const std::string& trace) {
        Records r;
        Value last;
        std::size_t sent = 0, answered = 0;
        for (const std::string& line : split(trace, '\n')) {
            const Value entry = parsed(line);
            // Taken before `last` moves on, so it is the record of the entry before this one,
            // whichever command that entry was for.
            const Value shown = last;
            if (!entry.isUndefined()) last = entry["record"];
            if (entry["method"].toString() != command) continue;
            // The requests sent before the tap, and their replies, are not the case's.
            if (entry["when"].toString() == "sent" && ++sent <= sentBefore) continue;
            // Sends and replies are counted apart. With `sentBefore` at 1, the first of each is
            // passed over and the second pair is read.
            if (entry["when"].toString() == "answered" && ++answered <= sentBefore) continue;
            if (entry["when"].toString() == "sent") {
                r.untapped = shown;
                r.before = entry["record"];
            }
            if (entry["when"].toString() == "answered") {
                r.after = entry["record"];
                r.answered = true;
                break;
            }
        }
        return r;
    };
    const Records plain = read(wellFormedTrace), mutated = read(mutatedTrace);
    const auto skip = [skipped](std::string why) {
        if (skipped) *skipped = std::move(why);
        return std::vector<std::string>{};
    };
    if (!plain.answered) return skip("the well-formed play handled no reply of " + command + ": no record to compare");
    std::map<std::string, std::string> before, wellFormed, after;
    if (!mutated.answered) {
        // A reply that leaves the record as it was may as well not be handled.
        std::map<std::string, std::string> plainBefore;
        flatten(plain.before, "", plainBefore);
        flatten(plain.after, "", wellFormed);
        // Only a reply that should have changed the record makes an unhandled one a fault.
        if (plainBefore == wellFormed)
            return skip("the well-formed reply of " + command + " changes no record, and the mutated one was not handled");
        return {"no reply of " + command + " was handled"};
    }
    // The starting record comes from the mutated play itself; the well-formed play lends only its
    // outcome.
    flatten(mutated.before, "", before);
    flatten(plain.after, "", wellFormed);
    flatten(mutated.after, "", after);
    std::map<std::string, std::string> untapped;
    const bool refused = field == "return_code";
    if (refused) flatten(mutated.untapped, "", untapped);
    // The union of all paths also catches a member that vanished or that only the mutated reply
    // brought in.
    std::set<std::string> paths;
    for (const auto* m : {&before, &wellFormed, &after, &untapped})
        for (const auto& [path, text] : *m) paths.insert(path);
    const std::string except = excepted(field);
    // When "data.combat_score.normal.M_1" is dropped, flatten gives "combat_score.normal" as "{}",
    // a path the other records may lack. The check below lets that pass, and asks for a dot before
    // the name so that "abnormal" is not taken for "normal".
    const std::string holding = except.empty() ? std::string() : holder(field);
    const auto text = [](const std::map<std::string, std::string>& m, const std::string& path) {
        const auto found = m.find(path);
        return found == m.end() ? std::string("(absent)") : found->second;
    };
    std::vector<std::string> out;
    for (const std::string& path : paths) {
        if (!except.empty()) {
            const auto parts = split(path, '.');
            // The excepted name is left out wherever it stands in a path, with everything beneath
            // it.
            if (std::find(parts.begin(), parts.end(), except) != parts.end()) continue;
        }
        const std::string now = text(after, path), was = text(before, path), given = text(wellFormed, path);
        if (now == was || now == given) continue;
        // The mutated field's holder, left empty by the field's dropping.
        if (!holding.empty() && emptyContainer(now) && path.size() >= holding.size() &&
            path.compare(path.size() - holding.size(), holding.size(), holding) == 0 &&
            (path.size() == holding.size() || path[path.size() - holding.size() - 1] == '.'))
            continue;
        // A refusal may undo what the tap changed.
        if (refused && !mutated.untapped.isUndefined() && now == text(untapped, path)) continue;
        out.push_back("the record's " + (path.empty() ? std::string("whole") : path) + " is " + now + ", neither " +
                      was + " before the reply nor " + given + " from the well-formed reply");
    }
    return out;
}

}  // namespace zavtest::mutated
