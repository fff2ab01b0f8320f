/*
 * Finds wording faults in a text by scanning its bytes, and lets listed exceptions pass.
 * collectConfigIds gathers the id-shaped names of a parsed configuration; checkShownText takes
 * that set, reduces the text with shownWords and scans the result twice, first by whole words,
 * then by neighbouring characters. A finding can then be put to excuse, together with the list
 * that readTextExceptions loaded. Nothing is kept between calls, so the set and the list belong to
 * the caller.
 */
#include "ShotTextCheck.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/Value.h"

namespace zavtest {

namespace {

// Plain ASCII ranges, whatever the locale. The bytes of a multi-byte UTF-8 character fall in none
// of them, so such a character ends a word and never counts as a letter.
bool lower(char c) { return c >= 'a' && c <= 'z'; }
bool upper(char c) { return c >= 'A' && c <= 'Z'; }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool alnum(char c) { return lower(c) || upper(c) || digit(c); }
bool word(char c) { return alnum(c) || c == '_'; }

// The part of `text` around [at, at + n), a few characters each side, not cutting a character in two.
std::string around(const std::string& text, std::size_t at, std::size_t n) {
    constexpr std::size_t kSide = 12;
    std::size_t b = at > kSide ? at - kSide : 0;
    // Either end may land inside a UTF-8 character, so b then steps back and e forward to its
    // edge. With at = 20 and n = 9 in a long text the cut starts out as [8, 41).
    std::size_t e = std::min(text.size(), at + n + kSide);
    while (b > 0 && (static_cast<unsigned char>(text[b]) & 0xC0) == 0x80) --b;
    while (e < text.size() && (static_cast<unsigned char>(text[e]) & 0xC0) == 0x80) ++e;
    return text.substr(b, e - b);
}

// An id shape: a name with "_" between letters or digits ("A_1001_2", "UI_bg_9slice"), or letters
// followed by digits ("m001", "M1").
bool idShaped(const std::string& t) {
    if (t.size() < 2) return false;
    for (std::size_t i = 1; i + 1 < t.size(); ++i)
        if (t[i] == '_' && alnum(t[i - 1]) && alnum(t[i + 1])) return true;
    // Without an inner "_" the whole string must be letters, then digits: "m001" passes with i =
    // 1, while "Gate" (i reaches the end), "9a" (i = 0) and "x10y" fail.
    std::size_t i = 0;
    while (i < t.size() && (lower(t[i]) || upper(t[i]))) ++i;
    if (i == 0 || i == t.size()) return false;
    for (std::size_t j = i; j < t.size(); ++j)
        if (!digit(t[j])) return false;
    return true;
}

// Walks nested objects and arrays depth first. It only adds to ids, so several configurations can
// share one set.
void collect(const platform::Value& v, std::set<std::string>& ids) {
    if (v.isObject()) {
        for (const auto& [key, member] : v.object()->members()) {
            if (const std::string name = key.str(); idShaped(name)) ids.insert(name);
            collect(member, ids);
        }
    } else if (v.isArray()) {
        for (const auto& item : v.array()->items) collect(item, ids);
    } else if (v.isString()) {
        if (idShaped(v.asString())) ids.insert(v.asString());
    }
}

}  // namespace

void collectConfigIds(const platform::Value& config, std::set<std::string>& ids) { collect(config, ids); }

std::string shownWords(const std::string& text) {
    // "1 < 2" holds no markup and comes back untouched, but once one tag or entity start is seen,
    // every "<" in the text is read as a tag's start.
    bool markup = false;
    for (std::size_t i = 0; i + 1 < text.size() && !markup; ++i)
        markup = (text[i] == '<' && (lower(text[i + 1]) || upper(text[i + 1]) || text[i + 1] == '/')) ||
                 (text[i] == '&' && (lower(text[i + 1]) || text[i + 1] == '#'));
    if (!markup) return text;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') {
            const std::size_t end = text.find('>', i);
            if (end == std::string::npos) {
                out += text.substr(i);
                break;
            }
            // The name keeps its "/" and is lowercased, so "</P>" reads as "/p". A break is added
            // only after text that does not end in one: "<P>Line one.</P><P>Line two.</P>" gives
            // two lines with no empty line between them.
            std::string name;
            for (std::size_t j = i + 1; j < end && (alnum(text[j]) || text[j] == '/'); ++j)
                name += static_cast<char>(std::tolower(static_cast<unsigned char>(text[j])));
            // A line's or a paragraph's edge breaks the line; the other tags only colour what they hold.
            if (name == "br" || name == "p" || name == "/p" || name == "li" || name == "div" || name == "/div")
                if (!out.empty() && out.back() != '\n') out += '\n';
            i = end;
        } else if (c == '&') {
            const std::size_t end = text.find(';', i);
            // A ";" more than eight bytes on is not taken as the end of this "&"; the empty entity
            // matches nothing and the "&" stays as written.
            const std::string entity = end == std::string::npos || end - i > 8 ? "" : text.substr(i + 1, end - i - 1);
            static const std::pair<const char*, const char*> kEntities[] = {
                {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
            bool known = false;
            for (const auto& [e, v] : kEntities)
                if (entity == e) out += v, known = true;
            if (!known && entity.size() > 1 && entity[0] == '#') {
                const long code = entity[1] == 'x' ? std::strtol(entity.c_str() + 2, nullptr, 16)
                                                   : std::strtol(entity.c_str() + 1, nullptr, 10);
                // Only ASCII codes fit in one UTF-8 byte: "&#64;" and "&#x40;" both give "@",
                // while "&#233;" stays as typed.
                if (code > 0 && code < 0x80) out += static_cast<char>(code), known = true;
            }
            // Jumping past the entity keeps its result from being read again: "&amp;lt;" gives
            // "&lt;", not "<".
            if (known) i = end;
            else out += c;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<TextFinding> checkShownText(const std::string& shown, const std::set<std::string>& configIds) {
    const std::string text = shownWords(shown);
    std::vector<TextFinding> out;
    const std::size_t n = text.size();
    // Words: runs of letters, digits and "_".
    for (std::size_t i = 0; i < n;) {
        if (!word(text[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && word(text[j])) ++j;
        const std::string w = text.substr(i, j - i);
        // Whole words are compared, case included, so "null_" is not "null". A word like "HP200"
        // has an id's shape too, so without a "_" it is a fault only when configIds holds it.
        if (w == "undefined" || w == "null" || w == "NaN" || w == "nan" || w == "inf" || w == "Infinity")
            out.push_back({"missing value", around(text, i, w.size())});
        else if (i > 0 && text[i - 1] == '@')
            ;  // a placeholder, below
        else if (configIds.count(w) || (w.find('_') != std::string::npos && idShaped(w)))
            out.push_back({"raw id", around(text, i, w.size())});
        i = j;
    }
    // Findings of this pass come after all those of the word pass, wherever they stand in the
    // text.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const char c = text[i];
        // "@0", "@date": not the "@" of an address ("name@host").
        if (c == '@' && word(text[i + 1]) && (i == 0 || !alnum(text[i - 1])))
            out.push_back({"placeholder", around(text, i, 2)});
        // Two blanks between words, or a blank before a stop, where a word was left out.
        if (c == ' ' && i > 0 && text[i - 1] != ' ' && text[i - 1] != '\n') {
            const char next = text[i + 1];
            const bool stop = next == '.' || next == ',' || next == '!' || next == '?' || next == ';' || next == ':';
            // "Loading ..." passes because a second dot follows; in "You got ." the text ends
            // after the first, so it is reported.
            const bool ellipsis = next == '.' && i + 2 < n && text[i + 2] == '.';
            if (next == ' ') {
                std::size_t k = i + 1;
                while (k < n && text[k] == ' ') ++k;
                if (k < n && text[k] != '\n') out.push_back({"missing word", around(text, i, k - i)});
                // Skips the rest of the run so that it is reported once: in "Spend  coins?" i = 5
                // and k = 7, and the scan goes on at 7. The copy in c is still a blank, so the
                // checks below find nothing in this round.
                i = k - 1;
            } else if (stop && !ellipsis) {
                out.push_back({"missing word", around(text, i, 2)});
            }
        }
        // "lanesAttack", "3%All": a word's end directly followed by a capitalised word; "Attack10%": a
        // word of three letters or more directly followed by a number.
        if (i + 2 < n && (lower(c) || digit(c) || c == '%') && upper(text[i + 1]) && lower(text[i + 2]))
            out.push_back({"run together", around(text, i, 3)});
        // "Lv5" has only two letters before its digit and "MP3" has a capital there, so both pass.
        if (lower(c) && digit(text[i + 1]) && i >= 2 && (lower(text[i - 1]) || upper(text[i - 1])) &&
            (lower(text[i - 2]) || upper(text[i - 2])))
            out.push_back({"run together", around(text, i, 2)});
    }
    return out;
}

std::vector<TextException> readTextExceptions(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + " cannot be read");
    std::vector<TextException> out;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Skipped lines are counted too, so the number is the line's place in the file.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        // A trailing tab makes an empty last cell, and a line of blanks alone is a single cell;
        // both throw.
        if (cells.size() != 4 || cells[0].empty() || cells[1].empty() || cells[2].empty() || cells[3].empty())
            throw std::runtime_error(path + ":" + std::to_string(number) +
                                     ": want four tab-separated cells: road, kind, within, reason");
        out.push_back({cells[0], cells[1], cells[2], cells[3], number});
    }
    return out;
}

// The first matching entry wins, and the result points into exceptions, so that vector must
// outlive it unchanged. The entry's within is sought in the whole text, not in the finding's
// piece: one entry covers every finding of its kind there.
const TextException* excuse(const std::vector<TextException>& exceptions, const std::string& road,
                            const TextFinding& finding, const std::string& text) {
    for (const auto& e : exceptions)
        if ((e.road == "*" || e.road == road) && e.kind == finding.kind && text.find(e.within) != std::string::npos)
            return &e;
    return nullptr;
}

}  // namespace zavtest
