/*
 * Provides static helpers for game text and dynamic values: bracket markup turned into font tags
 * with line breaks, counted text widths, dates and durations, and merging, cloning, sorting and
 * random picks. Text is held as UTF-8 bytes while widths are counted by character or UTF-16 unit
 * through Utf16View, so byte offsets and counted positions must not be mixed. The markup path
 * reads the palette once and then feeds the text to a MarkerWriter between an outer opening and
 * closing tag. Recursive walks over values carry a ValuePath that stops them at cycles and at its
 * bounds. coverObj keeps its last rate in rateY for later calls, and texts that need words get
 * them through the s_languageText hook.
 */
#include "com/pelvan/utils/Tools.h"

#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "com/pelvan/utils/HtmlTextFormat.h"
#include "com/pelvan/utils/NumberRules.h"
#include "com/pelvan/utils/Utf16View.h"
#include "platform/QualifiedClassName.h"
#include "platform/ValuePath.h"
#include "platform/System.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/errors/TypeError.h"
#include "platform/net/BinaryObject.h"
#include "platform/utils/DateNow.h"
#include "platform/utils/Random.h"
#include "platform/utils/Trace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace com::pelvan::utils {

using platform::Value;

const std::vector<std::string> Tools::BAN_LIST{";", "&", ">", "<", "$", "\x16", "\x03", "\\"};
const std::vector<std::string> Tools::BAN_LIST2{"(", ")", "[", "]", "{", "}"};

namespace {

[[noreturn]] void throwNullArgument(const char* name) {
    throw platform::errors::TypeError(std::string("Parameter ") + name + " must be non-null.", 2007);
}

// Also used when a value is simply not an array, so callers see the same error as for a null.
// Because it does not return, the code after such a check may use array() directly.
[[noreturn]] void throwNullReference() {
    throw platform::errors::TypeError("Cannot access a property or method of a null object reference.", 1009);
}

// ---- Colour markup ------------------------------------------------------------------------------

// Appends "#" and the colour in lowercase hexadecimal without leading zeros.
void appendColour(std::string& out, std::uint32_t colour) {
    // A 32-bit value has at most eight hexadecimal digits, so nine bytes are enough. Leading zeros
    // are dropped: 0x00FF00 is written as #ff00 and black as #0.
    char buf[9];
    auto res = std::to_chars(buf, buf + sizeof buf, colour, 16);
    out += '#';
    out.append(buf, res.ptr);
}

void appendInt(std::string& out, long long n) {
    // The longest 64-bit number has 20 characters with its sign, so the conversion cannot run out
    // of room.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, res.ptr);
}

// The shortest text that reads back as the same number (the runtime's number-to-text form).
void appendNumber(std::string& out, double d) {
    // Inside this range the number-to-text form has no exponent, so the quick conversion can
    // serve; everything else, NaN and infinities included, goes to the platform's own conversion.
    if (std::isfinite(d) && std::fabs(d) < 1e21 && (d == 0 || std::fabs(d) >= 1e-6)) {
        char buf[32];
        auto res = std::to_chars(buf, buf + sizeof buf, d);
        // Without a given format to_chars picks the shorter of the plain and the exponent form, so
        // 100000 comes out as 1e+05. Such a text is thrown away and the platform writes the number
        // instead.
        if (std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)).find('e') == std::string_view::npos) {
            out.append(buf, res.ptr);
            return;
        }
    }
    out += platform::NumberToString(d);
}

// The arrays are indexed by the result of markerPair: 0 for parentheses, 1 for square brackets, 2
// for braces. The base colour belongs to the outer tag, not to a pair.
struct Palette {
    std::uint32_t base = 0;
    bool active[3] = {false, false, false};
    std::uint32_t colour[3] = {0, 0, 0};
    bool guide = false;
};

// A pair is active when its entry is a non-zero unsigned whole number.
Palette readPalette(const ColorList& list) {
    Palette p;
    p.guide = list.is(HtmlTextFormat::COLOR_GUIDE2);
    // The entry is wrapped to 32 bits rather than refused, so -1 becomes 0xffffffff.
    p.base = static_cast<std::uint32_t>(platform::ToInt32(list.number(0)));
    for (std::size_t k = 0; k < 3; ++k) {
        // Entry 0 of the list is the base colour, so pair k reads entry k + 1. A 0 switches the
        // pair off, which means black given as 0 cannot colour a pair; its brackets then stay in
        // the text as ordinary characters.
        if (list.isUnsignedWhole(k + 1) && list.number(k + 1) != 0) {
            p.active[k] = true;
            p.colour[k] = platform::ToUint32(list.number(k + 1));
        }
    }
    return p;
}

// The game's text of the id as a caption shows it (the id itself where the table has none).
std::string languageStr(int id) { return Tools::s_languageText ? Tools::s_languageText(id, nullptr) : std::to_string(id); }

// The brackets are ASCII, and in UTF-8 the bytes of longer characters are all 0x80 or above. Text
// can therefore be searched for markers byte by byte without hitting the middle of a character.
int markerPair(char c) {
    switch (c) {
        case '(': case ')': return 0;
        case '[': case ']': return 1;
        case '{': case '}': return 2;
        default: return -1;
    }
}

bool isOpening(char c) { return c == '(' || c == '[' || c == '{'; }

bool isActiveMarker(const Palette& p, char c) {
    const int k = markerPair(c);
    return k >= 0 && p.active[k];
}

// The tag pieces of a coloured span: with size and face (the line breaker and the colour builder)
// or with the colour alone (changeColor).
struct MarkupStyle {
    const char* open;        // before the colour text
    const char* sizeAttr;    // before the guide size
    const char* faceAttr;    // before the font name; null: no face attribute
    const char* close;       // after the font name of a plain span
    const char* closeBold;   // after the font name of a bold span
    const char* end;         // closing a plain span
    const char* endBold;     // closing a bold span
};

constexpr MarkupStyle kSpanStyle{"<FONT COLOR=\"", "\" size=\"", "\" face=\"", "\">", "\"><b>", "</FONT>",
                                 "</b></FONT>"};
constexpr MarkupStyle kChangeStyle{"<FONT COLOR=\"", nullptr, nullptr, "\">", "\"><b>", "</FONT>", "</b></FONT>"};

// Holds references and a view, not copies, so it must not outlive the palette, the style and the
// font name it was built with; formatLineX keeps it as a local for that reason.
struct MarkerWriter {
    const Palette& palette;
    const MarkupStyle& style;
    std::string_view font;
    double guideSize;   // the size of the guide palette's parenthesis spans

    // Translates one byte: an opening marker starts a font tag, a closing one ends it, and
    // everything else, inactive brackets included, is copied. No count of open spans is kept, so
    // the text itself has to pair its brackets.
    void append(std::string& out, char c) const {
        const int k = markerPair(c);
        if (k < 0 || !palette.active[k]) {
            out += c;
            return;
        }
        if (!isOpening(c)) {
            // Parentheses make plain spans, the other two pairs bold ones. The choice here must
            // match the one made for the opening marker, so that the bold tag is closed exactly
            // when it was opened, and before the font tag.
            out += k == 0 ? style.end : style.endBold;
            return;
        }
        out += style.open;
        appendColour(out, palette.colour[k]);
        // Parentheses of the guide palette alone get a size of their own. formatLineX sets it to
        // 0.7 of the text's size, so 20 gives 14.
        if (k == 0 && palette.guide && style.sizeAttr) {
            out += style.sizeAttr;
            appendNumber(out, guideSize);
        }
        if (style.faceAttr) {
            out += style.faceAttr;
            out += font;
        }
        out += k == 0 ? style.close : style.closeBold;
    }

    void append(std::string& out, std::string_view text) const {
        for (char c : text) append(out, c);
    }
};

// A tag: "<" followed by a letter, "/" or "!", up to the next ">". Returns its length, 0 when the
// text at `pos` is no tag.
std::size_t tagLength(std::string_view text, std::size_t pos) {
    // The character after the sign decides, so the sign in "1 < 2 > 0" is plain text because a
    // blank follows it. A tag that is never closed gives 0 as well and is then measured and copied
    // like other characters.
    if (pos + 1 >= text.size() || text[pos] != '<') return 0;
    const char c = text[pos + 1];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!')) return 0;
    const std::size_t end = text.find('>', pos + 2);
    return end == std::string_view::npos ? 0 : end - pos + 1;
}

