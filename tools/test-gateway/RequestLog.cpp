#include "RequestLog.h"

#include <vector>

#include "platform/Json.h"
#include "platform/Xml.h"

namespace zav::tools {

using platform::Json;
using platform::JsonOptions;
using platform::Value;

namespace {

class BoundedCopy {
public:
    explicit BoundedCopy(std::size_t budget) : left_(budget) {}

    Value copy(const Value& v, std::size_t depth) {
        charge(depth + 1);   // the log is written indented: a line of its own at this depth
        switch (v.kind()) {
            case Value::Kind::String: return text(v.asString());
            case Value::Kind::Xml: return text(v.xml()->toXmlString());
            case Value::Kind::Bytes:
            case Value::Kind::Ref: charge(4); return Value::null();
            case Value::Kind::Array:
            case Value::Kind::Object: return container(v, depth);
            default: charge(8); return v;
        }
    }

    bool exhausted() const { return left_ == 0; }

private:
    void charge(std::size_t n) { left_ -= std::min(left_, n); }

    Value text(const std::string& s) {
        charge(2);
        if (s.size() <= left_) {
            charge(s.size());
            return Value(s);
        }
        const std::size_t keep = left_;
        left_ = 0;
        return Value(s.substr(0, keep) + "[cut " + std::to_string(s.size() - keep) + " bytes]");
    }

    Value container(const Value& v, std::size_t depth) {
        const void* identity = v.isArray() ? static_cast<const void*>(v.array().get())
                                           : static_cast<const void*>(v.object().get());
        for (std::size_t i = 0; i < ancestors_.size(); ++i) {
            if (ancestors_[i] != identity) continue;
            std::string path = "$";
            for (std::size_t j = 0; j < i; ++j) path += steps_[j];
            charge(16 + path.size());
            return Value::newObject({{"$cycle", path}});
        }
        if (depth >= RequestLog::kMaxDepth) {
            charge(16);
            return Value::newObject({{"$cut", "too deep"}});
        }
        charge(depth + 3);   // the brackets, the closing one on a line of its own
        ancestors_.push_back(identity);
        steps_.emplace_back();
        Value out;
        if (v.isArray()) {
            out = Value::newArray();
            const auto& items = v.array()->items;
            std::size_t i = 0;
            for (; i < items.size() && !exhausted(); ++i) {
                steps_.back() = "[" + std::to_string(i) + "]";
                charge(1);
                out.push(copy(items[i], depth + 1));
            }
            if (i < items.size()) out.push(Value::newObject({{"$cut", Value(items.size() - i)}}));
        } else {
            out = Value::newObject();
            const auto& members = v.object()->members();
            std::size_t i = 0;
            for (; i < members.size() && !exhausted(); ++i) {
                const auto& [key, member] = members[i];
                if (member.isUndefined()) continue;   // JSON leaves these out
                steps_.back() = "." + key;
                charge(key.size() + 4);
                out.set(key, copy(member, depth + 1));
            }
            if (i < members.size()) out.set("$cut", Value(members.size() - i));
        }
        ancestors_.pop_back();
        steps_.pop_back();
        return out;
    }

    std::size_t left_;
    std::vector<const void*> ancestors_;
    std::vector<std::string> steps_;
};

}  // namespace

RequestLog::RequestLog(std::size_t maxEntries, std::size_t maxEntryBytes)
    : maxEntries_(maxEntries), maxEntryBytes_(maxEntryBytes) {}

Value RequestLog::loggable(const Value& value, std::size_t budgetBytes) {
    return BoundedCopy(budgetBytes).copy(value, 0);
}

void RequestLog::add(const Value& record) {
    Value entry = loggable(record, maxEntryBytes_);
    std::lock_guard lock(mutex_);
    ++added_;
    if (entry.isObject()) entry.set("seq", double(added_));
    if (maxEntries_ == 0) return;
    entries_.push_back(std::move(entry));
    while (entries_.size() > maxEntries_) entries_.pop_front();
}

std::size_t RequestLog::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::string RequestLog::json() const {
    // Values count their references without atomics: the entries are copied, written and dropped
    // under the lock, never while another thread adds or drops one.
    std::lock_guard lock(mutex_);
    Value all = Value::newArray();
    for (const auto& e : entries_) all.push(e);
    JsonOptions o;
    o.datesAsObjects = true;
    o.indent = 1;
    try {
        return Json::stringify(all, o);
    } catch (const std::exception& e) {
        // Entries are bounded copies, so this is not expected; the log still answers.
        Value error = Value::newArray({Value::newObject({{"error", std::string("cannot write the log: ") + e.what()}})});
        return Json::stringify(error, o);
    }
}

}  // namespace zav::tools
