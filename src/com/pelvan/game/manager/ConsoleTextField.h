#pragma once
// The debug console's log field until the engine's text field can show HTML text: it keeps the
// HTML text of the log and reports it back the way a text field does, every paragraph wrapped as
// <P ALIGN="left">...</P> (text set before the first paragraph tag becomes a paragraph of its own).
// The console's trimming relies on that form.

#include <string>
#include <vector>

namespace com::pelvan::game::manager {

class ConsoleTextField {
public:
    static constexpr const char* P_OPEN = "<P ALIGN=\"left\">";
    static constexpr const char* P_CLOSE = "</P>";

    // The HTML text as the field reports it.
    std::string htmlText() const;
    void setHtmlText(const std::string& text);

    // The paragraphs' HTML, oldest first.
    const std::vector<std::string>& paragraphs() const { return _paragraphs; }

    // The text of the paragraphs without tags and with the entities &lt; &gt; &amp; &quot; read
    // back, one line per paragraph.
    std::string plainText() const;
    static std::string toPlain(const std::string& html);

private:
    std::vector<std::string> _paragraphs;
};

}  // namespace com::pelvan::game::manager