// An entity: "&name;", "&#n;" or "&#xh;". Returns its length (0 when none) and the character it
// stands for.
std::size_t entityLength(std::string_view text, std::size_t pos, char32_t& codePoint) {
    // Bounds the scan, so a lone ampersand in a long text costs at most a short look ahead; a
    // longer sequence is not taken as an entity.
    constexpr std::size_t kMax = 32;
    if (pos >= text.size() || text[pos] != '&') return 0;
    std::size_t i = pos + 1;
    auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto isHex = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    if (i < text.size() && text[i] == '#') {
        ++i;
        const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
        if (hex) ++i;
        const std::size_t start = i;
        std::uint32_t value = 0;
        while (i < text.size() && i - pos < kMax && (hex ? isHex(text[i]) : isDigit(text[i]))) {
            const char c = text[i];
            // Setting bit 0x20 turns a capital letter into a small one, so F and f both give 15.
            const std::uint32_t digit = isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
            // The value sticks at 0x110000, one past the last Unicode code point. That is small
            // enough for the next multiplication by 16 to fit into 32 bits, so a long row of
            // digits cannot wrap round to a valid character.
            value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
            ++i;
        }
        // At least one digit and the closing semicolon are required; otherwise the ampersand is an
        // ordinary character.
        if (i == start || i >= text.size() || text[i] != ';') return 0;
        codePoint = value;
        return i - pos + 1;
    }
    const std::size_t start = i;
    while (i < text.size() && i - pos < kMax && (isAlpha(text[i]) || (i > start && isDigit(text[i])))) ++i;
    if (i == start || i >= text.size() || text[i] != ';') return 0;
    const std::string_view name = text.substr(start, i - start);
    // The name is not looked up: whatever is not nbsp is measured as one printable ASCII
    // character. The non-breaking space is 160, outside that range, and so counts as a full unit
    // in lineWeight.
    codePoint = name == "nbsp" ? 0xA0 : 'x';   // the other names stand for printable ASCII
    return i - pos + 1;
}

// Half a unit for printable ASCII, one for any other UTF-16 unit.
double lineWeight(char32_t codePoint, int units) {
    // A character made of two UTF-16 units counts as two full ones. With a line of 21 units this
    // leaves room for 42 ASCII letters or 21 ideographs.
    if (units == 2) return 2;
    return codePoint >= 32 && codePoint <= 126 ? 0.5 : 1;
}

// A character of a word in an alphabetic script: a line is not broken between two of them while
// the line has a space to break at. Ideographs and kana (from U+1100 on) may break anywhere.
bool isWordCharacter(char32_t codePoint) { return codePoint > ' ' && codePoint < 0x1100; }

// The length of a word in UTF-16 units, tags counting 0 and entities 1; `newlineAt` gets the
// counted position of its first "\n" (npos when none).
std::size_t wordLength(std::string_view word, std::size_t& newlineAt) {
    // Only the first line break is reported, and the break itself counts as one unit. For "ab", a
    // break and "cd" the length is 5 and the position 2. formatLineX subtracts the two to learn
    // what the word leaves on the new line.
    newlineAt = std::string_view::npos;
    std::size_t n = 0;
    for (std::size_t i = 0; i < word.size();) {
        // Tags are tested first, then entities, and only what is neither is decoded as a
        // character. Another order would count the letters of a tag or an entity as visible text.
        if (const std::size_t t = tagLength(word, i)) { i += t; continue; }
        char32_t cp;
        if (const std::size_t e = entityLength(word, i, cp)) { i += e; n += cp >= 0x10000 ? 2 : 1; continue; }
        const auto ch = Utf16View::decode(word, i);
        if (ch.codePoint == '\n' && newlineAt == std::string_view::npos) newlineAt = n;
        n += static_cast<std::size_t>(ch.units);
        i += ch.size;
    }
    return n;
}

void appendFontOpen(std::string& out, std::uint32_t colour, int size, std::string_view font, bool bold) {
    out += "<font color=\"";
    appendColour(out, colour);
    out += "\" size=\"";
    appendInt(out, size);
    out += "\" face=\"";
    out += font;
    out += bold ? "\"><b>" : "\">";
}

void appendFontClose(std::string& out, bool bold) { out += bold ? "</b></font>" : "</font>"; }

std::string repeat(std::string_view s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

// ---- Colour markup and line breaking -------------------------------------------------------------

std::string Tools::escapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    // One pass over the source keeps the ampersands written here from being escaped a second time;
    // replacing the characters one kind after another would depend on doing the ampersand first.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Tools::escapeMarkedText(std::string_view text) {
    std::string out;
    // Works on the already escaped text, whose entities contain no brackets. Each bracket becomes
    // a numeric entity, 40 for an opening parenthesis, so formatLineX later measures it as one
    // character but does not see a marker.
    for (const char c : escapeText(text)) {
        if (markerPair(c) < 0) {
            out += c;
            continue;
        }
        out += "&#";
        appendInt(out, static_cast<unsigned char>(c));
        out += ';';
    }
    return out;
}

std::string Tools::formatLineX(std::string_view value, ColorList colorList, int lineMax, int size, bool b,
                               std::string_view /*hAlign*/) {
    if (lineMax < 1) lineMax = 21;
    if (value.empty()) return {};
    // The default has to be in place before readPalette looks at the list.
    if (colorList.isNull()) colorList = kDefaultPalette;
    const Palette palette = readPalette(colorList);
    const std::string_view fontName = global::GlobalConfig::FONT_0;
    const bool wordMode = global::MainConfig::s_isEnglish;
    const MarkerWriter markers{palette, kSpanStyle, fontName, 0.7 * size};

    // One allocation: room for every marker's tag, every break and the outer tag.
    std::size_t markerBytes = 0, spaces = 0;
    // An estimate to save reallocations; the text is correct even if it proves too small. The 12
    // bytes for a closing marker cover the longest closing piece, which has eleven.
    const std::size_t openTag = 64 + fontName.size();
    for (char c : value) {
        if (c == ' ') ++spaces;
        else if (isActiveMarker(palette, c)) markerBytes += isOpening(c) ? openTag : 12;
    }
    const std::size_t breaks = wordMode ? spaces + 2 : value.size() / static_cast<std::size_t>(std::max(lineMax / 2, 1)) + 2;
    std::string out;
    out.reserve(value.size() + markerBytes + breaks + 1 + 2 * openTag);
    appendFontOpen(out, palette.base, size, fontName, b);

    double w = 0;
    if (wordMode) {
        // Word mode counts whole UTF-16 units where the other mode counts ASCII as half, so the
        // limit is doubled: 21 becomes 42.
        const double limit = 2.0 * lineMax;
        // Words are split at spaces outside tags.
        std::size_t start = 0;
        for (;;) {
            std::size_t end = start;
            while (end < value.size() && value[end] != ' ') {
                const std::size_t t = tagLength(value, end);
                // A tag is stepped over in one go, so the blanks between its attributes do not
                // split it into words.
                end += t ? t : 1;
            }
            const std::string_view word = value.substr(start, end - start);
            // Two blanks in a row give an empty word, for which nothing is written, so they shrink
            // to one: "a", two blanks and "b" become "a b " with a blank at the end. A lone active
            // marker is written without a blank after it.
            if (word.empty() || (word.size() == 1 && isActiveMarker(palette, word[0]))) {
                markers.append(out, word);
            } else {
                std::size_t newlineAt;
                const auto len = static_cast<double>(wordLength(word, newlineAt));
                // Runs at most twice. With a limit of 20, 15 units on the line and a word of 8,
                // the first turn gives 24, writes a break and clears w; the second gives 9 for the
                // word on its new line. The broke flag keeps a second break from being written.
                for (bool broke = false;;) {
                    // A word that fills a whole line gains nothing from moving. Setting w to 0
                    // means no break is written before it, and it is never cut in the middle.
                    if (len >= limit) {
                        w = 0;
                    } else if (newlineAt != std::string_view::npos && static_cast<double>(newlineAt) + w < limit) {
                        // The word brings its own line break, so what counts for the next word is
                        // the part from that break on: 5 - 2 = 3 for the word "ab", break, "cd".
                        w = len - static_cast<double>(newlineAt);
                    } else {
                        // The extra unit is the blank written after the word.
                        w += len + 1;
                    }
                    if (w > limit && !broke) {
                        out += '\n';
                        w = 0;
                        broke = true;
                        continue;
                    }
                    break;
                }
                // Tags are copied untouched, so brackets inside their attributes are not turned
                // into font tags; the rest goes through the marker writer byte by byte.
                for (std::size_t i = 0; i < word.size();) {
                    if (const std::size_t t = tagLength(word, i)) {
                        out.append(word.substr(i, t));
                        i += t;
                    } else {
                        markers.append(out, word[i]);
                        ++i;
                    }
                }
                out += ' ';
            }
            if (end >= value.size()) break;
            start = end + 1;
        }
    } else {
        const double limit = lineMax;
        // The line's last space (its offset in `out`) and the width after it: a word that runs
        // over the end of the line moves to the next one whole, the space becoming the break.
        std::size_t spaceAt = std::string::npos;
        double afterSpace = 0;
        bool inWord = false;
        for (std::size_t i = 0; i < value.size();) {
            const char c = value[i];
            // Tags and active markers are handled before any measuring because they take no width.
            // An inactive bracket falls through and counts as half a unit like other printable
            // ASCII.
            if (const std::size_t t = tagLength(value, i)) {
                out.append(value.substr(i, t));
                i += t;
                continue;
            }
            if (isActiveMarker(palette, c)) {
                markers.append(out, c);
                ++i;
                continue;
            }
            double weight;
            // The byte length of this character or entity in the source; inside the loop it hides
            // the method's font size, which was used before.
            std::size_t size;
            char32_t cp;
            if (const std::size_t e = entityLength(value, i, cp)) {
                // An entity is measured as the character it stands for but copied in its source
                // form below, so it is never split by a break.
                weight = lineWeight(cp, cp >= 0x10000 ? 2 : 1);
                size = e;
            } else {
                const auto ch = Utf16View::decode(value, i);
                cp = ch.codePoint;
                weight = lineWeight(cp, ch.units);
                size = ch.size;
            }
            w += weight;
            const bool wordCharacter = isWordCharacter(cp);
            // The width already includes this character, so a line may be filled exactly and the
            // break comes with the first character too many.
            if (w > limit) {
                if (cp == ' ') {
                    // A space that ends a full line becomes the break.
                    out += '\n';
                    w = 0;
                    spaceAt = std::string::npos;
                    inWord = false;
                    i += size;
                    continue;
                }
                // With a limit of 5, "abcd efghij" reaches 5.5 at the j. The blank after abcd is
                // overwritten with a break, and w becomes 2.5 for efghi plus 0.5 for j, that is 3.
                // The replacement is one byte for one byte, so nothing in the output shifts.
                if (wordCharacter && inWord && spaceAt != std::string::npos) {
                    out[spaceAt] = '\n';
                    w = afterSpace + weight;
                } else {
                    // Without a blank to use, or where the character may start a line by itself,
                    // the break goes directly before it.
                    out += '\n';
                    w = weight;
                }
                // The remembered blank belongs to the finished line; using it again would put a
                // break into text that is already placed.
                spaceAt = std::string::npos;
            }
            out.append(value.substr(i, size));
            afterSpace += weight;
            // The size test leaves out a blank written as an entity: its last byte in the output
            // is a semicolon, and overwriting that would damage the entity.
            if (cp == ' ' && size == 1) {
                spaceAt = out.size() - 1;
                afterSpace = 0;
            }
            // A literal line break in the source starts a new count; one written as an entity is
            // only measured.
            if (cp == '\n' && size == 1) {
                w = 0;
                spaceAt = std::string::npos;
            }
            inWord = wordCharacter;
            i += size;
        }
    }
    appendFontClose(out, b);
    return out;
}

