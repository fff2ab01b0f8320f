/*
 * Keeps named styles in one flat list under lower-case names and turns them into changes of a
 * TextFormat. CSS text is cut into rules, and each rule is merged into the list through getStyle
 * and setStyle, so parsed and assigned styles are stored alike. Property values are stored
 * uninterpreted; transform reads them only when a style is applied, so a bad value shows as an
 * unchanged format member and not as an error. Style objects are copied on the way in and out,
 * which keeps later changes to a caller's object from reaching the sheet.
 */
#include "platform/text/StyleSheet.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace platform::text {

namespace {

std::string lower(std::string s) {
    // tolower is undefined for negative arguments, which UTF-8 bytes above 0x7F would be where
    // char is signed, hence the cast.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::string unquote(std::string s) {
    s = trim(s);
    // Removes one pair, and only when both ends carry the same quote. The length check keeps a
    // lone quote from counting as both ends.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

// "font-size" -> "fontSize"
std::string camelCase(const std::string& name) {
    std::string out;
    bool up = false;
    for (char c : name) {
        if (c == '-') {
            // A hyphen raises the next letter only once something has been written: "-moz-x" gives
            // "mozX".
            up = !out.empty();
            continue;
        }
        out += up ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        up = false;
    }
    return out;
}

// The result is an object whatever comes in; a value that is not an object gives one without
// members.
Value copyOf(const Value& style) {
    Value copy = Value::newObject();
    if (style.isObject())
        for (const auto& [k, v] : style.object()->members()) copy.set(k, v);
    return copy;
}

bool parseColor(const Value& v, std::uint32_t& color) {
    if (v.isNumber()) {
        const double d = v.asDouble();
        if (!std::isfinite(d) || d < 0) return false;
        // Converting a double beyond the integer's range is undefined, so fmod brings it below
        // 2^32 first; the mask then keeps the low 24 bits. 4294967297 becomes 1.
        color = std::uint32_t(std::fmod(d, 4294967296.0)) & 0xFFFFFF;
        return true;
    }
    std::string s = trim(v.toString());
    if (s.size() < 2 || s[0] != '#') return false;
    s.erase(0, 1);
    if (s.size() != 3 && s.size() != 6) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    // Three digits are doubled one by one: "F80" becomes "FF8800".
    if (s.size() == 3) s = {s[0], s[0], s[1], s[1], s[2], s[2]};
    color = std::uint32_t(std::strtoul(s.c_str(), nullptr, 16));
    return true;
}

// Writes size only on success. transform depends on this: it passes the format's own member and
// ignores the result.
bool parseSize(const Value& v, double& size) {
    double n = 0;
    if (v.isNumber()) {
        n = v.asDouble();
    } else {
        const std::string s = lower(trim(v.toString()));
        char* end = nullptr;
        n = std::strtod(s.c_str(), &end);
        if (end == s.c_str()) return false;
        // The rest after the number is trimmed, so "12 px" passes, while "2em" is refused.
        const std::string unit = trim(end);
        if (!unit.empty() && unit != "px" && unit != "pt") return false;
    }
    if (!std::isfinite(n) || n <= 0) return false;
    size = n;
    return true;
}

// Rebuilds the list without quotes, outer spaces or empty entries: the text "Times New Roman", ,
// Arial becomes Times New Roman,Arial.
std::string familyList(const std::string& value) {
    std::string out;
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t comma = value.find(',', start);
        if (comma == std::string::npos) comma = value.size();
        const std::string name = unquote(value.substr(start, comma - start));
        if (!name.empty()) {
            if (!out.empty()) out += ',';
            out += name;
        }
        start = comma + 1;
    }
    return out;
}

}  // namespace

// Compares exactly, so the caller must lower the name first. The pointer leads into styles_ and
// holds only until the list changes.
const Value* StyleSheet::find(const std::string& lowerName) const {
    for (const auto& [name, style] : styles_)
        if (name == lowerName) return &style;
    return nullptr;
}

void StyleSheet::setStyle(const std::string& styleName, const Value& style) {
    const std::string name = lower(styleName);
    if (style.isNullish()) {
        for (auto it = styles_.begin(); it != styles_.end(); ++it)
            if (it->first == name) {
                styles_.erase(it);
                return;
            }
        return;
    }
    for (auto& [n, s] : styles_)
        if (n == name) {
            // Replacing in place keeps the name's position in styleNames; a name removed and set
            // again goes to the end.
            s = copyOf(style);
            return;
        }
    styles_.emplace_back(name, copyOf(style));
}

