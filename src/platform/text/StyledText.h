#pragma once
// Text as the native text field keeps it: paragraphs of runs, each run UTF-8 text in one format.
// Reads and writes the field's HTML subset: <font color face size>, <p align>, <b>, <i>, <u>, <br>
// and character entities; other tags are skipped, never shown. The HTML written back has one
// <P ALIGN="..."> element per paragraph, with a <FONT> element per run.

#include <string>
#include <vector>

#include "platform/text/TextFormat.h"

namespace platform::text {

class StyledText {
public:
    struct Run {
        std::string text;  // UTF-8, no line breaks
        TextFormat format;
    };
    struct Paragraph {
        std::string align = "left";
        std::vector<Run> runs;
        // The format of an empty paragraph (its line height).
        TextFormat format;
    };

    std::vector<Paragraph> paragraphs;

    // Plain text in one format; "\r", "\n" and "\r\n" break paragraphs.
    static StyledText fromPlain(const std::string& text, const TextFormat& format);
    static StyledText fromHtml(const std::string& html, const TextFormat& base);

    // Paragraphs joined by "\r".
    std::string plain() const;
    std::string html() const;
    bool empty() const;
    // Applies every member of format to the whole text.
    void applyFormat(const TextFormat& format);
};

}  // namespace platform::text