std::string Tools::formatHtmlText(std::string_view _str, std::uint32_t _color, bool _b, int _sizes,
                                  std::string_view _font, int _lineMax) {
    const std::string font = _font.empty() ? global::GlobalConfig::FONT_0 : std::string(_font);
    std::string broken;
    // Any _lineMax outside 1 to 999 leaves the text unbroken. The result of formatLineX must stay
    // in broken, declared outside this block, because _str becomes a view of it. It also brings
    // its own font tag of size 20, which ends up inside the one written below.
    if (_lineMax >= 1 && _lineMax <= 999) {
        broken = formatLineX(_str, nullptr, _lineMax, 20, false);
        _str = broken;
    }
    std::string out;
    out.reserve(_str.size() + 64 + font.size());
    appendFontOpen(out, _color, _sizes, font, _b);
    out += _str;
    appendFontClose(out, _b);
    return out;
}

// Uses the proportions of lineWeight doubled, to stay in whole numbers: 1 for printable ASCII, 2
// for other characters, 4 for those needing two UTF-16 units. Two letters and one ideograph give
// 4.
int Tools::getCharLength(std::string_view _srcStr) {
    int n = 0;
    for (const auto& ch : Utf16View(_srcStr)) {
        if (ch.units == 2) n += 4;
        else n += ch.codePoint >= 32 && ch.codePoint <= 126 ? 1 : 2;
    }
    return n;
}

int Tools::getCharLength(std::string_view _srcStr, const std::vector<std::string>& _banList) {
    std::string text(_srcStr);
    // The entries are taken out one after another in list order, so removing an early one may join
    // characters into a later one, which is then removed too.
    for (const std::string& banned : _banList) {
        // An empty entry would match at every position and move the inner loop forward by nothing,
        // so it would never end.
        if (banned.empty()) continue;
        std::string kept;
        kept.reserve(text.size());
        for (std::size_t i = 0; i < text.size();) {
            if (text.compare(i, banned.size(), banned) == 0) {
                i += banned.size();
            } else {
                kept += text[i];
                ++i;
            }
        }
        text.swap(kept);
    }
    return getCharLength(text);
}

// Breaks plain text at a width counted as in getCharLength, with _insertStr as the break. Unlike
// formatLineX it knows no tags, entities or markers, so those would be counted like ordinary
// characters.
std::string Tools::formatLine(std::string_view _srcStr, std::string_view _insertStr, int _lineMax,
                              const std::vector<std::string>& _exception) {
    // Two is the width of one ordinary wide character, so smaller limits are raised to it.
    if (_lineMax < 2) _lineMax = 2;
    std::string out;
    out.reserve(_srcStr.size() + _srcStr.size() / 8);
    int w = 0;
    // As in formatLineX: a word that runs over the line's end moves whole to the next line when the
    // line has a space before it, that space giving way to the break.
    std::size_t spaceAt = std::string::npos;
    int afterSpace = 0;
    bool inWord = false;
    for (const auto& ch : Utf16View(_srcStr)) {
        const std::string_view bytes = _srcStr.substr(ch.offset, ch.size);
        if (bytes == "\n") {
            out += '\n';
            w = 0;
            spaceAt = std::string::npos;
            inWord = false;
            continue;
        }
        int weight = ch.units == 2 ? 4 : (ch.codePoint >= 32 && ch.codePoint <= 126 ? 1 : 2);
        // The comparison is with a single character, so an entry of several characters never
        // matches. A matching character is still written but takes no room.
        if (std::find(_exception.begin(), _exception.end(), bytes) != _exception.end()) weight = 0;
        w += weight;
        const bool wordCharacter = isWordCharacter(ch.codePoint);
        if (w > _lineMax) {
            if (wordCharacter && inWord && spaceAt != std::string::npos) {
                // With a limit of 6, "ab cdefg" reaches 7 at the f. The blank gives way to
                // _insertStr, and w becomes 3 for cde plus 1 for f, that is 4.
                out.replace(spaceAt, 1, _insertStr);
                w = afterSpace + weight;
            } else {
                // A blank that runs over the limit also comes here: it is kept and opens the new
                // line, whereas formatLineX lets it become the break.
                out += _insertStr;
                w = weight;
            }
            spaceAt = std::string::npos;
        }
        out += bytes;
        afterSpace += weight;
        if (bytes == " ") {
            // The offset stays valid because text is only appended until it is used, and the
            // replacement above is followed by forgetting it.
            spaceAt = out.size() - 1;
            afterSpace = 0;
        }
        inWord = wordCharacter;
    }
    return out;
}

// _length counts repeats of _code, not characters, so a two-character _code with 3 gives six
// characters. A negative length gives an empty line.
std::string Tools::getLine(int _length, std::string_view _code, std::string_view _align, int _size) {
    if (_code.empty()) _code = "=";
    if (_align.empty()) _align = "center";
    return HtmlTextFormat::format(repeat(_code, static_cast<std::size_t>(std::max(_length, 0))), _align, 0xDDDDDD,
                                  _size);
}