Value StyleSheet::getStyle(const std::string& styleName) const {
    const Value* style = find(lower(styleName));
    return style ? copyOf(*style) : Value();
}

std::vector<std::string> StyleSheet::styleNames() const {
    std::vector<std::string> names;
    names.reserve(styles_.size());
    for (const auto& entry : styles_) names.push_back(entry.first);
    return names;
}

void StyleSheet::clear() { styles_.clear(); }

void StyleSheet::parseCSS(const std::string& css) {
    // Comments go first.
    std::string text;
    for (std::size_t i = 0; i < css.size();) {
        if (css.compare(i, 2, "/*") == 0) {
            const std::size_t end = css.find("*/", i + 2);
            // A comment that is never closed swallows the rest of the text; the rules before it
            // are still parsed.
            if (end == std::string::npos) break;
            i = end + 2;
            // The space keeps the words on both sides of the comment apart.
            text += ' ';
            continue;
        }
        text += css[i++];
    }
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('{', i);
        if (open == std::string::npos) return;
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string::npos) return;
        const std::string selectors = text.substr(i, open - i);
        // A '}' or ';' ahead of the '{' belongs to no selector, so parsing ends here.
        if (selectors.find('}') != std::string::npos || selectors.find(';') != std::string::npos) return;
        const std::string body = text.substr(open + 1, close - open - 1);
        i = close + 1;

        std::vector<std::pair<std::string, std::string>> properties;
        std::size_t p = 0;
        while (p < body.size()) {
            std::size_t semi = body.find(';', p);
            // The last declaration of a rule may do without its semicolon.
            if (semi == std::string::npos) semi = body.size();
            const std::string declaration = body.substr(p, semi - p);
            p = semi + 1;
            const std::size_t colon = declaration.find(':');
            if (colon == std::string::npos) continue;
            const std::string name = camelCase(lower(trim(declaration.substr(0, colon))));
            const std::string value = trim(declaration.substr(colon + 1));
            // A font family may be a list, and unquoting the list as a whole would strip only its
            // outermost quotes. familyList takes the quotes off name by name later.
            if (!name.empty()) properties.emplace_back(name, name == "fontFamily" ? value : unquote(value));
        }

        std::size_t s = 0;
        while (s <= selectors.size()) {
            std::size_t comma = selectors.find(',', s);
            if (comma == std::string::npos) comma = selectors.size();
            const std::string selector = lower(trim(selectors.substr(s, comma - s)));
            s = comma + 1;
            if (selector.empty()) continue;
            // Works on a copy and stores it back, so a second rule for "p" that sets only
            // font-size leaves the color of the first in place.
            Value style = getStyle(selector);
            if (!style.isObject()) style = Value::newObject();
            for (const auto& [name, value] : properties) style.set(name, Value(value));
            setStyle(selector, style);
        }
    }
}

// Starts from base and overwrites only what a valid property names. The values "normal" and "none"
// matter because base may already be bold, italic or underlined.
TextFormat StyleSheet::transform(const Value& style, const TextFormat& base) {
    TextFormat f = base;
    if (!style.isObject()) return f;
    const ObjectData& members = *style.object();
    if (const Value* v = members.find("fontFamily")) {
        const std::string families = familyList(v->toString());
        if (!families.empty()) f.font = families;
    }
    if (const Value* v = members.find("fontSize")) parseSize(*v, f.size);
    if (const Value* v = members.find("color")) parseColor(*v, f.color);
    if (const Value* v = members.find("fontWeight")) {
        const std::string w = lower(trim(v->toString()));
        if (w == "bold") f.bold = true;
        else if (w == "normal") f.bold = false;
    }
    if (const Value* v = members.find("fontStyle")) {
        const std::string w = lower(trim(v->toString()));
        if (w == "italic") f.italic = true;
        else if (w == "normal") f.italic = false;
    }
    if (const Value* v = members.find("textDecoration")) {
        const std::string w = lower(trim(v->toString()));
        if (w == "underline") f.underline = true;
        else if (w == "none") f.underline = false;
    }
    if (const Value* v = members.find("textAlign")) {
        const std::string w = lower(trim(v->toString()));
        if (w == "left" || w == "center" || w == "right" || w == "justify") f.align = w;
    }
    return f;
}

// Returns true for a style that was found even if it changes nothing, and leaves format alone when
// none was found.
bool StyleSheet::applyStyle(const std::string& styleName, TextFormat& format) const {
    const Value* style = find(lower(styleName));
    if (!style) return false;
    format = transform(*style, format);
    return true;
}

}  // namespace platform::text
