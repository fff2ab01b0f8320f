/*
 * Turns the text of a play script into a list of actions, one for each line that holds more than
 * blanks and a comment. Loading reads the whole file into memory and hands it to the parser, which
 * strips the comment, picks the verb, splits the words and checks each argument before it stores
 * the action. The line's helper object carries the script name and line number, so a bad argument
 * is thrown as PlayScriptError reading "name:line: reason". The first error ends the parse and no
 * partial script is returned. Verbs, sub-commands and key names match in any case, while ids and
 * texts keep their spelling.
 */
#include "engine/play/PlayScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine::play {

namespace {

using Kind = PlayAction::Kind;

// Dropping \r as well lets a file with CRLF line ends parse like one with LF, since std::getline
// leaves the \r on the line. A string of blanks alone gives an empty one.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 can be in a plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// One is built for each line and keeps only a reference to the script name, so the name must
// outlive it.
struct LineReader {
    const std::string& name;
    int line;

    // Being noreturn, it can end a branch of a value-returning method, as in quoted, without a
    // dummy return.
    [[noreturn]] void fail(const std::string& what) const {
        throw PlayScriptError(name + ":" + std::to_string(line) + ": " + what, line);
    }

    // The line without its comment: `#` outside quotes starts one.
    std::string stripComment(const std::string& raw) const {
        bool quoted = false;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            // Skips the escaped character, so \" does not close the quote and a # after it still
            // belongs to the text: in "a\"#b" nothing is cut. Outside quotes a backslash is an
            // ordinary character.
            if (quoted && c == '\\') {
                ++i;
            } else if (c == '"') {
                quoted = !quoted;
            } else if (c == '#' && !quoted) {
                return raw.substr(0, i);
            }
        }
        if (quoted) fail("a quoted text is not closed");
        return raw;
    }

    // A quoted text starting at `at` (on the opening quote); `at` ends past the closing quote.
    std::string quoted(const std::string& s, std::size_t& at) const {
        std::string out;
        for (std::size_t i = at + 1; i < s.size(); ++i) {
            const char c = s[i];
            if (c == '"') {
                at = i + 1;
                return out;
            }
            if (c == '\\') {
                // A backslash as the last character has nothing to escape, so the loop ends and
                // the text is reported as not closed.
                if (++i >= s.size()) break;
                switch (s[i]) {
                    case 'n': out += '\n'; break;
                    case 't': out += '\t'; break;
                    case '"': out += '"'; break;
                    case '\\': out += '\\'; break;
                    default: {
                        std::string what = "unknown escape \\";
                        what.push_back(s[i]);
                        what.append(" in a quoted text");
                        fail(what);
                    }
                }
                continue;
            }
            out += c;
        }
        fail("a quoted text is not closed");
    }