std::string Tools::formatHtmlTextBr(const Value& _arr, std::string_view _align) {
    if (!_arr.isArray()) throwNullReference();
    std::string out;
    for (const Value& item : _arr.array()->items) {
        out += "<P ALIGN=\"";
        out += _align;
        out += "\">";
        out += item.toString();
        out += "</P>";
    }
    return out;
}

// Every item is followed by a blank, the last one too: the items 1 and 2 give "1 2 ".
std::string Tools::formatHtmlTextBr2(const Value& _arr) {
    if (!_arr.isArray()) throwNullReference();
    std::string out;
    for (const Value& item : _arr.array()->items) {
        out += item.toString();
        out += ' ';
    }
    return out;
}

std::string Tools::clearLine(std::string_view _srcStr) {
    std::string out(_srcStr);
    for (std::string_view what : {std::string_view("\n"), std::string_view("<br>"), std::string_view("</br>")}) {
        // Each of the three pieces is searched once, so at most its first occurrence is taken out;
        // later ones stay.
        const std::size_t at = out.find(what);
        if (at != std::string::npos) out.erase(at, what.size());
    }
    return out;
}

// A loose test on the first of each sign: "a < b > c" counts as markup, while a text whose first
// closing sign precedes its first opening one does not. setText chooses its path by this answer.
bool Tools::isHtml(std::string_view _str) {
    const std::size_t lt = _str.find('<');
    const std::size_t gt = _str.find('>');
    return lt != std::string_view::npos && gt != std::string_view::npos && lt < gt;
}

bool Tools::hasText(std::string_view _str, const std::vector<std::string>& _checkList) {
    for (const std::string& entry : _checkList) {
        // An empty entry is found in every text, so a list holding one makes the answer true.
        if (_str.find(entry) != std::string_view::npos) return true;
    }
    return false;
}

// ---- Strings and numbers ---------------------------------------------------------------------------

std::int32_t Tools::toInt(double _num) { return NumberRules::toInt(_num); }

std::int32_t Tools::toEffectiveInt(std::int32_t _num, std::int32_t _effectiveNum) {
    return NumberRules::toEffectiveInt(_num, _effectiveNum);
}

std::string Tools::formateNum(double _num) {
    double unit = 10000;
    std::string word = "w";
    // The unit and its word, "10000_w", when the texts give one; otherwise those defaults.
    static const std::string kNone;
    const std::string text = s_languageText ? s_languageText(20483, &kNone) : std::string();
    if (!text.empty()) {
        const std::size_t bar = text.find('_');
        // Without an underscore the whole text is the unit and the word is empty. Text that is no
        // number ends as 0, which the test on the unit below turns into "do not shorten".
        unit = platform::ToInt32(platform::StringToNumber(text.substr(0, bar)));
        word = bar == std::string::npos ? std::string() : text.substr(bar + 1);
    }
    // The size is cut on the absolute value, so negative numbers shorten toward zero: with 10000
    // and w, 123456 gives 12w and -123456 gives -12w. Shortening starts at ten units, so 99999 is
    // written in full.
    const double v = std::fabs(_num);
    std::string out = _num < 0 ? "-" : "";
    // A unit that is no positive number shortens nothing.
    if (unit > 0 && v >= unit * 10) {
        out += platform::NumberToString(std::floor(v / unit));
        out += word;
    } else {
        out += platform::NumberToString(v);
    }
    return out;
}

std::string Tools::formateIntToStrBy0(std::int32_t _num, std::int32_t _l) {
    // Adding a power of ten puts a 1 in front of the zeros, and the first character is then
    // dropped: 7 with _l 3 becomes 1007 and then 007. This holds for values from 0 to 999 there;
    // 1234 would become 2234 and lose its first digit.
    const std::string s = platform::NumberToString(_num + std::pow(10.0, _l));
    return s.empty() ? s : s.substr(1);
}

std::string Tools::fillSpace(std::string_view _srcStr, int _lineMax, bool _isFront) {
    const int w = getCharLength(_srcStr);
    std::string out(_srcStr);
    // The gap is measured in the width of getCharLength, in which a blank counts 1, so texts with
    // wide characters line up by width and not by number of characters.
    if (w < _lineMax) out.insert(_isFront ? 0 : out.size(), static_cast<std::size_t>(_lineMax - w), ' ');
    return out;
}

std::string Tools::fillStr(std::string_view _srcStr, int _fillLength, std::string_view _fillcode, bool _isFront) {
    // The gap is counted in UTF-16 units and _fillcode is repeated once for each missing one. "7"
    // filled to 3 with "0" in front gives 007; a longer _fillcode overshoots the asked length.
    const long long n = static_cast<long long>(_fillLength) - static_cast<long long>(Utf16View(_srcStr).length());
    if (n <= 0) return std::string(_srcStr);
    const std::string fill = repeat(_fillcode, static_cast<std::size_t>(n));
    return _isFront ? fill + std::string(_srcStr) : std::string(_srcStr) + fill;
}

std::string Tools::insertStr(std::string_view _srcStr, std::string_view _insertStr, int _spaceNum, int _loopMax) {
    // A group of no characters would never consume the text, so the smallest group is one unit.
    const std::size_t g = static_cast<std::size_t>(std::max(_spaceNum, 1));
    std::string out;
    out.reserve(_srcStr.size() + _insertStr.size() * 4);
    std::string_view rest = _srcStr;
    // A _loopMax below 1 means no limit. "abcdef" in threes with "-" gives "abc-def-", because the
    // second group is still full; with _loopMax 1 the rest is added unsplit and the result is
    // "abc-def".
    for (int groups = 0; _loopMax < 1 || groups < _loopMax; ++groups) {
        const Utf16View view(rest);
        const std::size_t cut = view.byteOffset(g);
        const std::string_view group = rest.substr(0, cut);
        rest = rest.substr(cut);
        out += group;
        if (Utf16View(group).length() < g) break;
        out += _insertStr;
    }
    out += rest;
    return out;
}

std::string Tools::replaceString(std::string_view _srcStr, std::string_view _findStr, std::string_view _placeStr) {
    std::string out;
    // An empty search text matches before every character and at the end, so "ab" with "-" gives
    // "-a-b-".
    if (_findStr.empty()) {
        out.reserve(_srcStr.size() * (_placeStr.size() + 1) + _placeStr.size());
        for (const auto& ch : Utf16View(_srcStr)) {
            out += _placeStr;
            out += _srcStr.substr(ch.offset, ch.size);
        }
        out += _placeStr;
        return out;
    }
    out.reserve(_srcStr.size());
    std::size_t pos = 0;
    for (;;) {
        const std::size_t at = _srcStr.find(_findStr, pos);
        if (at == std::string_view::npos) break;
        out += _srcStr.substr(pos, at - pos);
        out += _placeStr;
        // The search goes on behind the match in the source, so inserted text is never searched
        // and matches do not overlap: replacing "aa" by "b" in "aaa" gives "ba".
        pos = at + _findStr.size();
    }
    out += _srcStr.substr(pos);
    return out;
}

std::string Tools::replaceAllBySplit(std::string_view _strSource, std::string_view _strReplaceFrom,
                                     std::string_view _strRepalceTo) {
    // Differs from replaceString only for an empty search text: the replacement then stands
    // between the characters and not at the ends, so "ab" with "-" gives "a-b".
    if (!_strReplaceFrom.empty()) return replaceString(_strSource, _strReplaceFrom, _strRepalceTo);
    std::string out;
    bool first = true;
    for (const auto& ch : Utf16View(_strSource)) {
        if (!first) out += _strRepalceTo;
        first = false;
        out += _strSource.substr(ch.offset, ch.size);
    }
    return out;
}

std::string Tools::clearString(std::string_view _srcStr) {
    std::string out;
    out.reserve(_srcStr.size());
    for (char c : _srcStr) {
        // All three pairs go, whatever palette the text was meant for; the text between them
        // stays.
        if (markerPair(c) < 0) out += c;
    }
    return out;
}

std::string Tools::clearHtmlTag(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    const std::size_t lastGt = value.rfind('>');
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '<' && lastGt != std::string_view::npos && lastGt > i) {
            // The search cannot fail, because the condition has made sure that a closing sign lies
            // further on. The loop's own step then moves past it. An opening sign with none after
            // it is copied as text.
            i = value.find('>', i + 1);
            continue;
        }
        out += value[i];
    }
    return out;
}

bool Tools::strIsNull(const Value& _str) {
    if (_str.isNullish()) return true;
    return _str.isString() && _str.asString().empty();
}

