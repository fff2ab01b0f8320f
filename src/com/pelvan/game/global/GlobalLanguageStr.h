#pragma once
// The game's texts by id. Static only.
//
// A text comes from the server's message table (GlobalData::s_mConfig_msg) when that holds a string
// under the id, otherwise from the embedded language table (element "id" followed by the id). Its
// placeholders are filled from the further arguments:
// - a string, a number or a date fills "@" followed by its position ("@0", "@1", ...); a date is
//   written YYYY-MM-DD in the game zone;
// - an object (or an array) fills "@" followed by each of its keys with that member's value;
// - other values fill nothing.
// One scan from left to right: at each "@" the longest placeholder that names an argument is
// replaced ("@10" is argument 10 when there are eleven arguments, else "@1" followed by "0"), and
// substituted text is never scanned again, so a value holding "@0" stays as it is.

#include <string>
#include <vector>

#include "platform/Value.h"

namespace platform { class XmlNode; }

namespace com::pelvan::game::global {

class GlobalLanguageStr {
public:
    using Args = std::vector<platform::Value>;

    GlobalLanguageStr() = delete;

    // The text of `_id` (a number or a string) with its placeholders filled. An id without a text
    // gives the id itself (logged once per id), never an empty caption. Never fails.
    static std::string getLanguageStr(const platform::Value& _id, const Args& rest = {});
    template <class A0, class... A>
        requires(!std::is_same_v<std::decay_t<A0>, Args>)
    static std::string getLanguageStr(const platform::Value& _id, A0&& a0, A&&... rest) {
        return getLanguageStr(_id, Args{platform::Value(std::forward<A0>(a0)), platform::Value(std::forward<A>(rest))...});
    }

    // getLanguageStr, but `_default` when there is no text or it is empty.
    static std::string getStr(const platform::Value& _id, const std::string& _default = "", const Args& rest = {});
    template <class A0, class... A>
        requires(!std::is_same_v<std::decay_t<A0>, Args>)
    static std::string getStr(const platform::Value& _id, const std::string& _default, A0&& a0, A&&... rest) {
        return getStr(_id, _default, Args{platform::Value(std::forward<A0>(a0)), platform::Value(std::forward<A>(rest))...});
    }

    // The placeholders of `_str` filled from `args` (the rules above).
    static std::string replaceStrArr(const std::string& _str, const Args& args);

    // ---- The embedded language table ----
    // Replaces the table with the children of `root`: an element named "id" + text id holds the
    // text. Elements with other names are skipped.
    static void setLanguageTable(const platform::XmlNode& root);
    // Adds or replaces one text.
    static void setText(const std::string& id, const std::string& text);
    // The table's text of the id, or nullptr.
    static const std::string* findText(const std::string& id);
    static std::size_t languageTableSize();

    static void resetForTests();
};

}  // namespace com::pelvan::game::global
