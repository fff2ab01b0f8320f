/*
 * Builds paragraphs of formatted runs from plain text or HTML, writes them back as text or HTML,
 * and changes formats over the whole or a range. The HTML reader gathers raw text up to a tag,
 * hands it to a Builder under the format in force, and only then lets the tag change the Builder's
 * stack of formats. The top of that stack formats new text, and a closing tag goes back to the
 * format below. Ranges count UTF-16 units while runs hold UTF-8 bytes, so range edits convert
 * between the two before cutting runs and then join neighbours of equal format.
 */
#include "platform/text/StyledText.h"

#include "platform/text/StyleSheet.h"
#include "platform/utils/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

namespace platform::text {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void appendUtf8(std::string& out, unsigned long cp) {
    // A NUL reference or one past the code space becomes U+FFFD.
    if (cp == 0 || cp > 0x10FFFF) cp = 0xFFFD;
    utils::appendUtf8(out, static_cast<char32_t>(cp));
}

// Decodes the entity starting at html[i] == '&'; returns false (and leaves i) when it is none.
bool decodeEntity(const std::string& html, std::size_t& i, std::string& out) {
    // Entities are short: the ';' is looked for among the next 10 characters only.
    const std::size_t found = std::string_view(html).substr(i + 1, 10).find(';');
    // For a '&' at the very end, i + 1 equals the size, which substr accepts: the view is empty
    // and nothing is found.
    if (found == std::string_view::npos) return false;
    const std::size_t semi = i + 1 + found;
    const std::string name = html.substr(i + 1, semi - i - 1);
    if (name.empty()) return false;
    unsigned long cp = 0;
    if (name[0] == '#') {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const std::string digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return false;
        char* end = nullptr;
        cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        // strtoul stops at the first character that is no digit of the base, so a number with
        // anything after it, such as "12z", is no entity and stays as text.
        if (*end != '\0') return false;
    } else {
        // Names match in any case. A non-breaking space is decoded to U+00A0, which condensedText
        // does not treat as a space, so it survives condensing.
        const std::string n = lower(name);
        if (n == "lt") cp = '<';
        else if (n == "gt") cp = '>';
        else if (n == "amp") cp = '&';
        else if (n == "quot") cp = '"';
        else if (n == "apos") cp = '\'';
        else if (n == "nbsp") cp = 0xA0;
        else return false;
    }
    // Output and position change only here, after the checks, so a failed attempt leaves both for
    // the caller to copy the '&' as it is.
    appendUtf8(out, cp);
    i = semi + 1;
    return true;
}

// Goes through the text once and does not read its own output again: "&amp;lt;" becomes "&lt;",
// not "<".
std::string decodeText(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '&' && decodeEntity(s, i, out)) continue;
        out += s[i++];
    }
    return out;
}

// Serves attribute values as well as text, which is why the double quote is escaped too.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes;  // names lower case, values decoded

    // Gives the first value when a name is repeated. Null means the attribute is absent, which
    // differs from present but empty. The pointer lives as long as the tag.
    const std::string* attribute(const std::string& key) const {
        for (const auto& [k, v] : attributes)
            if (k == key) return &v;
        return nullptr;
    }
};

// Takes what stands between the angle brackets. A leading '/' marks a closing tag.
Tag parseTag(const std::string& body) {
    Tag tag;
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    };
    skipSpace();
    if (i < body.size() && body[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const std::size_t nameStart = i;
    while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '/') ++i;
    tag.name = lower(body.substr(nameStart, i - nameStart));
    while (i < body.size()) {
        skipSpace();
        // A '/' where an attribute would begin ends the tag; one inside a value, as in href=a/b,
        // is part of the value.
        if (i >= body.size() || body[i] == '/') break;
        const std::size_t keyStart = i;
        while (i < body.size() && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        std::string key = lower(body.substr(keyStart, i - keyStart));
        skipSpace();
        std::string value;
        if (i < body.size() && body[i] == '=') {
            ++i;
            skipSpace();
            if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                const char quote = body[i++];
                const std::size_t end = body.find(quote, i);
                // Without its closing quote, a value runs to the end of the tag.
                value = body.substr(i, end == std::string::npos ? std::string::npos : end - i);
                i = end == std::string::npos ? body.size() : end + 1;
            } else {
                const std::size_t valueStart = i;
                while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                value = body.substr(valueStart, i - valueStart);
            }
        }
        // A value with no name before its '=' is dropped.
        if (key.empty()) {
            ++i;
            continue;
        }
        tag.attributes.emplace_back(std::move(key), decodeText(value));
    }
    return tag;
}