bool Tools::strIsNumber(const Value& _str) {
    if (_str.isNullish()) return false;
    const std::string s = _str.toString();
    // Tests the text form, so the number 12 and the string "12" both pass, while "-5", "1.5" and
    // an empty string fail.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Tools::strIsHalf(std::string_view _str) {
    // Only the first UTF-16 unit is looked at; what follows it has no influence.
    const int unit = Utf16View(_str).firstUnit();
    return unit < 256;
}

void Tools::toTrace(const Value& obj) {
    if (!com::pelvan::global::MainConfig::s_isDebug) return;
    const std::string text = obj.toString();
    std::fprintf(stderr, "%s\n", text.c_str());
}

namespace {

// Says which keys a dump may write without quotes: letters, digits and underscores, not starting
// with a digit.
bool isBareKey(std::string_view key) {
    if (key.empty() || (key[0] >= '0' && key[0] <= '9')) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

void newlineTabs(std::string& out, int tabs) {
    out += '\n';
    out.append(static_cast<std::size_t>(std::max(tabs, 0)), '\t');
}

}  // namespace

namespace {

const char* const kDumpCycle = "<cycle>";
const char* const kDumpCut = "<...>";

// Writes a value as readable text, going down into arrays and objects. Kinds without a case of
// their own add nothing, so such a member shows its key with nothing after the colon.
void appendDump(std::string& out, const Value& obj, int step, platform::ValuePath& path) {
    switch (obj.kind()) {
        case Value::Kind::Undefined:
        case Value::Kind::Null: out += "null"; return;
        case Value::Kind::Bool: out += obj.asBool() ? "true" : "false"; return;
        case Value::Kind::Int:
        case Value::Kind::Double: out += platform::NumberToString(obj.asDouble()); return;
        case Value::Kind::String: out += "\"" + obj.asString() + "\""; return;
        case Value::Kind::Date: out += "new Date(" + platform::NumberToString(obj.dateMs()) + ")"; return;
        case Value::Kind::Array:
        case Value::Kind::Object: break;
        default: return;
    }
    // The scope marks this container as being on the current path and must live until its members
    // are written. It refuses one that is already on the path or lies past a bound, and a short
    // marker is written in its place.
    platform::ValuePath::Scope in(path, obj);
    if (!in) {
        out += in.step() == platform::ValuePath::Step::Cycle ? kDumpCycle : kDumpCut;
        return;
    }
    const std::int32_t n = Tools::getElementNum(obj);
    // Only containers with more than one element are spread over lines, one element each; {a:1}
    // stays on its line. Named members of an array count here, although just its items are
    // written.
    const bool multi = n > 1;
    if (multi && step > 0) newlineTabs(out, step);
    const bool isArray = obj.isArray();
    out += isArray ? '[' : '{';
    bool any = false;
    auto item = [&](const std::string* key, const Value& v) {
        if (multi) newlineTabs(out, step + 1);
        if (key) {
            if (isBareKey(*key)) out += *key;
            else out += "\"" + *key + "\"";
            out += ':';
        }
        appendDump(out, v, step + 1, path);
        out += ',';
        any = true;
    };
    if (isArray) {
        for (const Value& v : obj.array()->items) item(nullptr, v);
    } else {
        for (const auto& [name, v] : obj.object()->members()) {
            const std::string key = name.str();
            item(&key, v);
        }
    }
    // Takes off the comma after the last element. An empty container ends with its opening bracket
    // at this point, which must not be removed.
    if (any) out.pop_back();
    if (multi) newlineTabs(out, step);
    out += isArray ? ']' : '}';
}

}  // namespace

std::string Tools::toString(const Value& obj, int _step, bool /*_isTranslate*/) {
    std::string out;
    platform::ValuePath path;
    appendDump(out, obj, _step, path);
    return out;
}

std::string Tools::getVerson() {
    // The current time and a random number make the text differ from call to call; the random part
    // separates calls made in the same millisecond.
    return "?v=" + platform::NumberToString(platform::utils::dateNowMs()) + "_" +
           platform::NumberToString(platform::utils::randomNumber() * 1000000);
}

bool Tools::s_isIOS() {
    std::string name = platform::System::osName();
    // The character is passed as unsigned because toupper is undefined for negative values, which
    // a plain char may hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name == "IOS";
}

bool Tools::s_isAndroid() {
    std::string name = platform::System::osName();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == "android";
}

// ---- Native text fields and bitmaps ---------------------------------------------------------------

void Tools::setText(platform::text::TextField* _tf, const platform::Value& _str, std::uint32_t _color) {
    if (!_tf) throwNullReference();
    // The mouse flag doubles as the mark of a field not yet treated: it is switched off here, so
    // the shift below happens once however often the text is set. Switching it on again elsewhere
    // would shift the field again.
    if (_tf->mouseEnabled()) {
        if (s_isIOS()) {
            // Every format here has a size; the 4 pixels of a format without one cannot arise.
            const double size = _tf->defaultTextFormat().size;
            const double moved = _tf->y() + (std::isfinite(size) ? size / 4 : 4.0);
            _tf->setY(std::isfinite(moved) ? std::trunc(moved) : _tf->y());
        }
        _tf->setMouseEnabled(false);
    }
    const std::string text = platform::ToString(_str);
    if (isHtml(text)) {
        _tf->setHtmlText(text);
    } else {
        _tf->setText(text);
        // 0xFFFFFFFF stands for "no colour given". A text with markup does not get here, so _color
        // has no effect on it.
        if (_color != 0xFFFFFFFF) {
            platform::text::TextFormat colour;
            colour.color = _color;
            _tf->setTextFormat(colour, -1, -1, platform::text::TextFormat::COLOR);
        }
    }
}

std::shared_ptr<platform::display::Bitmap> Tools::textBitmap(const std::string& _msg, int _widthLine) {
    platform::text::TextField field;
    field.setAutoSize("left");
    field.setMultiline(true);
    field.setHtmlText(_msg);
    // The extra leading has to be set before the bitmap is made, since getBitmap takes its size
    // from the field's box.
    if (field.numLines() > 1) {
        platform::text::TextFormat spaced;
        spaced.leading = 3;
        field.setTextFormat(spaced, -1, -1, platform::text::TextFormat::LEADING);
    }
    auto bitmap = getBitmap(field, 1);
    // _widthLine only limits the width of the finished bitmap; the text is not broken anew. Values
    // below 1 mean no limit.
    if (_widthLine >= 1 && bitmap->width() > _widthLine) bitmap->setWidth(_widthLine);
    return bitmap;
}

std::shared_ptr<platform::display::Bitmap> Tools::getBitmap(platform::text::TextField& _mc, int _vhInt) {
    // The field's bounds in its own space are its box; a box too large for a bitmap is cut.
    constexpr double kMaxSide = 16384;
    const double margin = double(_vhInt);
    // The margin is added on both sides and the matrix below shifts the text by it once, so a
    // field 100 wide with a margin of 1 gives 102. The lower limit of 1 keeps an empty field from
    // asking for a bitmap without area.
    const int w = int(std::clamp(std::trunc(_mc.width() + 2 * margin), 1.0, kMaxSide));
    const int h = int(std::clamp(std::trunc(_mc.height() + 2 * margin), 1.0, kMaxSide));
    auto data = std::make_shared<platform::display::BitmapData>(w, h, true, 0x00FFFFFF);
    const platform::geom::Matrix at(1, 0, 0, 1, margin, margin);
    _mc.drawInto(*data, &at);
    return std::make_shared<platform::display::Bitmap>(std::move(data));
}

// ---- Dates and durations ---------------------------------------------------------------------------

namespace {

constexpr const char* kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kWeekdays[7] = {"Sunday", "Monday", "TuesDay", "Wednesday", "Thursday", "Friday", "Saturday"};

void appendTwoDigits(std::string& out, int n) {
    if (n >= 0 && n < 10) out += '0';
    appendInt(out, n);
}

// The length of the run of `c` starting at `pos`, at most `max`.
std::size_t runLength(std::string_view text, std::size_t pos, char c, std::size_t max) {
    std::size_t n = 0;
    while (pos + n < text.size() && text[pos + n] == c && n < max) ++n;
    return n;
}

}  // namespace

std::string Tools::dateFormat(const Value& _o_, int /*_GMT*/, std::string_view format, double _mHours) {
    if (!_o_.isDate()) throwNullArgument("date");
    const double ms = _o_.dateMs();
    std::string out;
    out.reserve(format.size() + 16);
    // Token lengths are worked out here just as in the valid branch, so both cut a format at the
    // same places; a new token has to be added to both. "YYYY-MM" reads NaN-NaN.
    if (!GameCalendar::isValidTime(ms)) {
        // An invalid date (also one beyond the range dates hold) has no fields: every token reads NaN.
        for (std::size_t i = 0; i < format.size(); ++i) {
            const char c = format[i];
            std::size_t n = 0;
            switch (c) {
                case 'Y': n = runLength(format, i, c, 4); n = n >= 4 ? 4 : (n >= 2 ? 2 : 0); break;
                case 'M': case 'E': n = runLength(format, i, c, 4); break;
                case 'D': n = runLength(format, i, c, 2); break;
                case 'H': case 'N': case 'S': n = runLength(format, i, c, 2) == 2 ? 2 : 0; break;
                case 'A': case 'L': n = 1; break;
                default: break;
            }
            if (n == 0) {
                out += c;
            } else {
                out += "NaN";
                // One less than the token, because the loop adds the last step itself.
                i += n - 1;
            }
        }
    } else {
        const auto f = GameCalendar::fields(static_cast<std::int64_t>(std::floor(ms)));
        // A given hour, 0 included, replaces the date's own for the tokens A, H and L. It does not
        // move the day, the minutes or the seconds.
        const double h = _mHours > -1 ? _mHours : f.hours;
        const std::string_view month = kMonths[f.month];
        const std::string_view weekday = kWeekdays[f.weekday];
        // One left-to-right scan, the longest token first; what a token writes is never read again.
        for (std::size_t i = 0; i < format.size();) {
            const char c = format[i];
            std::size_t n = 1;
            switch (c) {
                case 'Y':
                    n = runLength(format, i, c, 4);
                    if (n >= 4) { n = 4; appendInt(out, f.year); }
                    else if (n >= 2) {
                        // Two or three letters both give the two-digit year. In the second case
                        // the third Y is read again on its own and copied, so 2024 becomes 24Y.
                        n = 2;
                        const std::string year = std::to_string(f.year);
                        out += year.size() >= 2 ? year.substr(year.size() - 2) : year;
                    } else { n = 1; out += c; }
                    break;
                case 'M':
                    // The month is stored from 0, so the numbers add 1. March reads March, Mar, 03
                    // and 3 for four, three, two and one letter.
                    n = runLength(format, i, c, 4);
                    if (n == 4) out += month;
                    else if (n == 3) out += month.substr(0, 3);
                    else if (n == 2) appendTwoDigits(out, f.month + 1);
                    else appendInt(out, f.month + 1);
                    break;
                case 'D':
                    n = runLength(format, i, c, 2);
                    if (n == 2) appendTwoDigits(out, f.day);
                    else appendInt(out, f.day);
                    break;
                case 'A': out += h < 12 ? "AM" : "PM"; break;
                case 'H':
                    if (runLength(format, i, c, 2) == 2) {
                        n = 2;
                        if (h >= 0 && h < 10) out += '0';   // two digits, as the minutes and seconds
                        // The hour may come from the caller with a fraction, so it is written as a
                        // general number: 9.5 gives 09.5.
                        appendNumber(out, h);
                    }
                    else out += c;
                    break;
                // The plain remainder by 12, so 15 gives 3 while noon and midnight both give 0.
                case 'L': appendNumber(out, std::fmod(h, 12.0)); break;
                case 'N':
                    if (runLength(format, i, c, 2) == 2) { n = 2; appendTwoDigits(out, f.minutes); }
                    else out += c;
                    break;
                case 'S':
                    if (runLength(format, i, c, 2) == 2) { n = 2; appendTwoDigits(out, f.seconds); }
                    else out += c;
                    break;
                case 'E':
                    // Numbers run from 1 for Sunday to 7 for Saturday, so two letters give 01 for
                    // a Sunday and one letter gives 1.
                    n = runLength(format, i, c, 4);
                    if (n == 4) out += weekday;
                    else if (n == 3) out += weekday.substr(0, 3);
                    else if (n == 2) { out += '0'; appendInt(out, f.weekday + 1); }
                    else appendInt(out, f.weekday + 1);
                    break;
                default: out += c; break;
            }
            i += n;
        }
    }
    // Depends only on the last letter of the format, so it also follows a single H that was copied
    // as text and the NaN of an invalid date.
    if (!format.empty() && format.back() == 'H') out += languageStr(20488);
    return out;
}

std::string Tools::dateFormatByMS(double _ms, std::string_view _format) {
    return dateFormat(Value::date(_ms), 0, _format);
}

Value Tools::getServerNowTimeDate(double _ms) { return Value::date(_ms); }

bool Tools::checkIsSameDay(double _aMS, double _bMS) { return GameCalendar::sameDayMs(_aMS, _bMS); }

bool Tools::checkIsPrevDay(double _aMS, double _bMS) {
    // Written as a negation so that NaN is refused too, since every comparison with NaN is false.
    if (!(_aMS > 0 && _bMS > 0)) return false;
    if (!GameCalendar::isValidTime(_aMS) || !GameCalendar::isValidTime(_bMS)) return false;
    const std::int64_t a = GameCalendar::dayNumber(static_cast<std::int64_t>(std::floor(_aMS)));
    const std::int64_t b = GameCalendar::dayNumber(static_cast<std::int64_t>(std::floor(_bMS)));
    // The order does not matter: true when the two times lie on neighbouring days, whichever comes
    // first. The same day gives false.
    return a - b == 1 || b - a == 1;
}

namespace {

struct Hms {
    std::int32_t hours, minutes, seconds;
};

// Hours are not folded into days: 90000 seconds give 25 hours, and callers that show days divide
// by 24 themselves. A negative duration counts as 0. 3725 gives 1, 2 and 5.
Hms splitSeconds(std::int32_t t) {
    if (t < 0) t = 0;
    return {t / 3600, (t % 3600) / 60, t % 60};
}


}  // namespace

std::string Tools::timeFormat(std::int32_t t, bool showHours, bool _showS) {
    const Hms x = splitSeconds(t);
    std::string out;
    // Without seconds the hours are written whatever showHours says, and the seconds place reads
    // 00: 3725 gives 01:02:00.
    if (!_showS) {
        appendTwoDigits(out, x.hours);
        out += ':';
        appendTwoDigits(out, x.minutes);
        out += ":00";
        return out;
    }
    // Under an hour the minutes stand without a leading zero unless hours are asked for: 125 gives
    // 2:05, or 00:02:05 with showHours.
    if (x.hours == 0 && !showHours) {
        appendInt(out, x.minutes);
    } else {
        appendTwoDigits(out, x.hours);
        out += ':';
        appendTwoDigits(out, x.minutes);
    }
    out += ':';
    appendTwoDigits(out, x.seconds);
    return out;
}

std::string Tools::timeFormatAll(std::int32_t t, bool needS) {
    const Hms x = splitSeconds(t);
    const std::int32_t days = x.hours / 24, hours = x.hours % 24;
    std::string out;
    auto unit = [&](std::int32_t n, int id) {
        appendInt(out, n);
        out += languageStr(id);
    };
    // The seconds of the longer form, in brackets and followed by their word; added when needS is
    // set.
    auto bracketedSeconds = [&] {
        out += '[';
        appendInt(out, x.seconds);
        out += ']';
        out += languageStr(20481);
    };
    // Starts at the largest unit that is not 0 and goes down to minutes, so 90061 gives 1 day, 1
    // hour and 1 minute. Below a minute the plain seconds show only without needS. With it, 45
    // gives just the bracketed part, and 0 returns a text of its own with nothing added.
    if (days >= 1) { unit(days, 20478); unit(hours, 20479); unit(x.minutes, 20480); }
    else if (hours >= 1) { unit(hours, 20479); unit(x.minutes, 20480); }
    else if (x.minutes >= 1) { unit(x.minutes, 20480); }
    else if (!needS) { unit(x.seconds, 20481); }
    else if (x.seconds < 1) { return languageStr(20482); }
    if (needS) bracketedSeconds();
    return out;
}

Value Tools::timeDay(std::int32_t t) {
    const std::int32_t days = splitSeconds(t).hours / 24;
    // Less than a full day gives null rather than a text with 0, so the caller can tell that there
    // is nothing to show.
    if (days < 1) return Value::null();
    std::string out;
    appendInt(out, days);
    out += languageStr(20478);
    return Value(std::move(out));
}

std::string Tools::timeFormatToDate(std::int32_t t, bool _hB) {
    const Hms x = splitSeconds(t);
    std::string out;
    if (x.hours >= 1) {
        // 90000 seconds read as 1 day and 1 hour, or as 25 hours when _hB is set. The minutes
        // follow in either case, even when they are 0.
        if (x.hours > 23 && !_hB) {
            appendInt(out, x.hours / 24);
            out += languageStr(20478);
            appendInt(out, x.hours % 24);
        } else {
            appendInt(out, x.hours);
        }
        out += languageStr(20479);
    }
    appendInt(out, x.minutes);
    out += languageStr(20487);
    return out;
}

std::string Tools::timeToFormatShort(std::int32_t time) {
    std::string out;
    // Only the largest fitting unit is shown, rounded down, so 7199 reads as 1 hour. Negative
    // times are not raised to 0 here and are written as seconds with their sign.
    if (time >= 3600) { appendInt(out, time / 3600); out += languageStr(20479); }
    else if (time >= 60) { appendInt(out, time / 60); out += languageStr(20480); }
    else { appendInt(out, time); out += languageStr(20481); }
    return out;
}

// ---- Records, arrays, random picks and versions ----------------------------------------------------

namespace {

// Visits the keys of a record (an array's indices, then its named members) in enumeration order.
template <class F>
void forEachMember(const Value& v, F&& f) {
    // Values that are neither objects nor arrays have no members, so the callback is not called
    // and functions built on this see them as empty. The callback should not add or remove members
    // of the value being walked.
    if (v.isObject()) {
        for (const auto& [key, member] : v.object()->members()) f(key.str(), member);
    } else if (v.isArray()) {
        const auto& data = *v.array();
        for (std::size_t i = 0; i < data.items.size(); ++i) f(std::to_string(i), data.items[i]);
        if (data.assoc) {
            for (const auto& [key, member] : data.assoc->members()) f(key.str(), member);
        }
    }
}

// The member `key` of a record or array (an array's index given as text).
const Value& memberOf(const Value& v, const std::string& key) {
    // Only a plain index counts as one: digits without a leading zero, so "01" is looked up as a
    // name. Fewer than ten digits also keeps stoul in range.
    if (v.isArray() && !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        (key.size() == 1 || key[0] != '0') && key.size() < 10) {
        return v.at(static_cast<std::size_t>(std::stoul(key)));
    }
    return v[key];
}

const char* const kLanguageStrName = "GlobalLanguageStr.getLanguageStr";
const char* const kNewDateName = "GlobalFunction.newDate";

void logRefused(const char* what, const platform::ValuePath& path) {
    // The counts are complete only after the walk, so callers ask for this line at the end; a walk
    // that went everywhere logs nothing.
    if (!path.refused()) return;
    platform::utils::trace(std::string("[Tools] ") + what + ": " + std::to_string(path.cycles()) +
                           " container(s) holding themselves and " + std::to_string(path.cut()) +
                           " past the depth or size bound were not walked into");
}

// The two calls the tutorial's data may name, "Class.function|argument"; any other text stays.
Value resolveGuideText(const Value& text) {
    const std::string& s = text.asString();
    for (const char* name : {kLanguageStrName, kNewDateName}) {
        const std::string_view n(name);
        if (s.compare(0, n.size(), n) != 0) continue;
        // A longer name that merely begins like one of the two is not a call, and its text stays
        // as it is.
        if (s.size() > n.size() && s[n.size()] != '|') continue;
        const bool hasArgument = s.size() > n.size();
        std::string argument;
        if (hasArgument) {
            const std::size_t start = n.size() + 1;
            // The argument ends at the next bar, so anything behind a second one is ignored.
            const std::size_t end = s.find('|', start);
            argument = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
        }
        // Compares pointers, not characters; this works because the loop takes its names from
        // these same constants.
        if (name == kLanguageStrName) {
            const int id = hasArgument ? platform::ToInt32(platform::StringToNumber(argument)) : 0;
            return Value(languageStr(id));
        }
        return GameCalendar::newDate(hasArgument ? Value(argument) : Value::null());
    }
    return text;
}

void resolveGuideSlot(Value& slot, platform::ValuePath& path);

// Resolves the tutorial texts of a copy in place. A slot is written only when its text changes: the
// copy is one decoded graph, and writing its own parts back into it would keep it alive for good.
// A container met again on the way down (the copy keeps the cycles of its source) is not resolved
// twice.
void resolveGuideIn(const Value& v, platform::ValuePath& path) {
    platform::ValuePath::Scope in(path, v);
    if (!in) return;
    if (v.isArray()) {
        for (Value& item : v.array()->items) resolveGuideSlot(item, path);
    } else if (v.isObject()) {
        auto& data = *v.object();
        for (std::size_t i = 0; i < data.size(); ++i) {
            if (Value* member = data.find(data.members()[i].first)) resolveGuideSlot(*member, path);
        }
    }
}

void resolveGuideSlot(Value& slot, platform::ValuePath& path) {
    if (!slot.isString()) {
        resolveGuideIn(slot, path);
        return;
    }
    Value resolved = resolveGuideText(slot);
    if (!resolved.identical(slot)) slot = std::move(resolved);
}

// A text at the top is answered with a new value. A container is changed in place and handed back,
// so it must be a copy that nobody else relies on, as formateGuideObj makes one.
Value resolveGuide(const Value& v) {
    if (v.isString()) return resolveGuideText(v);
    platform::ValuePath path;
    resolveGuideIn(v, path);
    logRefused("formateGuideObj", path);
    return v;
}

void requireArray(const Value& v) {
    if (!v.isArray()) throwNullReference();
}

}  // namespace

namespace {

Value coverWalk(const Value& src, const Value& aim, bool isCover, double rate, platform::ValuePath& path) {
    // With nothing to merge the source itself is returned, not a copy. A rate of 0 has this effect
    // even when covering was asked for, where the rate otherwise plays no part.
    if (!aim.toBoolean() || rate == 0) return src;
    Value result = Value::newObject();
    platform::ValuePath::Scope in(path, src);
    if (!in) return result;   // a record that holds itself, or past the depth: nothing merges into it
    // The walk follows the source's keys, so a key found only in the aim does not reach the
    // result.
    forEachMember(src, [&](const std::string& key, const Value& s) {
        const Value& a = memberOf(aim, key);
        // A 0, false or empty text in the aim counts as no entry, so covering cannot set a number
        // to 0.
        if (!a.toBoolean()) {
            result.set(key, s);
        } else if (s.isNumber() || s.isBool()) {
            // With a source of 10, an aim of 5 and a rate of 2 the result is 5 when covering and
            // 10 + 5 * 2 = 20 when adding. A bool takes part in the sum as 0 or 1.
            result.set(key, isCover ? a : Value(s.toNumber() + a.toNumber() * rate));
        } else {
            result.set(key, coverWalk(s, a, isCover, rate, path));
        }
    });
    return result;
}


}  // namespace

Value Tools::coverObj(const Value& _srcObj, const Value& _aimObj, bool _isCover, double _rate) {
    double rate;
    // kNoRate means "as last time": the rate of the latest call that gave one is used, so the
    // outcome depends on the order of calls. The walk gets the rate as an argument and does not
    // touch rateY.
    if (_rate == kNoRate) {
        rate = rateY;
    } else {
        rate = _rate;
        rateY = _rate;
    }
    platform::ValuePath path;
    Value result = coverWalk(_srcObj, _aimObj, _isCover, rate, path);
    logRefused("coverObj", path);
    return result;
}

Value Tools::clone(const Value& _obj) {
    // Writing the value out and reading it back gives a copy that shares no containers with the
    // source. Data nested too deeply makes the encoding throw EncodeError, which passes through to
    // the caller; formateGuideObj catches it.
    const auto bytes = platform::net::encodeValue(_obj);
    return platform::net::decodeValue(bytes);
}

Value Tools::formateGuideObj(const Value& obj) {
    if (obj.isNullish()) return Value::null();
    Value copy;
    try {
        copy = clone(obj);
    } catch (const platform::net::EncodeError& e) {
        // Data the format cannot copy (nested past its depth through references): nothing to show.
        platform::utils::trace(std::string("[Tools] formateGuideObj: the data cannot be copied: ") + e.what());
        return Value::null();
    }
    return resolveGuide(copy);
}

// Counts entries whatever they hold, nulls included, and an array's named members as well as its
// items. Numbers, strings and null give 0.
std::int32_t Tools::getElementNum(const Value& _obj) {
    std::int32_t n = 0;
    forEachMember(_obj, [&](const std::string&, const Value&) { ++n; });
    return n;
}

bool Tools::isNoChildrenInObj(const Value& _obj) { return getElementNum(_obj) == 0; }

Value Tools::getObjectKeyValue(const Value& _data) {
    if (_data.isNullish()) return Value::null();
    Value out = Value::newArray();
    forEachMember(_data, [&](const std::string& key, const Value& v) {
        // Each member overwrites the same two places, so the last one remains: a record with a 1
        // and b 2 gives b and 2. This suits records of one pair; an empty one gives an empty list.
        out.setAt(0, Value(key));
        out.setAt(1, v);
    });
    return out;
}

Value Tools::getObjectAllProperty(const Value& _obj) {
    Value out = Value::newArray();
    forEachMember(_obj, [&](const std::string& key, const Value&) { out.push(Value(key)); });
    return out;
}

Value Tools::changeArrayToObject(const Value& _arr) {
    requireArray(_arr);
    Value out = Value::newObject();
    for (const Value& record : _arr.array()->items) {
        // Later records win: a 1 followed by a 2 and b 3 gives a 2 and b 3.
        forEachMember(record, [&](const std::string& key, const Value& v) { out.set(key, v); });
    }
    return out;
}

std::string Tools::qualifiedClassName(const Value& value) { return platform::qualifiedClassName(value); }

std::string Tools::qualifiedSuperclassName(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Undefined:
        case Value::Kind::Null: return {};
        // A plain record without a class name has no superclass here, while a named class answers
        // Object. That answer has no package part, so checkObjSuperTypeIsTrue cannot match it.
        case Value::Kind::Object: return value.object()->className.empty() ? std::string() : std::string("Object");
        case Value::Kind::Ref: return value.ref() ? value.ref()->qualifiedSuperTypeName() : std::string();
        default: return "Object";
    }
}

