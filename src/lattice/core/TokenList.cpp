/*
 * Holds the names in a vector, searches it linearly and builds the joined text anew on each read.
 * Searches by name go through indexOf, and removeAt ignores its -1, so removing an absent name
 * sends nothing. The mutators finish changing the vector before they dispatch, so a listener reads
 * the new list.
 */
#include "lattice/core/TokenList.h"

#include "engine/events/Event.h"
#include "platform/errors/TypeError.h"

namespace lattice::core {

TokenList::TokenList() = default;

std::string TokenList::value() const {
    std::string text;
    for (std::size_t i = 0; i < mNames.size(); ++i) {
        if (i) text += ' ';
        text += mNames[i];
    }
    return text;
}

// The joined text is compared, so "" leaves an empty list empty, while on a list holding "a" it
// gives one empty name. "a b " gives a, b and an empty name, because the piece after the last
// space is added too.
void TokenList::setValue(std::string_view value) {
    if (value == this->value()) return;
    std::vector<std::string> names;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = value.find(' ', start);
        if (space == std::string_view::npos) {
            names.emplace_back(value.substr(start));
            break;
        }
        names.emplace_back(value.substr(start, space - start));
        start = space + 1;
    }
    // The pieces are copies, so a view into one of the old names stays readable until here.
    mNames = std::move(names);
    dispatchEventWith(engine::events::Event::CHANGE);
}

void TokenList::setValue(std::nullptr_t) {
    // Refused before anything changes, so the owner never loses its names without a "change".
    throw platform::errors::TypeError("Cannot access a property or method of a null object reference.", 1009);
}

void TokenList::setValue(const char* value) {
    // The null overload throws, so no string_view is built from a null pointer.
    if (!value) setValue(nullptr);
    setValue(std::string_view(value));
}

const std::string* TokenList::item(int index) const noexcept {
    if (index < 0 || index >= length()) return nullptr;
    return &mNames[static_cast<std::size_t>(index)];
}

int TokenList::indexOf(std::string_view name) const noexcept {
    for (std::size_t i = 0; i < mNames.size(); ++i) {
        if (mNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

void TokenList::add(std::string_view name) {
    if (indexOf(name) >= 0) return;
    mNames.emplace_back(name);
    dispatchEventWith(engine::events::Event::CHANGE);
}

void TokenList::remove(std::string_view name) { removeAt(indexOf(name)); }

void TokenList::toggle(std::string_view name) {
    const int index = indexOf(name);
    if (index < 0) {
        mNames.emplace_back(name);
        dispatchEventWith(engine::events::Event::CHANGE);
    } else {
        removeAt(index);
    }
}

bool TokenList::contains(std::string_view name) const noexcept { return indexOf(name) >= 0; }

void TokenList::removeAt(int index) {
    if (index < 0 || index >= length()) return;
    mNames.erase(mNames.begin() + index);
    dispatchEventWith(engine::events::Event::CHANGE);
}

}  // namespace lattice::core
