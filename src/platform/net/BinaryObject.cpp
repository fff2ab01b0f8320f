/*
 * Encodes or decodes one whole value with a writer or reader made for that call, so references
 * never span two calls. It also takes apart graphs whose cycles would keep them alive.
 */
#include "platform/net/BinaryObject.h"

#include <unordered_set>

#include "platform/net/BinaryObjectWriter.h"

namespace platform::net {

std::vector<std::uint8_t> encodeValue(const Value& value) {
    BinaryObjectWriter writer;
    writer.writeValue(value);
    return writer.take();
}

Value decodeValue(std::span<const std::uint8_t> bytes, DecodeLimits limits) {
    BinaryObjectReader reader(bytes, limits);
    Value value = reader.readValue();
    reader.expectEnd();
    return value;
}

// Works in two passes: the first collects each container once, using its own stack instead of
// recursion, and the second empties them. Emptying during the walk would lose members not yet
// visited.
void releaseGraph(const Value& root) {
    std::unordered_set<const void*> seen;
    std::vector<Value> stack{root}, containers;
    while (!stack.empty()) {
        Value v = std::move(stack.back());
        stack.pop_back();
        if (v.isArray()) {
            // A container met again is skipped, so an array that holds itself ends the walk here.
            if (!seen.insert(v.array().get()).second) continue;
            for (const auto& item : v.array()->items) stack.push_back(item);
            if (v.array()->assoc) stack.emplace_back(v.array()->assoc);
            containers.push_back(std::move(v));
        } else if (v.isObject()) {
            if (!seen.insert(v.object().get()).second) continue;
            for (const auto& member : v.object()->members()) stack.push_back(member.second);
            containers.push_back(std::move(v));
        }
    }
    for (const Value& c : containers) {
        if (c.isArray()) {
            c.array()->items.clear();
            c.array()->assoc.reset();
        } else {
            c.object()->clear();
        }
    }
}

}  // namespace platform::net