// Accepts "#", "0x" or no prefix and one to eight hex digits, of which the low 24 bits count:
// "FF336699" gives 0x336699. On failure color keeps its value, which the font tag relies on.
bool parseColor(const std::string& value, std::uint32_t& color) {
    std::string v = value;
    if (!v.empty() && v[0] == '#') v.erase(0, 1);
    else if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) v.erase(0, 2);
    if (v.empty() || v.size() > 8) return false;
    char* end = nullptr;
    const unsigned long c = std::strtoul(v.c_str(), &end, 16);
    if (*end != '\0') return false;
    color = std::uint32_t(c & 0xFFFFFF);
    return true;
}

std::string formatNumber(double v) {
    // Whole numbers are written without a fraction, 12.0 as "12" and 12.5 as "12.5". The bound
    // keeps the cast within the range of long long and sends infinity to the branch below.
    if (std::floor(v) == v && std::fabs(v) < 1e9) return std::to_string(static_cast<long long>(v));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// Collects text into paragraphs under a stack of formats. The constructor puts in one paragraph
// and one stack entry, and neither is removed later, so back() on both has an element. A paragraph
// that has ended is only marked by pendingNew_; the next one is opened when something needs it.
class Builder {
public:
    explicit Builder(const TextFormat& base) : base_(base) {
        // The base entry must be on the stack before open(), which copies the current format into
        // the paragraph.
        stack_.push_back({"", base});
        open(base.align);
    }

    // Text whose white space was condensed to single spaces: a space that would begin a
    // paragraph or follow another space is dropped.
    void condensedText(const std::string& utf8) {
        std::string kept;
        for (char c : utf8) {
            if (c == ' ') {
                // While a new paragraph is pending, back() is still the ended one, so its runs
                // must not decide whether the space is a first one.
                const bool atStart = pendingNew_ || result.paragraphs.back().runs.empty();
                // With nothing kept yet, the last run of the paragraph is consulted, so spaces on
                // both sides of a tag collapse: "a " followed by a bold " b" gives "a " and "b".
                const bool afterSpace =
                    kept.empty() ? (!atStart && !result.paragraphs.back().runs.back().text.empty() &&
                                    result.paragraphs.back().runs.back().text.back() == ' ')
                                 : kept.back() == ' ';
                if ((kept.empty() && atStart) || afterSpace) continue;
            }
            kept += c;
        }
        text(kept);
    }

    // Cuts at line breaks, taking "\r\n" as one, and adds the other bytes singly. UTF-8 characters
    // stay whole because the format cannot change within a call.
    void text(const std::string& utf8) {
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            const char c = utf8[i];
            if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
                lineBreak();
                continue;
            }
            if (pendingNew_) open(currentAlign_);
            auto& runs = result.paragraphs.back().runs;
            // A run begins only when the format differs from the last run's, so text split by a
            // tag that changes nothing stays in one run.
            if (runs.empty() || !(runs.back().format == current())) runs.push_back({"", current()});
            runs.back().text += c;
        }
    }

    void lineBreak() {
        // A pending paragraph is opened first so that the break has one to end: "a" in a closed
        // paragraph, then br, then "b" gives three paragraphs, the middle one empty.
        if (pendingNew_) open(currentAlign_);
        open(currentAlign_);
    }

    // Reuses the last paragraph while it is empty and not ended, so that a p element at the start
    // of the text leaves no blank line before it.
    void startParagraph(const std::string& align) {
        currentAlign_ = align;
        auto& last = result.paragraphs.back();
        if (pendingNew_ || !last.runs.empty()) open(align);
        else last.align = align;
        // A reused paragraph still has the format it was opened with. It is fetched anew because
        // open() may have moved the vector's elements and left last dangling.
        result.paragraphs.back().format = current();
    }

    // Opening nothing yet means that a closing p at the end of the text adds no empty paragraph.
    void endParagraph() { pendingNew_ = true; }

    // A paragraph that has no text yet takes the leading now in force.
    void takeLeading() {
        auto& last = result.paragraphs.back();
        // A pending paragraph needs nothing here, since open() copies the whole current format,
        // leading included.
        if (!pendingNew_ && last.runs.empty()) last.format.leading = current().leading;
    }

    void push(const std::string& name, const TextFormat& format) {
        stack_.push_back({name, format});
        // The counts must match the stack entries above the base; pop lowers them one entry at a
        // time.
        ++open_[name];
    }

    // Closes the innermost open element of that name and every element opened inside it; a name
    // with no open element closes nothing (found without a search, so unmatched closing tags cost
    // nothing however deep the stack is).
    void pop(const std::string& name) {
        const auto count = open_.find(name);
        if (count == open_.end() || count->second == 0) return;
        // Runs from the top down to index 1, so the base format stays. With b, i, b open, closing
        // i removes the inner b and the i and leaves the outer b.
        for (std::size_t i = stack_.size(); i-- > 1;) {
            const bool match = stack_[i].first == name;
            --open_[stack_[i].first];
            stack_.pop_back();
            if (match) return;
        }
    }

    const TextFormat& current() const { return stack_.back().second; }

    StyledText result;

