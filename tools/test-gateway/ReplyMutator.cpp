#include "ReplyMutator.h"

#include <charconv>
#include <cmath>
#include <random>

#include "platform/Json.h"

namespace zav::tools {

using platform::Value;

namespace {

constexpr std::size_t kMaxDepth = 4;

// A place in the reply's data: its container and the member or item there.
struct Place {
    std::string path;
    Value container;        // undefined for "data" itself
    std::string key;        // a member of an object container
    std::size_t index = 0;  // an item of an array container
    bool item = false;
    Value value;
};

void collect(const Value& value, const std::string& path, std::size_t depth, std::vector<Place>& out) {
    if (depth >= kMaxDepth) return;
    if (value.isObject()) {
        for (const auto& [key, member] : value.object()->members()) {
            Place p{path + "." + std::string(key.view()), value, std::string(key.view()), 0, false, member};
            out.push_back(p);
            collect(member, p.path, depth + 1, out);
        }
    } else if (value.isArray()) {
        for (std::size_t i = 0; i < value.length(); ++i) {
            Place p{path + "." + std::to_string(i), value, {}, i, true, value[i]};
            out.push_back(p);
            collect(value[i], p.path, depth + 1, out);
        }
    }
}

// A copy that shares nothing with the scenario's value.
Value deepCopy(const Value& v) {
    if (v.isObject()) {
        Value out = Value::newObject();
        for (const auto& [key, member] : v.object()->members()) out.set(key.view(), deepCopy(member));
        return out;
    }
    if (v.isArray()) {
        Value out = Value::newArray();
        for (std::size_t i = 0; i < v.length(); ++i) out.push(deepCopy(v[i]));
        return out;
    }
    return v;
}

std::string shortText(const Value& v) {
    if (v.isUndefined()) return "(absent)";
    std::string text;
    try {
        text = platform::Json::stringify(v);
    } catch (const std::exception&) {
        text = v.toString();
    }
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

std::uint64_t mix(std::uint64_t h, std::string_view text) {
    for (const char c : text) {
        h ^= std::uint8_t(c);
        h *= 1099511628211ull;
    }
    return h;
}

// The other kind a value takes when it is retyped.
Value retyped(const Value& v, std::mt19937_64& random) {
    if (random() % 4 == 0) return Value::null();
    if (v.isNumber()) return Value(v.toString());
    if (v.isString()) {
        double n = 0;
        const auto& s = v.asString();
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        return Value(ec == std::errc() && end == s.data() + s.size() ? n + 1 : 7.0);
    }
    if (v.isBool()) return Value(v.asBool() ? "true" : "false");
    if (v.isObject()) {
        Value list = Value::newArray();
        for (const auto& [key, member] : v.object()->members()) list.push(member);
        return list;
    }
    if (v.isArray()) {
        Value object = Value::newObject();
        for (std::size_t i = 0; i < v.length(); ++i) object.set(std::to_string(i), v[i]);
        return object;
    }
    if (v.isDate()) return Value(v.dateMs());
    return Value::null();
}

}  // namespace

std::optional<ReplyMutator> ReplyMutator::parse(const std::string& spec, std::string& error) {
    const auto whole = [](const std::string& text, std::uint64_t& out) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return !text.empty() && ec == std::errc() && end == text.data() + text.size();
    };
    const auto colon = spec.find(':');
    const std::string seedText = spec.substr(0, colon);
    std::uint64_t seed = 0;
    if (!whole(seedText, seed)) {
        error = "--mutate takes SEED, SEED:COMMAND or SEED:COMMAND:REQUEST, SEED a whole number: " + spec;
        return std::nullopt;
    }
    std::string command = colon == std::string::npos ? std::string() : spec.substr(colon + 1);
    std::uint64_t only = 0;
    if (const auto second = command.find(':'); second != std::string::npos) {
        if (!whole(command.substr(second + 1), only) || only == 0) {
            error = "--mutate " + spec + ": the request after the command is a number from 1";
            return std::nullopt;
        }
        command.resize(second);
    }
    if (colon != std::string::npos && command.empty()) {
        error = "--mutate " + spec + ": the command after the colon is missing";
        return std::nullopt;
    }
    return ReplyMutator(seed, std::move(command), std::size_t(only));
}

ReplyMutator::ReplyMutator(std::uint64_t seed, std::string command, std::size_t onlyRequest)
    : seed_(seed), command_(std::move(command)), onlyRequest_(onlyRequest) {}

ReplyMutator::ReplyMutator(const ReplyMutator& other)
    : seed_(other.seed_), command_(other.command_), onlyRequest_(other.onlyRequest_) {}

std::vector<int> ReplyMutator::errorCodesOf(const std::string& method) {
    // Every command may be refused with a code whose text the client shows, with the expired
    // login's code or with the stale configuration's; many have refusals of their own, the texts
    // their screens give for the same checks (a gift claimed already, a forged receipt, a name too
    // short or with a space, a bar already full, a purchase limit reached, a boss not yet open or
    // gone, a team over its leadership, a ranking asked for too soon, a hero still fostering, a
    // full bag, a wash result still pending).
    static const std::map<std::string, std::vector<int>> known = {
        {"user.get_gift_msg", {5}},
        {"user.appstore_pay", {6101}},
        {"user.google_pay", {6101}},
        {"user.init_user", {10012, 90123}},
        {"user.change_name", {10012, 90123}},
        {"user.send_bugle_radio", {90123}},
        {"user.full_fragment_energy", {10075, 10135}},
        {"user.enter_zoneboss", {32007, 10087}},
        {"user.fix_team", {90439, 90507}},
        {"user.exploration_make_army", {90551, 10015}},
        {"user.get_rank_list", {20213}},
        {"user.swallow_avatar", {10182}},
        {"user.expand_avatar_len", {90005}},
        {"user.vip_gift_buy", {10040}},
        {"user.equip_wash", {90113}},
    };
    std::vector<int> codes = {1, 100000, 100002};
    if (const auto found = known.find(method); found != known.end())
        codes.insert(codes.end(), found->second.begin(), found->second.end());
    return codes;
}

Value ReplyMutator::mutate(const std::string& method, Value& result, const Value& scenario) {
    if (!command_.empty() && method != command_) return Value();
    std::size_t n = 0;
    {
        std::lock_guard lock(mutex_);
        n = ++seen_[method];
    }
    if (onlyRequest_ != 0 && n != onlyRequest_) return Value();
    return mutateOne(method, n, result, scenario);
}

Value ReplyMutator::mutateOne(const std::string& method, std::size_t request, Value& result,
                              const Value& scenario) const {
    if (!command_.empty() && method != command_) return Value();
    if (!result.isObject() || result["return_code"].toNumber() != 0) return Value();
    std::uint64_t h = mix(1469598103934665603ull ^ seed_, method);
    h = mix(h, std::to_string(request));
    std::mt19937_64 random(h);

    Value data = deepCopy(result["data"]);
    result.set("data", data);
    std::vector<Place> places;
    places.push_back(Place{"data", Value(), {}, 0, false, data});
    collect(data, "data", 0, places);

    // The kinds each place can take, and the error refusal once for the reply.
    struct Choice {
        std::size_t place;
        const char* kind;
    };
    std::vector<Choice> choices;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Value& v = places[i].value;
        if (i > 0 && !places[i].item) choices.push_back({i, "drop"});
        choices.push_back({i, "retype"});
        if (v.isNumber()) {
            choices.push_back({i, "negative"});
            choices.push_back({i, "huge"});
        }
        if (v.isArray() && v.length() > 0) choices.push_back({i, "empty"});
    }
    choices.push_back({0, "error"});
    const Choice pick = choices[random() % choices.size()];
    const Place& place = places[pick.place];
    const std::string kind = pick.kind;

