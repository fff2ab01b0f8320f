/*
 * Walks a value depth first and builds its text on the way back up, and converts between byte
 * vectors and hex text. A single map of visited containers is passed by reference through the
 * recursion, so byte arrays, arrays and objects share one numbering across the whole tree.
 */
#pragma once
// A compact text form of a Value for test expectations: kinds are visible (1 is an int, 1d a
// double), members keep their order, and a container met again is shown as @N (its visit index),
// so shared members and cycles can be asserted too.

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "platform/Value.h"
#include "platform/utils/ByteArray.h"

namespace testing_net {

inline std::string valueText(const platform::Value& v, std::map<const void*, int>& seen) {
    using K = platform::Value::Kind;
    auto number = [](double d) {
        if (std::isnan(d)) return std::string("NaN");
        if (std::isinf(d)) return std::string(d > 0 ? "Inf" : "-Inf");
        char buf[64];
        // 17 significant digits tell any two different doubles apart, so 0.1 prints as
        // 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.17g", d);
        return std::string(buf);
    };
    auto visit = [&](const void* p, std::string& out) {
        auto it = seen.find(p);
        if (it != seen.end()) {
            out = "@" + std::to_string(it->second);
            return true;
        }
        // The size is read before the insertion, so the outermost container is 0. Registering it
        // before its members are walked is what ends a cycle: an array holding only itself gives
        // [@0], and one holding the same one-byte array twice gives [bytes(1),@1].
        seen.emplace(p, int(seen.size()));
        return false;
    };
    switch (v.kind()) {
    case K::Undefined: return "undefined";
    case K::Null: return "null";
    case K::Bool: return v.asBool() ? "true" : "false";
    case K::Int: return std::to_string(v.asInt());
    case K::Double: return number(v.asDouble()) + "d";
    case K::String: return "\"" + v.asString() + "\"";
    case K::Date: return "date(" + number(v.dateMs()) + ")";
    case K::Bytes: {
        std::string out;
        if (visit(v.bytes().get(), out)) return out;
        out = "bytes(";
        for (std::size_t i = 0; i < v.bytes()->length(); ++i) out += (i ? " " : "") + std::to_string((*v.bytes())[i]);
        return out + ")";
    }
    case K::Array: {
        std::string out;
        if (visit(v.array().get(), out)) return out;
        out = "[";
        bool first = true;
        // Named members come before the indexed items and share the comma flag: a:1 with item 2
        // gives [a:1,2].
        if (v.array()->assoc) {
            for (const auto& [k, m] : v.array()->assoc->members()) {
                out += (first ? "" : ",") + k + ":" + valueText(m, seen);
                first = false;
            }
        }
        for (const auto& item : v.array()->items) {
            out += (first ? "" : ",") + valueText(item, seen);
            first = false;
        }
        return out + "]";
    }
    case K::Object: {
        std::string out;
        if (visit(v.object().get(), out)) return out;
        const auto& o = *v.object();
        out = o.className.empty() ? "{" : o.className + "{";
        for (std::size_t i = 0; i < o.members().size(); ++i) {
            // The bar marks where the sealed members end: with sealedCount 1, three members give
            // {a:1|b:2,c:3}. With none or all of them sealed, no bar appears.
            if (i) out += i == o.sealedCount ? "|" : ",";
            out += o.members()[i].first + ":" + valueText(o.members()[i].second, seen);
        }
        return out + "}";
    }
    case K::Xml: return "xml";
    case K::Ref: return "ref";
    }
    return "?";
}

inline std::string valueText(const platform::Value& v) {
    // A fresh map for each call restarts the numbering at 0, so texts of separate values can be
    // compared.
    std::map<const void*, int> seen;
    return valueText(v, seen);
}

inline std::vector<std::uint8_t> hexBytes(const std::string& hex) {
    std::vector<std::uint8_t> out;
    int nibble = -1;
    for (char c : hex) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        // Separators are skipped without clearing a pending digit, so "A B" is the single byte
        // 171; an unpaired last digit adds nothing.
        if (d < 0) continue;
        if (nibble < 0) {
            nibble = d;
        } else {
            out.push_back(std::uint8_t(nibble * 16 + d));
            nibble = -1;
        }
    }
    return out;
}

// Bytes 10 and 255 give "0A FF", which hexBytes reads back to the same bytes.
inline std::string toHex(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ' ';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

}  // namespace testing_net