private:
    // Adds a paragraph in any case and clears the pending mark, so callers decide beforehand
    // whether one is needed.
    void open(const std::string& align) {
        StyledText::Paragraph p;
        p.align = align;
        p.format = current();
        result.paragraphs.push_back(std::move(p));
        pendingNew_ = false;
    }

    TextFormat base_;
    std::vector<std::pair<std::string, TextFormat>> stack_;
    // How many elements of each name the stack holds above its base.
    std::unordered_map<std::string, std::size_t> open_;
    // Reads base_, so base_ must be declared before it: members are initialized in order of
    // declaration.
    std::string currentAlign_ = base_.align;
    bool pendingNew_ = false;
};

}  // namespace

// Empty text gives one paragraph without runs, which still carries the format and for which
// empty() is true.
StyledText StyledText::fromPlain(const std::string& text, const TextFormat& format) {
    Builder b(format);
    b.text(text);
    return std::move(b.result);
}

StyledText StyledText::fromHtml(const std::string& html, const TextFormat& base, const HtmlOptions& options) {
    Builder b(base);
    const StyleSheet* sheet = options.styleSheet;
    // Raw text since the last tag, entities not yet decoded. A comment does not flush it, so
    // spaces before and after a comment condense as one.
    std::string pending;
    // Must run before a tag touches the Builder, or the text ahead of the tag would get the tag's
    // format.
    auto flush = [&] {
        if (pending.empty()) return;
        if (options.condenseWhite) {
            // Runs of white space, line breaks included, become one space before entities are
            // decoded (an encoded space stays).
            std::string condensed;
            for (char c : pending) {
                const bool white = c == ' ' || c == '\t' || c == '\r' || c == '\n';
                if (white) {
                    if (condensed.empty() || condensed.back() != ' ') condensed += ' ';
                } else {
                    condensed += c;
                }
            }
            b.condensedText(decodeText(condensed));
        } else {
            b.text(decodeText(pending));
        }
        pending.clear();
    };
    // The sheet's styles for an element: its tag's, a link's, then its class's.
    auto styled = [&](const Tag& tag, TextFormat& f) {
        if (!sheet) return false;
        bool any = sheet->applyStyle(tag.name, f);
        // The call stands left of the || so that it runs even when an earlier style was found; the
        // other way round it would be skipped.
        if (tag.name == "a" && tag.attribute("href")) any = sheet->applyStyle("a:link", f) || any;
        if (const std::string* cls = tag.attribute("class"); cls && !cls->empty())
            any = sheet->applyStyle("." + *cls, f) || any;
        return any;
    };
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] != '<') {
            pending += html[i++];
            continue;
        }
        if (html.compare(i, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", i + 4);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        const std::size_t end = html.find('>', i + 1);
        if (end == std::string::npos) {
            // A lone '<' that opens no tag is text.
            pending += html.substr(i);
            break;
        }
        flush();
        const Tag tag = parseTag(html.substr(i + 1, end - i - 1));
        const bool selfClosing = end > i + 1 && html[end - 1] == '/';
        i = end + 1;
        if (tag.name == "br") {
            // A closing br breaks no line.
            if (!tag.closing) b.lineBreak();
        } else if (tag.name == "p") {
            // A paragraph ends the one before it, with that one's styles.
            b.pop("p");
            if (tag.closing) {
                b.endParagraph();
            } else {
                const std::string* align = tag.attribute("align");
                TextFormat f = b.current();
                // Alignment does not carry over from the paragraph before: without an align
                // attribute the base's is used. The sheet is applied next, so its textAlign wins
                // over the attribute.
                f.align = align ? lower(*align) : base.align;
                // The push comes before startParagraph, which copies the current format. When no
                // style is found nothing is pushed, so the next pop("p") closes nothing and a b
                // element left open goes on into the following paragraph.
                if (styled(tag, f)) b.push("p", f);
                b.startParagraph(f.align);
                if (selfClosing) {
                    b.pop("p");
                    b.endParagraph();
                }
            }
        } else if (tag.name == "font" || tag.name == "b" || tag.name == "i" || tag.name == "u" || tag.name == "a" ||
                   tag.name == "textformat") {
            if (tag.closing) {
                b.pop(tag.name);
                continue;
            }
            // An element without content formats nothing; pushed, it would stay open over the text
            // that follows.
            if (selfClosing) continue;
            TextFormat f = b.current();
            if (tag.name == "b") f.bold = true;
            if (tag.name == "i") f.italic = true;
            if (tag.name == "u") f.underline = true;
            if (tag.name == "font") {
                if (const std::string* v = tag.attribute("color")) parseColor(*v, f.color);
                if (const std::string* v = tag.attribute("face"); v && !v->empty()) f.font = *v;
                if (const std::string* v = tag.attribute("size"); v && !v->empty()) {
                    char* endp = nullptr;
                    const double n = std::strtod(v->c_str(), &endp);
                    if (endp != v->c_str() && std::isfinite(n)) {
                        // A sign makes the size relative: with 12 in force, "+2" gives 14, "-3"
                        // gives 9 and "20" gives 20. The next line lifts results under 1, such as
                        // 12 with "-20", to 1.
                        f.size = ((*v)[0] == '+' || (*v)[0] == '-') ? f.size + n : n;
                        if (f.size < 1) f.size = 1;
                    }
                }
                if (const std::string* v = tag.attribute("kerning")) f.kerning = *v == "1" || lower(*v) == "true";
            }
            if (tag.name == "a") {
                const std::string* href = tag.attribute("href");
                const std::string* target = tag.attribute("target");
                // An anchor without href clears the address taken over from an outer one, so its
                // text is no link.
                f.url = href ? *href : std::string();
                f.target = target ? *target : std::string();
            }
            if (tag.name == "textformat") {
                if (const std::string* v = tag.attribute("leading")) {
                    char* endp = nullptr;
                    const double n = std::strtod(v->c_str(), &endp);
                    if (endp != v->c_str() && std::isfinite(n)) f.leading = std::clamp(n, -360.0, 720.0);
                }
            }
            // Styles go on after the tag's own attributes, so a color from the sheet wins over the
            // one in a font tag.
            styled(tag, f);
            // Pushed even if the format did not change, so that the closing tag ends this element
            // and not an outer one of the same name.
            b.push(tag.name, f);
            // Comes after the push because takeLeading reads the current format. It matters for
            // text that follows without a p element, whose paragraph is already open.
            if (tag.name == "textformat") b.takeLeading();
        } else if (sheet && !tag.name.empty() && tag.name[0] != '!' && tag.name[0] != '?') {
            // With a sheet, any other element (<span> and tags of the sheet's own) formats its
            // content with its styles.
            if (tag.closing) {
                b.pop(tag.name);
            } else if (!selfClosing) {
                TextFormat f = b.current();
                styled(tag, f);
                b.push(tag.name, f);
            }
        }
        // Any other tag is skipped.
    }
    // Writes out the text after the last tag, including a '<' that was never closed.
    flush();
    return std::move(b.result);
}