namespace {
bool classNameIs(const std::string& qualified, std::string_view type) {
    // Only names with a package part can match, and only the part behind the double colon is
    // compared, so a bare name such as Object gives false even when asked for by that name.
    const std::size_t sep = qualified.find("::");
    return sep != std::string::npos && std::string_view(qualified).substr(sep + 2) == type;
}
}  // namespace

bool Tools::checkObjTypeIsTrue(const Value& _target, std::string_view _type) {
    return classNameIs(qualifiedClassName(_target), _type);
}

bool Tools::checkObjSuperTypeIsTrue(const Value& _target, std::string_view _type) {
    return classNameIs(qualifiedSuperclassName(_target), _type);
}

Value Tools::getVector(const Value& sample) {
    if (sample.isNullish()) return Value::null();
    const std::string name = qualifiedClassName(sample);
    if (name.empty()) return Value::null();
    // The result is the name of a vector type for the sample, as text, and not a vector.
    return Value("Vector.<" + name + ">");
}

std::int32_t Tools::getArrayNum(const Value& _arr) {
    if (!_arr.isArray()) return 0;
    // Counts entries that are true as a condition, so for 0, 1, null and an empty text it gives 1;
    // getArrayLength leaves out only null and undefined and gives 3.
    return static_cast<std::int32_t>(std::count_if(_arr.array()->items.begin(), _arr.array()->items.end(),
                                                   [](const Value& v) { return v.toBoolean(); }));
}

