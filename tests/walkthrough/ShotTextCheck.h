#pragma once
// The words a shot shows, checked for the faults a player should never read: "undefined", "null",
// "NaN" where a value was missing; an unfilled placeholder ("@0", "@date", "@uname"); a raw
// configuration id (a hero, stage, item or picture name as the configuration spells it, or a text
// id the language table lacks); a doubled space or a blank before a stop where a word is missing;
// and two words run together at a join ("3%All", "lanesAttack").
//
// The run-together rule: a lowercase letter, a digit or "%" directly followed by an uppercase
// letter and a lowercase one ("xA" in "lanesAttack", "3%All"), or a word of three letters or more
// ending in a lowercase one directly followed by a digit ("Attack10%"): that is where two texts
// were put side by side without a blank. Words spelt so on purpose are listed as known exceptions.

#include <set>
#include <string>
#include <vector>

namespace platform { class Value; }

namespace zavtest {

struct TextFinding {
    std::string kind;    // "missing value", "placeholder", "raw id", "missing word", "run together"
    std::string piece;   // the offending part of the text, with a little of what stands around it
};

// The ids of a configuration (sys.get_config's "cfg" object) that must never be shown as they
// stand: every key and string value shaped like an id (a letter-and-digit name such as "m001", or
// a name with "_" in it such as "A_1001_2").
void collectConfigIds(const platform::Value& config, std::set<std::string>& ids);

// What a text field shows of its text: an HTML field's text without its tags (a line or paragraph
// edge as a line break) and with its entities read; any other text as it is.
std::string shownWords(const std::string& text);

// The faults of one shown text (a text field's whole text; an HTML field's as shownWords reads it).
std::vector<TextFinding> checkShownText(const std::string& text, const std::set<std::string>& configIds);

// A finding the check lets pass: on the road `road` ("*": every road), of kind `kind`, in a text
// that holds `within`; `reason` says why it is not a fault or who mends it.
struct TextException {
    std::string road, kind, within, reason;
    int line = 0;
};
// Reads the list of exceptions (tab-separated: road, kind, within, reason; "#" lines and blank
// lines skipped). A malformed line throws, naming it.
std::vector<TextException> readTextExceptions(const std::string& path);
const TextException* excuse(const std::vector<TextException>& exceptions, const std::string& road,
                            const TextFinding& finding, const std::string& text);

}  // namespace zavtest