// Puts breaks between paragraphs only, so the UTF-16 length of the result agrees with length().
std::string StyledText::plain() const {
    std::string out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i) out += '\r';
        for (const Run& r : paragraphs[i].runs) out += r.text;
    }
    return out;
}

// Two paragraphs without runs are not empty, because there is a break between them.
bool StyledText::empty() const {
    return paragraphs.size() <= 1 && (paragraphs.empty() || paragraphs[0].runs.empty());
}

std::string StyledText::html() const {
    std::string out;
    if (empty()) return out;
    for (const Paragraph& p : paragraphs) {
        if (p.format.leading != 0) out += "<TEXTFORMAT LEADING=\"" + formatNumber(p.format.leading) + "\">";
        out += "<P ALIGN=\"" + upper(p.align) + "\">";
        std::vector<Run> runs = p.runs;
        // An empty paragraph gets a font element without text, so its font, size and color are
        // still written.
        if (runs.empty()) runs.push_back({"", p.format});
        for (const Run& r : runs) {
            char color[16];
            // The mask limits the number to six digits, so "#FF8800" with its terminator fits the
            // buffer.
            std::snprintf(color, sizeof color, "#%06X", unsigned(r.format.color & 0xFFFFFF));
            out += "<FONT FACE=\"" + escape(r.format.font) + "\" SIZE=\"" + formatNumber(r.format.size) + "\" COLOR=\"" +
                   color + "\" LETTERSPACING=\"0\" KERNING=\"" + (r.format.kerning ? "1" : "0") + "\">";
            if (r.format.bold) out += "<B>";
            if (r.format.italic) out += "<I>";
            if (r.format.underline) out += "<U>";
            const bool link = !r.format.url.empty();
            if (link) out += "<A HREF=\"" + escape(r.format.url) + "\" TARGET=\"" + escape(r.format.target) + "\">";
            out += escape(r.text);
            // Elements close in the reverse of the order they were opened, with the link
            // innermost.
            if (link) out += "</A>";
            if (r.format.underline) out += "</U>";
            if (r.format.italic) out += "</I>";
            if (r.format.bold) out += "</B>";
            out += "</FONT>";
        }
        out += "</P>";
        if (p.format.leading != 0) out += "</TEXTFORMAT>";
    }
    return out;
}