    Value now;
    Value record = Value::newObject({{"seed", double(seed_)}, {"request", double(request)}, {"kind", kind}});
    if (kind == "error") {
        std::vector<int> codes = errorCodesOf(method);
        const Value& own = scenario.isObject() ? scenario["$error_codes"] : Value::undefined();
        for (std::size_t i = 0; own.isArray() && i < own.length(); ++i)
            if (own[i].isNumber()) codes.push_back(own[i].toInt32());
        const int code = codes[random() % codes.size()];
        result.set("return_code", code);
        record.set("field", "return_code");
        record.set("was", "0");
        record.set("now", std::to_string(code));
        return record;
    }
    if (kind == "retype") now = retyped(place.value, random);
    else if (kind == "negative") now = Value(place.value.toNumber() > 0 ? -place.value.toNumber() : -1.0);
    else if (kind == "huge") now = Value(1e15);
    else if (kind == "empty") now = Value::newArray();

    if (pick.place == 0) {
        if (kind == "drop") result.remove("data");
        else result.set("data", now);
    } else if (kind == "drop") {
        Value(place.container).remove(place.key);
    } else if (place.item) {
        Value(place.container).setAt(place.index, now);
    } else {
        Value(place.container).set(place.key, now);
    }
    record.set("field", place.path);
    record.set("was", shortText(place.value));
    record.set("now", kind == "drop" ? std::string("(absent)") : shortText(now));
    return record;
}

}  // namespace zav::tools
