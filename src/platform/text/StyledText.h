#pragma once
// Text as the native text field keeps it: paragraphs of runs, each run UTF-8 text in one format.
// Reads and writes the field's HTML subset: <font color face size>, <p align>, <b>, <i>, <u>, <br>,
// <a href target>, <textformat leading> and character entities; other tags are skipped, never
// shown. With a style sheet, every element also takes the sheet's styles for its tag and class
// (<span class="..."> and any other tag included); with condenseWhite, each run of white space
// (line breaks included) shows as one space and none begins a paragraph. The HTML written back has one <P ALIGN="..."> element per paragraph (inside a
// <TEXTFORMAT LEADING="..."> element when the paragraph has leading), with a <FONT> element per
// run; a run of a link holds an <A HREF="..." TARGET="..."> element around its text alone.
//
// Positions in the text count UTF-16 code units of the plain text, where each paragraph break is
// one unit.

#include <string>
#include <vector>

#include "platform/text/TextFormat.h"

namespace platform::text {

class StyleSheet;

class StyledText {
public:
    struct Run {
        std::string text;  // UTF-8, no line breaks
        TextFormat format;
        bool operator==(const Run&) const = default;
    };
    struct Paragraph {
        std::string align = "left";
        std::vector<Run> runs;
        // The format of an empty paragraph (its line height); its leading is the paragraph's.
        TextFormat format;
        bool operator==(const Paragraph&) const = default;
    };

    std::vector<Paragraph> paragraphs;

    bool operator==(const StyledText&) const = default;

    // Plain text in one format; "\r", "\n" and "\r\n" break paragraphs.
    static StyledText fromPlain(const std::string& text, const TextFormat& format);
    struct HtmlOptions {
        const StyleSheet* styleSheet = nullptr;
        bool condenseWhite = false;
    };
    static StyledText fromHtml(const std::string& html, const TextFormat& base, const HtmlOptions& options);
    static StyledText fromHtml(const std::string& html, const TextFormat& base) { return fromHtml(html, base, {}); }

    // Paragraphs joined by "\r".
    std::string plain() const;
    std::string html() const;
    bool empty() const;
    // Applies every member of format to the whole text.
    void applyFormat(const TextFormat& format);
    // Applies the members of format named in `members` (TextFormat::Member flags) to the characters
    // from begin up to end (excluded); alignment and leading go to every paragraph the range
    // touches. The range must lie within 0 and length().
    void applyFormat(const TextFormat& format, int begin, int end, unsigned members);
    // The length of the plain text in UTF-16 code units.
    int length() const;

    // UTF-16 code units of a UTF-8 text (a character outside the basic plane counts 2).
    static int unitsOf(const std::string& utf8);
    // The byte offset in utf8 of the character at code unit `unit` (a unit inside a character
    // outside the basic plane goes to the character's end); past the end: utf8.size().
    static std::size_t byteOfUnit(const std::string& utf8, int unit);
};

}  // namespace platform::text
