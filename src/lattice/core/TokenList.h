#pragma once
// An ordered list of names that reads and writes as one string with the names separated by single
// spaces (a component's style names). Every call that changes the list dispatches "change" once,
// without bubbling and without data. Names compare by their characters; repeats set through
// `value` are kept, `add` and `toggle` never add a name that is there already.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/EventDispatcher.h"

namespace lattice::core {

class TokenList : public engine::events::EventDispatcher {
public:
    TokenList();

    // The names joined with single spaces ("" for an empty list).
    std::string value() const;
    // Nothing when the text equals the current value; otherwise the list becomes the pieces of the
    // text split at every single space (empty pieces are names too: "a  b" gives a, "", b, and the
    // empty string gives one empty name) and "change" is dispatched.
    void setValue(std::string_view value);
    // A null value raises TypeError (a null reference) and leaves the list as it was.
    void setValue(std::nullptr_t);
    void setValue(const char* value);

    int length() const noexcept { return static_cast<int>(mNames.size()); }
    // The name at index, or null when the index is outside the list.
    const std::string* item(int index) const noexcept;
    void add(std::string_view name);
    void remove(std::string_view name);
    void toggle(std::string_view name);
    bool contains(std::string_view name) const noexcept;

protected:
    // Nothing for a negative index; otherwise removes that name and dispatches "change".
    void removeAt(int index);

private:
    int indexOf(std::string_view name) const noexcept;

    std::vector<std::string> mNames;
};

}  // namespace lattice::core
