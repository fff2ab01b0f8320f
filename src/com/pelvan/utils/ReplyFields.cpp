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
    if (logged().insert(line).second) platform::utils::trace(line);
}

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
    return std::isfinite(d) && d > -2147483649.0 && d < 2147483648.0;
}

std::int32_t ReplyFields::toInt32(const Value& value) noexcept {
    if (value.isInt()) return value.asInt();
    return isInt32(value) ? static_cast<std::int32_t>(std::trunc(value.asDouble())) : 0;
}

void ReplyFields::resetForTests() { logged().clear(); }

const Value* ReplyFields::find(std::string_view key, Need need) const {
    const Value& field = mData[key];
    if (!field.isNullish()) return &field;
    if (need == Required) logOnce("[Reply] " + mWhere + ": the field \"" + std::string(key) + "\" is missing");
    return nullptr;
}

void ReplyFields::wrongKind(std::string_view key, const Value& value, std::string_view wanted) const {
    logOnce("[Reply] " + mWhere + ": the field \"" + std::string(key) + "\" is " + kindName(value) + ", not " +
            std::string(wanted) + "; it is left alone");
}

std::optional<std::int32_t> ReplyFields::int32(std::string_view key, Need need) const {
    const Value* field = find(key, need);
    if (!field) return std::nullopt;
    if (isInt32(*field)) return toInt32(*field);
    wrongKind(key, *field, "an integer");
    return std::nullopt;
}

std::optional<double> ReplyFields::number(std::string_view key, Need need) const {
    const Value* field = find(key, need);
    if (!field) return std::nullopt;
    if (field->isNumber() && std::isfinite(field->asDouble())) return field->asDouble();
    wrongKind(key, *field, "a number");
    return std::nullopt;
}

std::optional<std::string> ReplyFields::string(std::string_view key, Need need) const {
    const Value* field = find(key, need);
    if (!field) return std::nullopt;
    if (field->isString()) return field->asString();
    wrongKind(key, *field, "a string");
    return std::nullopt;
}

std::optional<bool> ReplyFields::boolean(std::string_view key, Need need) const {
    const Value* field = find(key, need);
    if (!field) return std::nullopt;
    if (field->isBool()) return field->asBool();
    wrongKind(key, *field, "a bool");
    return std::nullopt;
}

const Value* ReplyFields::list(std::string_view key, Need need) const {
    const Value* field = find(key, need);
    if (!field) return nullptr;
    if (field->isArray()) return field;
    wrongKind(key, *field, "a list");
    return nullptr;
}

const Value* ReplyFields::object(std::string_view key, Need need) const {
    const Value* field = find(key, need);
    if (!field) return nullptr;
    if (field->isObject()) return field;
    wrongKind(key, *field, "an object");
    return nullptr;
}

const Value* ReplyFields::value(std::string_view key, Need need) const { return find(key, need); }

ReplyFields ReplyFields::fields(std::string_view key, Need need) const {
    static const Value none;
    const Value* field = object(key, need);
    return ReplyFields(field ? *field : none, mWhere + "." + std::string(key));
}

}  // namespace com::pelvan::utils