int StyledText::unitsOf(const std::string& utf8) {
    int n = 0;
    for (const unsigned char c : utf8) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. An ASCII letter, a
        // two-byte character and a four-byte one take 7 bytes and give 1 + 1 + 2 = 4 units. The
        // text must be valid UTF-8.
        if ((c & 0xC0) != 0x80) ++n;
        if ((c & 0xF8) == 0xF0) ++n;  // outside the basic plane: two code units
    }
    return n;
}

std::size_t StyledText::byteOfUnit(const std::string& utf8, int unit) {
    int n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) == 0x80) continue;
        // Only the first byte of a character is tested, so the offset never falls inside one. With
        // "a", a four-byte character and "b", unit 1 is byte 1, and units 2 and 3 are both byte 5.
        if (n >= unit) return i;
        n += (c & 0xF8) == 0xF0 ? 2 : 1;
    }
    return utf8.size();
}

int StyledText::length() const {
    // Counts the breaks between paragraphs; without paragraphs the result is 0 and not -1.
    int n = paragraphs.empty() ? 0 : int(paragraphs.size()) - 1;
    for (const Paragraph& p : paragraphs)
        for (const Run& r : p.runs) n += unitsOf(r.text);
    return n;
}

namespace {

void mergeRuns(std::vector<StyledText::Run>& runs) {
    std::vector<StyledText::Run> merged;
    for (StyledText::Run& r : runs) {
        // Empty runs go before the comparison, so equal runs on both sides of one still join.
        if (r.text.empty()) continue;
        if (!merged.empty() && merged.back().format == r.format) merged.back().text += r.text;
        else merged.push_back(std::move(r));
    }
    runs = std::move(merged);
}

}  // namespace

