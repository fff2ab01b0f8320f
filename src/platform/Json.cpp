/*
 * Turns JSON text into a Value tree and such a tree back into text. Json::parse lets nlohmann's
 * SAX parser drive a ValueBuilder, which grows the tree on its own stack, so no nlohmann document
 * is built in between; a callback that returns false stops the parser, and parse throws the stored
 * message as a JsonError. Json::stringify uses a Writer that recurses through the tree and appends
 * to one string. Both directions limit nesting to Json::kMaxDepth.
 */
#include "platform/Json.h"

#include "platform/Xml.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

namespace platform {

namespace {

// Each open container has one entry in stack_ and one in keys_, pushed and popped together. For
// [1,{"a":2}] the 2 enters the object first, and the object enters the array at its closing brace.
class ValueBuilder {
public:
    using json = nlohmann::json;
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    explicit ValueBuilder(const JsonOptions& options) : options_(options) {}

    bool null() { return put(Value(nullptr)); }
    bool boolean(bool b) { return put(Value(b)); }
    bool number_integer(number_integer_t v) { return put(Value(static_cast<long long>(v))); }
    bool number_unsigned(number_unsigned_t v) { return put(Value(static_cast<unsigned long long>(v))); }
    bool number_float(number_float_t v, const string_t&) { return put(Value(static_cast<double>(v))); }
    bool string(string_t& s) { return put(Value(std::move(s))); }
    bool binary(binary_t&) { return put(Value(nullptr)); }

    bool start_object(std::size_t) { return open(Value::newObject()); }
    bool key(string_t& k) {
        keys_.back() = std::move(k);
        return true;
    }
    // The date test waits for the closing brace, when the member count is final. With
    // datesAsObjects, {"$date":1000} becomes a date, while {"$date":"x"} and {"$date":1,"a":2}
    // stay objects. Popping before put makes the parent the innermost container again.
    bool end_object() {
        Value done = std::move(stack_.back());
        stack_.pop_back();
        keys_.pop_back();
        if (options_.datesAsObjects && done.length() == 1) {
            const Value& ms = done["$date"];
            if (ms.isNumber()) done = Value::date(ms.asDouble());
        }
        return put(std::move(done));
    }
    bool start_array(std::size_t) { return open(Value::newArray()); }
    bool end_array() {
        Value done = std::move(stack_.back());
        stack_.pop_back();
        keys_.pop_back();
        return put(std::move(done));
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& ex) {
        // The library's message reads "[json.exception.parse_error.101] parse error at ...: what";
        // keep only the part that describes the fault.
        std::string what = ex.what();
        if (!what.empty() && what[0] == '[') {
            if (auto end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
        }
        // rfind from position 0 tests only the start of the text. A number overflow such as 1e999
        // is also reported through this callback, but without this prefix, so its text is kept
        // whole after the tag.
        if (what.rfind("parse error", 0) == 0) {
            if (auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
        }
        error_ = "Malformed JSON at offset " + std::to_string(position) + ": " + what;
        errorOffset_ = position;
        return false;
    }

    Value result() { return std::move(root_); }
    const std::string& error() const { return error_; }
    std::size_t errorOffset() const { return errorOffset_; }

private:
    bool open(Value container) {
        // 512 containers may be open at once; the 513th is refused. Returning false here stops the
        // parser without a parse_error call, so the message is set here and the offset stays 0.
        if (stack_.size() >= Json::kMaxDepth) {
            error_ = "Malformed JSON: nesting deeper than " + std::to_string(Json::kMaxDepth) + " levels";
            return false;
        }
        stack_.push_back(std::move(container));
        keys_.emplace_back();
        return true;
    }

    bool put(Value v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return true;
        }
        Value& top = stack_.back();
        // An array's slot in keys_ stays empty and unread; an object's slot holds the name that
        // key() stored just before this value.
        if (top.isArray()) top.array()->items.push_back(std::move(v));
        else top.object()->set(keys_.back(), std::move(v));
        return true;
    }

    const JsonOptions& options_;
    std::vector<Value> stack_;
    std::vector<std::string> keys_;
    Value root_;
    std::string error_;
    std::size_t errorOffset_ = 0;
};

class Writer {
public:
    explicit Writer(const JsonOptions& options) : options_(options) {}

