#pragma once
// The text of the language table under a number, for code that names its texts by id:
//
//   text(20377)                 "Claimed"
//   text(20184, need)           "Opens at level @0" with @0 filled
//
// The one text-by-id lookup of the game (a missing id answers what GlobalLanguageStr answers).

#include <string>
#include <type_traits>
#include <utility>

#include "com/pelvan/game/global/GlobalLanguageStr.h"

namespace com::pelvan::game::global {

inline std::string text(int id) { return GlobalLanguageStr::getLanguageStr(platform::Value(id)); }

inline std::string text(int id, const GlobalLanguageStr::Args& args) {
    return GlobalLanguageStr::getLanguageStr(platform::Value(id), args);
}

template <class A0, class... A>
    requires(!std::is_same_v<std::decay_t<A0>, GlobalLanguageStr::Args>)
std::string text(int id, A0&& a0, A&&... rest) {
    return GlobalLanguageStr::getLanguageStr(platform::Value(id), std::forward<A0>(a0), std::forward<A>(rest)...);
}

}  // namespace com::pelvan::game::global
