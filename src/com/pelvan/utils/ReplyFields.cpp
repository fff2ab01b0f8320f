/*
 * Reads single fields of a server reply by key and kind, and turns a missing or wrongly typed one
 * into a log line and, where the need asks for it, into a mark on the reply being handled. The
 * typed getters start in find, which deals with absent fields, then test the kind themselves and
 * hand a mismatch to wrongKind. Marks land in the innermost Scope of the current thread, so a
 * Scope has to be open before the reads whose failures its owner wants to hear of. The set of
 * logged lines is shared by the readers and grows until resetForTests empties it.
 */
#include "com/pelvan/utils/ReplyFields.h"

#include <cmath>
#include <set>

#include "platform/utils/Trace.h"

namespace com::pelvan::utils {

using platform::Value;

namespace {

std::set<std::string>& logged() {
    static std::set<std::string> lines;
    return lines;
}

void logOnce(std::string line) {
    // The whole line is the key, so the same field missing in two places gives two lines, while a
    // repeat from the same place gives none.
    if (logged().insert(line).second) platform::utils::trace(line);
}

// Head of the thread's chain of open scopes, linked outward through mOuter; null while none is
// open.
thread_local ReplyFields::Scope* tCurrentScope = nullptr;

const char* kindName(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Bool: return "a bool";
        case Value::Kind::Int:
        case Value::Kind::Double: return "a number";
        case Value::Kind::String: return "a string";
        case Value::Kind::Date: return "a date";
        case Value::Kind::Array: return "a list";
        case Value::Kind::Object: return "an object";
        case Value::Kind::Bytes: return "bytes";
        case Value::Kind::Xml: return "XML";
        default: return "another kind of value";
    }
}

}  // namespace

bool ReplyFields::isInt32(const Value& value) noexcept {
    if (value.isInt()) return true;
    if (!value.isDouble()) return false;
    const double d = value.asDouble();
    // The bounds lie one past the int32 limits and are themselves excluded, because toInt32 cuts
    // the fraction: 2147483647.9 becomes 2147483647 and still fits.
    return std::isfinite(d) && d > -2147483649.0 && d < 2147483648.0;
}

std::int32_t ReplyFields::toInt32(const Value& value) noexcept {
    if (value.isInt()) return value.asInt();
    // The range is checked before the cast, since converting a double outside the target's range
    // is undefined in C++. A refused value gives 0, which is also a valid result, so callers ask
    // isInt32 first.
    return isInt32(value) ? static_cast<std::int32_t>(std::trunc(value.asDouble())) : 0;
}

bool ReplyFields::isCount(const Value& value) noexcept {
    if (!isInt32(value)) return false;
    const double n = value.toNumber();
    // 3.5 passes isInt32, as it can be cut to 3, but is no count; -1 fails the first test.
    return n >= 0 && std::trunc(n) == n;
}

void ReplyFields::resetForTests() { logged().clear(); }

// Scopes form a stack: each must end before the one that was open when it began, or the pointer
// restored by the destructor is the wrong one.
ReplyFields::Scope::Scope() noexcept : mOuter(tCurrentScope) { tCurrentScope = this; }

ReplyFields::Scope::~Scope() { tCurrentScope = mOuter; }

void ReplyFields::noteUnreadable(std::string what) {
    // The first fault is kept and later ones are dropped; with no scope open the note goes
    // nowhere.
    if (tCurrentScope && tCurrentScope->mUnreadable.empty()) tCurrentScope->mUnreadable = std::move(what);
}

bool ReplyFields::unreadableSoFar() noexcept { return tCurrentScope && !tCurrentScope->mUnreadable.empty(); }

void ReplyFields::unreadable(std::string_view key) const { noteUnreadable(mWhere + ": " + std::string(key)); }

const Value* ReplyFields::find(std::string_view key, Need need) const {
    const Value& field = mData[key];
    if (!field.isNullish()) return &field;
    if (need == Required || need == Essential)
        logOnce("[Reply] " + mWhere + ": the field \"" + std::string(key) + "\" is missing");
    if (need == Essential) unreadable(key);
    return nullptr;
}

void ReplyFields::wrongKind(std::string_view key, const Value& value, std::string_view wanted, Need need) const {
    logOnce("[Reply] " + mWhere + ": the field \"" + std::string(key) + "\" is " + kindName(value) + ", not " +
            std::string(wanted) + "; it is left alone");
    if (need == Essential || need == Typed) unreadable(key);
}

std::optional<std::int32_t> ReplyFields::int32(std::string_view key, Need need) const {
    const Value* field = find(key, need);
    if (!field) return std::nullopt;
    if (isInt32(*field)) return toInt32(*field);
    wrongKind(key, *field, "an integer", need);
    return std::nullopt;
}

std::optional<double> ReplyFields::number(std::string_view key, Need need) const {
    const Value* field = find(key, need);
    if (!field) return std::nullopt;
    if (field->isNumber() && std::isfinite(field->asDouble())) return field->asDouble();
    wrongKind(key, *field, "a number", need);
    return std::nullopt;
}

std::optional<std::string> ReplyFields::string(std::string_view key, Need need) const {
    const Value* field = find(key, need);
    if (!field) return std::nullopt;
    if (field->isString()) return field->asString();
    wrongKind(key, *field, "a string", need);
    return std::nullopt;
}

std::optional<bool> ReplyFields::boolean(std::string_view key, Need need) const {
    const Value* field = find(key, need);
    if (!field) return std::nullopt;
    if (field->isBool()) return field->asBool();
    wrongKind(key, *field, "a bool", need);
    return std::nullopt;
}

const Value* ReplyFields::list(std::string_view key, Need need) const {
    const Value* field = find(key, need);
    if (!field) return nullptr;
    if (field->isArray()) return field;
    wrongKind(key, *field, "a list", need);
    return nullptr;
}

const Value* ReplyFields::object(std::string_view key, Need need) const {
    const Value* field = find(key, need);
    if (!field) return nullptr;
    if (field->isObject()) return field;
    wrongKind(key, *field, "an object", need);
    return nullptr;
}

const Value* ReplyFields::value(std::string_view key, Need need) const { return find(key, need); }

ReplyFields ReplyFields::fields(std::string_view key, Need need) const {
    static const Value none;
    const Value* field = object(key, need);
    return ReplyFields(field ? *field : none, mWhere + "." + std::string(key));
}

}  // namespace com::pelvan::utils