// Walks the paragraphs with a running unit count. Alignment and leading go to touched paragraphs
// whole, the other members only to the characters inside the range.
void StyledText::applyFormat(const TextFormat& format, int begin, int end, unsigned members) {
    const unsigned paragraphMembers = members & TextFormat::PARAGRAPH;
    int start = 0;  // first unit of the paragraph
    for (Paragraph& p : paragraphs) {
        int units = 0;
        for (const Run& r : p.runs) units += unitsOf(r.text);
        const int stop = start + units;  // the paragraph break, if any, is unit `stop`
        // The break at stop belongs to the paragraph before it. In "ab\rcd" the range 2 to 3 holds
        // only the break and touches the first paragraph, not the second, which starts at 3. An
        // empty range touches the paragraph it stands in.
        const bool touched = (begin < stop + 1 && end > start) || (begin == end && begin >= start && begin <= stop);
        if (touched) {
            if (paragraphMembers) {
                if (paragraphMembers & TextFormat::ALIGN) p.align = format.align;
                p.format.assign(format, paragraphMembers);
                // The runs carry these members too, so they are updated outside the range as well;
                // otherwise runs of one paragraph would disagree and could not join.
                for (Run& r : p.runs) r.format.assign(format, paragraphMembers);
            }
            // The paragraph's own format takes the character members only when it has no runs or
            // the range covers all of its text.
            if (p.runs.empty() || (begin <= start && end >= stop)) p.format.assign(format, members);
            // Characters: split the runs at the range's ends, then format the runs inside.
            std::vector<Run> split;
            int at = start;
            for (Run& r : p.runs) {
                const int n = unitsOf(r.text);
                // Turns the range into units within this run. For a run of 4 units at 3 and the
                // range 5 to 10, from is 2 and to is 4; a run outside the range gives from >= to
                // and moves over unchanged.
                const int from = std::clamp(begin - at, 0, n), to = std::clamp(end - at, 0, n);
                if (from >= to) {
                    split.push_back(std::move(r));
                } else {
                    // substr needs bytes, so both ends are converted. The parts before and after
                    // keep the old format and are added only if they hold text.
                    const std::size_t b0 = byteOfUnit(r.text, from), b1 = byteOfUnit(r.text, to);
                    Run inside{r.text.substr(b0, b1 - b0), r.format};
                    inside.format.assign(format, members);
                    if (b0 > 0) split.push_back({r.text.substr(0, b0), r.format});
                    split.push_back(std::move(inside));
                    if (b1 < r.text.size()) split.push_back({r.text.substr(b1), r.format});
                }
                at += n;
            }
            p.runs = std::move(split);
            // The cuts can leave neighbours with equal formats, for example when bold is set on
            // text next to a bold run.
            mergeRuns(p.runs);
        }
        // Skips the break too, and must run for untouched paragraphs as well, or the later ones
        // would be measured from the wrong unit.
        start = stop + 1;
    }
}

// Replaces formats outright, without a member mask, so links, leading and alignment are
// overwritten along with the font.
void StyledText::applyFormat(const TextFormat& format) {
    for (Paragraph& p : paragraphs) {
        p.align = format.align;
        p.format = format;
        for (Run& r : p.runs) r.format = format;
        // Neighbouring runs now share one format.
        std::vector<Run> merged;
        for (Run& r : p.runs) {
            if (!merged.empty() && merged.back().format == r.format) merged.back().text += r.text;
            else merged.push_back(std::move(r));
        }
        // With one format throughout, a paragraph that had runs ends up with exactly one; a
        // paragraph without runs stays so and keeps the new format for its line height.
        p.runs = std::move(merged);
    }
}

}  // namespace platform::text
