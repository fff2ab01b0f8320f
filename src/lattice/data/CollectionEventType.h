#pragma once
// The event types a ListCollection sends besides the engine's "change". Each carries the index the
// operation worked at as its data ("reset" carries none).

#include <string_view>

namespace lattice::data {

class CollectionEventType {
public:
    CollectionEventType() = delete;

    static constexpr std::string_view RESET = "reset";
    static constexpr std::string_view ADD_ITEM = "addItem";
    static constexpr std::string_view REMOVE_ITEM = "removeItem";
    static constexpr std::string_view REPLACE_ITEM = "replaceItem";
    static constexpr std::string_view UPDATE_ITEM = "updateItem";
};

}  // namespace lattice::data
