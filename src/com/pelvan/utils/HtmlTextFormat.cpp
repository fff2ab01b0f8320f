/*
 * Assembles HTML strings from text, colours and faces, and turns bracket markers into colour tags.
 * The plain builders nest inside one another, while the two palette functions fill a table of
 * opening tags from entries 1 to 3 and pass it with the text to one scanner that replaces the
 * markers. Palette entry 0 is the base colour, which only the full markup uses. The functions
 * share no changing state and insert text as given.
 */
#include "com/pelvan/utils/HtmlTextFormat.h"

#include "com/pelvan/utils/Tools.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "platform/errors/TypeError.h"

#include <charconv>
#include <cmath>

namespace com::pelvan::utils {

using platform::Value;

namespace {

void appendColour(std::string& out, std::uint32_t colour) {
    // A 32-bit value has at most eight hexadecimal digits, so the conversion fits and its error
    // result needs no check.
    char buf[9];
    auto res = std::to_chars(buf, buf + sizeof buf, colour, 16);
    out += '#';
    out.append(buf, res.ptr);
}

std::string gameFontOr(std::string_view font) {
    return font.empty() ? global::GlobalConfig::FONT_0 : std::string(font);
}

// Replaces the markers of the pairs given (k = 0, 1, 2 for "()", "[]", "{}") outside tags.
struct PairTags {
    bool active[3] = {false, false, false};
    std::string open[3];
    // These must close in reverse order exactly what the opening strings open: the first pair has
    // no bold tag, the other two do. A change to either side needs the same change in the other.
    const char* close[3] = {"</FONT>", "</b></FONT>", "</b></FONT>"};
};

// A single pass over the text: tags are copied whole, and inserted tags are not scanned again, so
// brackets inside an attribute or a face name stay as they are. Markers are not matched up; an
// opening one without its partner leaves its tag open.
std::string replacePairs(std::string_view text, const PairTags& tags) {
    std::string out;
    out.reserve(text.size() + 64);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<' && i + 1 < text.size()) {
            const char n = text[i + 1];
            // Only a letter, slash or exclamation mark after the sign starts a tag, so the sign in
            // "1 < 2 (x)" is plain text and the parentheses after it are still replaced. A tag
            // start with no closing sign later in the text is also copied as plain text.
            const bool tagStart = (n >= 'a' && n <= 'z') || (n >= 'A' && n <= 'Z') || n == '/' || n == '!';
            const std::size_t end = tagStart ? text.find('>', i + 2) : std::string_view::npos;
            if (end != std::string_view::npos) {
                out.append(text.substr(i, end - i + 1));
                i = end;
                continue;
            }
        }
        int k = -1;
        bool opening = false;
        switch (c) {
            case '(': k = 0; opening = true; break;
            case ')': k = 0; break;
            case '[': k = 1; opening = true; break;
            case ']': k = 1; break;
            case '{': k = 2; opening = true; break;
            case '}': k = 2; break;
            default: break;
        }
        // Markers of an inactive pair remain in the text as ordinary characters.
        if (k < 0 || !tags.active[k]) out += c;
        else out += opening ? tags.open[k] : std::string(tags.close[k]);
    }
    return out;
}

}  // namespace

std::string HtmlTextFormat::bold(std::string_view _str) {
    std::string out = "<b>";
    out += _str;
    out += "</b>";
    return out;
}

std::string HtmlTextFormat::font(std::string_view _str, std::uint32_t _color, int _size, std::string_view _font) {
    std::string out = "<FONT FACE=\"";
    out += gameFontOr(_font);
    out += "\" SIZE=\"";
    out += std::to_string(_size);
    out += "\" COLOR=\"";
    appendColour(out, _color);
    out += "\">";
    out += _str;
    out += "</FONT>";
    return out;
}

std::string HtmlTextFormat::br() { return "<br>"; }

std::string HtmlTextFormat::paragraph(std::string_view _str, std::string_view _align) {
    std::string out = "<P ALIGN=\"";
    out += _align;
    out += "\">";
    out += _str;
    out += "</P>";
    return out;
}