std::int32_t Tools::getArrayLength(const Value& _arr) {
    if (!_arr.isArray()) return 0;
    return static_cast<std::int32_t>(std::count_if(_arr.array()->items.begin(), _arr.array()->items.end(),
                                                   [](const Value& v) { return !v.isNullish(); }));
}

Value Tools::sortVector(const Value& _vector, const CompareFunction& _sortFun) {
    requireArray(_vector);
    const auto& items = _vector.array()->items;
    // An empty array is returned as it is; otherwise the result is a new array and the given one
    // keeps its order.
    if (items.empty()) return _vector;
    Value out = Value::newArray();
    auto& sorted = out.array()->items;
    sorted.reserve(items.size());
    // Sorts by insertion: each element moves past those it is not smaller than, so equal ones keep
    // their order. 3, 1, 2 grows as 3, then 1 3, then 1 2 3. A _sortFun with inconsistent answers
    // gives an odd order but cannot run out of bounds.
    for (const Value& e : items) {
        auto pos = sorted.begin();
        while (pos != sorted.end() && !(_sortFun(e, *pos) < 0)) ++pos;
        sorted.insert(pos, e);
    }
    return out;
}

std::int32_t Tools::getRandom(std::int32_t _min, std::int32_t _max) {
    if (_min == _max) return _min;
    // The bounds may come in either order. Doubles are used because the distance between two int32
    // values can exceed the int32 range.
    const double lo = std::min(_min, _max), hi = std::max(_min, _max);
    // The 1 makes the upper bound reachable: for 1 to 3 a random number of 0.9 gives 1 + 3 * 0.9 =
    // 3.7, cut to 3.
    return platform::ToInt32(lo + (hi - lo + 1) * platform::utils::randomNumber());
}