    // Splits at blanks and tabs. A quote opens a quoted word only at the start of a word; inside
    // one, as in a"b, it is kept as written. A quoted "" gives an empty word that still counts,
    // which is why the checks below test for empty words.
    std::vector<std::string> words(const std::string& s) const {
        std::vector<std::string> out;
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == ' ' || s[i] == '\t') {
                ++i;
                continue;
            }
            if (s[i] == '"') {
                out.push_back(quoted(s, i));
                if (i < s.size() && s[i] != ' ' && s[i] != '\t') fail("a quoted text runs into the next word");
                continue;
            }
            const std::size_t e = s.find_first_of(" \t", i);
            out.push_back(s.substr(i, e == std::string::npos ? std::string::npos : e - i));
            i = e == std::string::npos ? s.size() : e;
        }
        return out;
    }

    // The text after the leading words: a quoted text alone, or the rest as written.
    std::string restText(const std::string& rest, const char* what) const {
        // Only the blanks around the text go; those inside an unquoted text stay. To keep leading
        // or trailing blanks, or a #, the text has to be quoted.
        const std::string r = trim(rest);
        if (r.empty()) fail(std::string(what) + " needs a text");
        if (r.front() != '"') return r;
        std::size_t at = 0;
        std::string text = quoted(r, at);
        if (!trim(r.substr(at)).empty()) fail(std::string("nothing may follow the quoted text of ") + what);
        return text;
    }

    // Both limits are inclusive. The whole word must be used up, so 12px fails at the p.
    double number(const std::string& word, const char* what, double low, double high) const {
        char* end = nullptr;
        const double v = std::strtod(word.c_str(), &end);
        // The empty word needs its own test, because strtod then stops at the terminator just as
        // it does after a full number. NaN must be refused here, since both range comparisons
        // below are false for it.
        if (word.empty() || *end != '\0' || !std::isfinite(v))
            fail(std::string(what) + " must be a number, not '" + word + "'");
        if (v < low || v > high) {
            std::ostringstream range;
            range << what << " must lie from " << low << " to " << high << ", not " << word;
            fail(range.str());
        }
        return v;
    }

    int whole(const std::string& word, const char* what, int low, int high) const {
        char* end = nullptr;
        const long v = std::strtol(word.c_str(), &end, 10);
        if (word.empty() || *end != '\0') fail(std::string(what) + " must be a whole number, not '" + word + "'");
        // The range is tested on the long, before the cast, so narrowing to int cannot change the
        // value.
        if (v < low || v > high)
            fail(std::string(what) + " must lie from " + std::to_string(low) + " to " + std::to_string(high) +
                 ", not " + word);
        return int(v);
    }

    std::string id(const std::string& word, const char* what) const {
        if (word.empty() ||
            !std::all_of(word.begin(), word.end(), [](unsigned char c) {
                return std::isalnum(c) || c == '_' || c == '.' || c == '-' || c == ':';
            }))
            fail(std::string(what) + " must be a name of letters, digits and _ . - :, not '" + word + "'");
        return word;
    }

    // The verb is counted too, so "tap X Y" has 3 words.
    void count(const std::vector<std::string>& w, std::size_t low, std::size_t high, const char* usage) const {
        if (w.size() < low || w.size() > high) fail(std::string("expected: ") + usage);
    }

    // Reads w[at] and w[at + 1] unchecked, so the caller has to run count first. The stage's far
    // edges are accepted as well as 0.
    void point(const std::vector<std::string>& w, std::size_t at, double& x, double& y) const {
        x = number(w[at], "X", 0, PlayScript::STAGE_WIDTH);
        y = number(w[at + 1], "Y", 0, PlayScript::STAGE_HEIGHT);
    }
};

// The rest of `s` after its first `n` words.
std::string afterWords(const std::string& s, int n) {
    // Each turn skips blanks, then a word. For "expect text  Hi" and n = 2, i goes 0, 6, 7, 11 and
    // the result is "  Hi", its blanks left for restText to trim. If nothing follows the last word
    // the result is empty, which restText reports as a missing text.
    std::size_t i = 0;
    for (int k = 0; k < n; ++k) {
        i = s.find_first_not_of(" \t", i);
        if (i == std::string::npos) return {};
        i = s.find_first_of(" \t", i);
        if (i == std::string::npos) return {};
    }
    return s.substr(i);
}

}  // namespace

// Returns false for an unknown name and leaves both codes untouched.
bool PlayScript::keyByName(const std::string& name, unsigned& keyCode, unsigned& charCode) {
    struct Key {
        const char* name;
        unsigned keyCode, charCode;
    };
    // The names must be lower case here, as the looked-up name is lowered before comparing.
    static const Key keys[] = {{"enter", 13, 13},  {"return", 13, 13}, {"escape", 27, 27}, {"backspace", 8, 8},
                               {"tab", 9, 9},      {"delete", 46, 127}, {"home", 36, 0},    {"end", 35, 0},
                               {"left", 37, 0},    {"right", 39, 0},   {"up", 38, 0},      {"down", 40, 0}};
    const std::string n = lower(name);
    for (const Key& k : keys) {
        if (n == k.name) {
            keyCode = k.keyCode;
            charCode = k.charCode;
            return true;
        }
    }
    return false;
}