    void write(const Value& v) {
        switch (v.kind()) {
            // Undefined gets here only as an array element or as the top-level value, because
            // object() skips such members.
            case Value::Kind::Undefined:
            case Value::Kind::Null:
            case Value::Kind::Bytes:
            case Value::Kind::Ref: out += "null"; break;
            case Value::Kind::Bool: out += v.asBool() ? "true" : "false"; break;
            case Value::Kind::Int: out += std::to_string(v.asInt()); break;
            case Value::Kind::Double: number(v.asDouble()); break;
            case Value::Kind::String: string(v.asString()); break;
            case Value::Kind::Date:
                if (options_.datesAsObjects) {   // kept on one line, also when indenting
                    out += options_.indent > 0 ? "{\"$date\": " : "{\"$date\":";
                    number(v.dateMs());
                    out += '}';
                } else {
                    number(v.dateMs());
                }
                break;
            case Value::Kind::Xml: string(v.xml()->toXmlString()); break;
            case Value::Kind::Array: array(*v.array()); break;
            case Value::Kind::Object: object(*v.object()); break;
        }
    }

    std::string out;

private:
    // path_ holds only the containers being written now, from the root down. One met again below
    // itself is therefore a cycle, while one shared by two siblings is simply written twice.
    void enter(const void* container) {
        if (path_.size() >= Json::kMaxDepth)
            throw JsonError("Cannot write JSON nested deeper than " + std::to_string(Json::kMaxDepth) + " levels");
        for (const void* p : path_)
            if (p == container) throw JsonError("Cannot write a cyclic structure as JSON");
        path_.push_back(container);
    }

    // Callers have already run enter, so path_.size() is at least 1 and the subtraction cannot
    // wrap. With indent 2, items of the outermost container get (1+1-1)*2 = 2 spaces and its
    // closing bracket (1+0-1)*2 = 0.
    void newline(std::size_t extra) {
        if (options_.indent <= 0) return;
        out += '\n';
        out.append((path_.size() + extra - 1) * static_cast<std::size_t>(options_.indent), ' ');
    }

    void array(const ArrayData& a) {
        enter(&a);
        out += '[';
        for (std::size_t i = 0; i < a.items.size(); ++i) {
            if (i) out += ',';
            newline(1);
            write(a.items[i]);
        }
        if (!a.items.empty()) newline(0);
        out += ']';
        path_.pop_back();
    }

    void object(const ObjectData& o) {
        enter(&o);
        out += '{';
        // Skipped members rule out placing commas by position. The flag also shows whether
        // anything was written, so an object with only undefined members comes out as {}.
        bool first = true;
        for (const auto& [key, value] : o.members()) {
            if (value.isUndefined()) continue;
            if (!first) out += ',';
            first = false;
            newline(1);
            string(key);
            out += options_.indent > 0 ? ": " : ":";
            write(value);
        }
        if (!first) newline(0);
        out += '}';
        path_.pop_back();
    }

    void number(double d) {
        if (!std::isfinite(d)) out += "null";
        else out += NumberToString(d);
    }

    void string(std::string_view s) {
        static const char* const kHex = "0123456789abcdef";
        out += '"';
        for (char ch : s) {
            // Where char is signed, UTF-8 bytes from 0x80 up would be negative without the cast
            // and be escaped as control characters; with it they pass through unchanged.
            auto c = static_cast<unsigned char>(ch);
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += kHex[c >> 4];
                        out += kHex[c & 15];
                    } else {
                        out += ch;
                    }
            }
        }
        out += '"';
    }

    const JsonOptions& options_;
    std::vector<const void*> path_;
};

}  // namespace

Value Json::parse(std::string_view text, const JsonOptions& options) {
    // The parser takes a NUL byte for the end of the text; anywhere in JSON text it is malformed
    // (inside a string it must be escaped), so what follows it is not silently ignored.
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw JsonError("Malformed JSON at offset " + std::to_string(nul + 1) + ": NUL byte", nul + 1);
    ValueBuilder builder(options);
    bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (!ok) {
        throw JsonError(builder.error().empty() ? std::string("Malformed JSON") : builder.error(),
                        builder.errorOffset());
    }
    return builder.result();
}

std::string Json::stringify(const Value& value, const JsonOptions& options) {
    Writer writer(options);
    writer.write(value);
    // out is a member, not a local, so a plain return would copy the whole text.
    return std::move(writer.out);
}

}  // namespace platform