std::string HtmlTextFormat::format(std::string_view _str, std::string_view _align, std::uint32_t _color, int _size,
                                   std::string_view _font) {
    // The default is filled in here because the paragraph builder writes whatever alignment it
    // gets, an empty one included.
    if (_align.empty()) _align = "center";
    const std::string text = _size >= 15 ? bold(_str) : std::string(_str);
    return paragraph(font(text, _color, _size, _font), _align);
}

std::string HtmlTextFormat::marker(std::string_view _str, std::uint32_t _color) {
    static constexpr std::string_view kLeft = "\xE3\x80\x90";    // U+3010
    static constexpr std::string_view kRight = "\xE3\x80\x91";   // U+3011
    std::string open = "<FONT COLOR=\"";
    appendColour(open, _color);
    open += "\"><b>";
    // The bracket belongs to the opening string, and its partner precedes the closing tags, so
    // both brackets are shown in the colour and in bold.
    open += kLeft;
    std::string close(kRight);
    close += "</b></FONT>";
    std::string out;
    out.reserve(_str.size());
    for (std::size_t i = 0; i < _str.size();) {
        const std::string_view rest = _str.substr(i);
        // Each bracket is three bytes in UTF-8. Other text is copied byte by byte, which cannot
        // cause a false match within valid UTF-8, because a continuation byte never equals the
        // first byte of a character.
        if (rest.substr(0, 3) == kLeft) { out += open; i += 3; }
        else if (rest.substr(0, 3) == kRight) { out += close; i += 3; }
        else { out += _str[i]; ++i; }
    }
    return out;
}

std::string HtmlTextFormat::multiColorText(std::string_view _str, ColorList _colorList, int _size, int _lineMax,
                                           std::string_view _font) {
    // A null list has no entries: base colour 0 and no pair.
    const bool guide = _colorList.is(COLOR_GUIDE2);
    const std::string font = gameFontOr(_font);
    const auto base = static_cast<std::uint32_t>(platform::ToInt32(_colorList.number(0)));
    PairTags tags;
    for (std::size_t k = 0; k < 3; ++k) {
        // A zero entry switches the pair off here, so its markers stay visible; changeColor
        // accepts zero as black.
        if (!_colorList.isUnsignedWhole(k + 1) || _colorList.number(k + 1) == 0) continue;
        tags.active[k] = true;
        std::string& open = tags.open[k];
        open = "<FONT COLOR=\"";
        appendColour(open, platform::ToUint32(_colorList.number(k + 1)));
        if (k == 0 && guide) {
            open += "\" size=\"";
            // The size may be fractional: 15 gives 10.5.
            open += platform::NumberToString(0.7 * _size);
        }
        open += "\" face=\"";
        open += font;
        open += k == 0 ? "\">" : "\"><b>";
    }
    // The HTML is built first and the markers replaced afterwards, so the scanner also meets the
    // tags made in this step and copies them untouched. The markers themselves therefore have to
    // survive the formatting.
    const std::string html = Tools::formatHtmlText(_str, base, false, _size, font, _lineMax);
    return replacePairs(html, tags);
}

std::string HtmlTextFormat::changeColor(std::string_view _str, ColorList _colorList) {
    // Only this function refuses a null palette; multiColorText treats it as one without entries.
    if (_colorList.isNull()) {
        throw platform::errors::TypeError("Cannot access a property or method of a null object reference.", 1009);
    }
    PairTags tags;
    for (std::size_t k = 0; k < 3; ++k) {
        if (!_colorList.isUnsignedWhole(k + 1)) continue;
        tags.active[k] = true;
        std::string& open = tags.open[k];
        open = "<FONT COLOR=\"";
        appendColour(open, platform::ToUint32(_colorList.number(k + 1)));
        open += k == 0 ? "\">" : "\"><b>";
    }
    return replacePairs(_str, tags);
}

}  // namespace com::pelvan::utils