PlayScript PlayScript::parse(const std::string& text, const std::string& name) {
    PlayScript script;
    script.name = name;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines are skipped, so numbers in errors and actions match the file.
        ++lineNo;
        const LineReader r{name, lineNo};
        // The comment goes first, so that blanks before the # are trimmed too: "tap 10 20  # go"
        // becomes "tap 10 20".
        const std::string s = trim(r.stripComment(raw));
        if (s.empty()) continue;
        PlayAction a;
        a.line = lineNo;
        a.source = s;
        const std::string verb = lower(s.substr(0, s.find_first_of(" \t")));
        // Handled before the split into words, which would refuse an unquoted text such as say
        // "hi"x, where a quote runs into the next word.
        if (verb == "type") {
            a.kind = Kind::Type;
            a.text = r.restText(afterWords(s, 1), "type");
            script.actions.push_back(std::move(a));
            continue;
        }
        const std::vector<std::string> w = r.words(s);
        const std::string what = w.size() > 1 ? lower(w[1]) : std::string();
        if (verb == "expect" && what == "text") {
            a.kind = Kind::ExpectText;
            // Taken from the line rather than from w, because splitting loses how many blanks
            // stood between unquoted words.
            a.text = r.restText(afterWords(s, 2), "expect text");
        } else if (verb == "tap" || verb == "press" || verb == "release") {
            r.count(w, 3, 3, (verb + " X Y").c_str());
            a.kind = verb == "tap" ? Kind::Tap : verb == "press" ? Kind::Press : Kind::Release;
            r.point(w, 1, a.x1, a.y1);
        } else if (verb == "drag") {
            r.count(w, 6, 6, "drag X1 Y1 X2 Y2 FRAMES");
            a.kind = Kind::Drag;
            r.point(w, 1, a.x1, a.y1);
            r.point(w, 3, a.x2, a.y2);
            a.count = r.whole(w[5], "FRAMES", 1, 10000);
        } else if (verb == "key") {
            r.count(w, 2, 2, "key NAME");
            a.kind = Kind::Key;
            a.text = w[1];
            if (!keyByName(w[1], a.keyCode, a.charCode))
                r.fail("unknown key '" + w[1] +
                       "' (Enter, Escape, Backspace, Tab, Delete, Home, End, Left, Right, Up, Down)");
        } else if (verb == "frames") {
            r.count(w, 2, 2, "frames N");
            a.kind = Kind::Frames;
            a.count = r.whole(w[1], "N", 1, 1000000);
        } else if (verb == "wait") {
            if (what == "screen" || what == "popup") {
                r.count(w, 3, 4, ("wait " + what + " ID [SECONDS]").c_str());
                a.kind = what == "screen" ? Kind::WaitScreen : Kind::WaitPopup;
                a.text = r.id(w[2], "ID");
                // Without SECONDS the action keeps the default that PlayAction gives it.
                if (w.size() == 4) a.seconds = r.number(w[3], "SECONDS", 0.001, MAX_WAIT_SECONDS);
            } else if (what == "battle-end" || what == "idle") {
                r.count(w, 2, 3, ("wait " + what + " [SECONDS]").c_str());
                a.kind = what == "idle" ? Kind::WaitIdle : Kind::WaitBattleEnd;
                if (w.size() == 3) a.seconds = r.number(w[2], "SECONDS", 0.001, MAX_WAIT_SECONDS);
            } else {
                r.fail("expected: wait screen ID, wait popup ID, wait battle-end or wait idle [SECONDS]");
            }
        } else if (verb == "expect") {
            if (what == "screen") {
                r.count(w, 3, 3, "expect screen ID");
                a.kind = Kind::ExpectScreen;
                a.text = r.id(w[2], "ID");
            } else if (what == "sent" || what == "not-sent") {
                r.count(w, 3, 3, ("expect " + what + " COMMAND").c_str());
                a.kind = what == "sent" ? Kind::ExpectSent : Kind::ExpectNotSent;
                a.text = r.id(w[2], "COMMAND");
            } else {
                r.fail("expected: expect screen ID, expect text \"TEXT\", expect sent COMMAND or expect not-sent COMMAND");
            }
        } else if (verb == "shot") {
            r.count(w, 2, 2, "shot FILE.png");
            a.kind = Kind::Shot;
            a.text = w[1];
            // The word count lets a quoted "" through, so the empty name is caught here.
            if (a.text.empty()) r.fail("shot needs a file name");
        } else if (verb == "explore") {
            r.count(w, 3, 4, "explore SEED STEPS [stay]");
            a.kind = Kind::Explore;
            a.seed = r.whole(w[1], "SEED", 0, 2147483647);
            a.count = r.whole(w[2], "STEPS", 1, 1000000);
            if (w.size() == 4 && w[3] != "stay") r.fail("expected: explore SEED STEPS [stay], not '" + w[3] + "'");
            // A fourth word can only be "stay" by now, in exactly that case, so its presence is
            // enough.
            a.stay = w.size() == 4;
        } else {
            r.fail("unknown action '" + w[0] +
                   "' (tap, press, release, drag, type, key, frames, wait, expect, shot, explore)");
        }
        // Reached only when every check on the line has passed, as a failed one throws. The type
        // action adds itself above.
        script.actions.push_back(std::move(a));
    }
    return script;
}

PlayScript PlayScript::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PlayScriptError("cannot read the play script '" + path + "'", 0);
    std::stringstream text;
    text << in.rdbuf();
    // Tests the file stream and not text: inserting an empty buffer sets the fail bit on text, yet
    // an empty file is valid and gives a script without actions.
    if (in.bad()) throw PlayScriptError("cannot read the play script '" + path + "'", 0);
    return parse(text.str(), path);
}

}  // namespace engine::play