Value Tools::getArrayRandom(const Value& _arr) {
    requireArray(_arr);
    const auto& items = _arr.array()->items;
    const auto i = static_cast<std::size_t>(std::floor(static_cast<double>(items.size()) * platform::utils::randomNumber()));
    // An empty array gives index 0, which fails this test, so the answer is undefined instead of a
    // read past the end.
    return i < items.size() ? items[i] : Value::undefined();
}

Value Tools::getListRandom(const Value& _list) {
    requireArray(_list);
    const double r = platform::utils::randomNumber();
    for (const Value& pair : _list.array()->items) {
        // Each entry is a pair of threshold and value, and thresholds are running totals that must
        // rise. With 0.2 for A and 1 for B, a draw of 0.15 gives A and 0.5 gives B. If the last
        // threshold is below the draw, nothing is picked and null is returned.
        if (!(pair.at(0).toNumber() < r)) return pair.at(1);
    }
    return Value::null();
}

Value Tools::randomElement(const Value& _obj) {
    const std::int32_t n = getElementNum(_obj);
    if (n == 0) return Value::null();
    // The members are counted first and then walked to the drawn position. The answer is the key,
    // not the member; for an array it is the index as text.
    const auto pick = static_cast<std::int32_t>(std::floor(n * platform::utils::randomNumber()));
    Value out = Value::null();
    std::int32_t i = 0;
    forEachMember(_obj, [&](const std::string& key, const Value&) {
        if (i++ == pick) out = Value(key);
    });
    return out;
}

Value Tools::randomArray(const Value& _sArr) {
    requireArray(_sArr);
    auto& items = _sArr.array()->items;
    // Shuffles the given array itself and returns it, so every holder sees the new order. From the
    // end down, each place swaps with a random one at or before it; min keeps the index inside
    // even if the product reached i.
    for (std::size_t i = items.size(); i > 1; --i) {
        const auto j = std::min(static_cast<std::size_t>(std::floor(static_cast<double>(i) * platform::utils::randomNumber())), i - 1);
        std::swap(items[i - 1], items[j]);
    }
    return _sArr;
}

namespace {

std::vector<std::string> splitDots(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = text.find('.', start);
        // For the last part dot is npos and the length becomes huge, which substr cuts at the end
        // of the text. An empty text gives one empty part.
        parts.push_back(text.substr(start, dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

// The runtime's int() of the part: leading and trailing blanks allowed, anything else non-numeric
// gives 0.
int partValue(const std::vector<std::string>& parts, std::size_t i) {
    return i < parts.size() ? platform::ToInt32(platform::StringToNumber(parts[i])) : 0;
}

}  // namespace

int Tools::compareVersion(const std::string& _va, const std::string& _vb) {
    const auto a = splitDots(_va);
    const auto b = splitDots(_vb);
    // The shorter version is filled up with zeros by partValue, so 1.2 equals 1.2.0.
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Parts are compared as numbers, so 1.10 is above 1.9. A part with letters, such as 2b, is
        // no number and counts as 0.
        const int pa = partValue(a, i), pb = partValue(b, i);
        if (pa != pb) return pa > pb ? 1 : -1;
    }
    return 0;
}

// Brings back the state in which coverObj without a rate merges nothing and returns its source.
void Tools::resetForTests() { rateY = 0; }

}  // namespace com::pelvan::utils
