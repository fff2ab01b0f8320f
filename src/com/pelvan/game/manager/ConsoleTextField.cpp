/*
 * Keeps the log as a list of paragraph bodies without their wrapping tags. setHtmlText splits text
 * into that list, htmlText puts the tags back, and plainText reduces the same list to readable
 * lines. Because htmlText wraps every entry, text read back, extended with another wrapped
 * paragraph and set again gains exactly one entry.
 */
#include "com/pelvan/game/manager/ConsoleTextField.h"

#include <cstring>

namespace com::pelvan::game::manager {

std::string ConsoleTextField::htmlText() const {
    std::string out;
    for (const std::string& p : _paragraphs) out += P_OPEN + p + P_CLOSE;
    return out;
}

void ConsoleTextField::setHtmlText(const std::string& text) {
    _paragraphs.clear();
    const std::size_t openLen = std::strlen(P_OPEN), closeLen = std::strlen(P_CLOSE);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find(P_OPEN, pos);
        // Also true when no further opening tag exists, since npos never equals pos. The text a<P
        // ALIGN="left">b</P> takes this branch for "a" and the code below for "b".
        if (open != pos) {
            // Loose text up to the next paragraph (or the end) is a paragraph of its own.
            const std::size_t end = open == std::string::npos ? text.size() : open;
            _paragraphs.push_back(text.substr(pos, end - pos));
            pos = end;
            continue;
        }
        const std::size_t start = pos + openLen;
        const std::size_t close = text.find(P_CLOSE, start);
        // A paragraph that is never closed takes the rest of the text, and htmlText will report it
        // closed.
        if (close == std::string::npos) {
            _paragraphs.push_back(text.substr(start));
            break;
        }
        _paragraphs.push_back(text.substr(start, close - start));
        pos = close + closeLen;
    }
}

// Works in one pass with no tag parsing: everything from '<' to the next '>' is dropped, and an
// unclosed '<' drops the rest.
std::string ConsoleTextField::toPlain(const std::string& html) {
    std::string out;
    bool inTag = false;
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (inTag) {
            if (c == '>') inTag = false;
            continue;
        }
        if (c == '<') {
            inTag = true;
            continue;
        }
        if (c == '&') {
            static const struct { const char* entity; char ch; } kEntities[] = {
                {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}};
            bool matched = false;
            for (const auto& e : kEntities) {
                const std::size_t n = std::strlen(e.entity);
                if (html.compare(i, n, e.entity) == 0) {
                    out += e.ch;
                    // The loop's own ++i takes the last step. Moving past the whole entity also
                    // prevents double decoding: "&amp;lt;" becomes "&lt;" and not "<".
                    i += n - 1;
                    matched = true;
                    break;
                }
            }
            // An '&' that begins none of the four entities falls through and is kept as it stands.
            if (matched) continue;
        }
        out += c;
    }
    return out;
}

std::string ConsoleTextField::plainText() const {
    std::string out;
    for (const std::string& p : _paragraphs) {
        if (!out.empty()) out += '\n';
        out += toPlain(p);
    }
    return out;
}

}  // namespace com::pelvan::game::manager
