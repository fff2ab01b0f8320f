#pragma once
// The classic style sheet of the native text field: named styles that HTML text takes by tag and
// by class. A style named after a tag ("p", "a", "span", or any other tag name) formats every
// element of that tag; a style named ".name" formats the elements whose class attribute is
// "name"; "a:link" formats links (elements <a> with an href) after "a". The class's style is
// applied over the tag's. Style names are kept in lower case, so lookups ignore case.
//
// A style is an anonymous object whose members are the style's properties, in camel case:
//   fontFamily      a family, or a list of families separated by commas (the first installed one
//                   draws), quotes around a name removed
//   fontSize        pixels: a number, or a string such as "14" or "14px" ("pt" counts as px)
//   color           "#RRGGBB" (also "#RGB"), or a number 0xRRGGBB
//   fontWeight      "bold" or "normal"
//   fontStyle       "italic" or "normal"
//   textDecoration  "underline" or "none"
//   textAlign       "left", "center", "right" or "justify" (for paragraphs)
// A member with a value outside these is ignored; other members are kept but have no effect.
//
// A field that holds a sheet applies it when its HTML text is set (and again when the sheet or
// condenseWhite is assigned); a change made to the sheet afterwards shows at the next assignment.

#include <string>
#include <utility>
#include <vector>

#include "platform/Value.h"
#include "platform/text/TextFormat.h"

namespace platform::text {

class StyleSheet : public Object {
public:
    // Stores a copy of the style's members under the name (a null or undefined style removes the
    // name). A style that is not an object stores an empty style.
    void setStyle(const std::string& styleName, const Value& style);
    // A copy of the style (changing it does not change the sheet); undefined when none is named so.
    Value getStyle(const std::string& styleName) const;
    // The style names in the order they were first set.
    std::vector<std::string> styleNames() const;
    void clear();
    // Adds the rules of a CSS text: "selector, selector { property: value; ... }", comments
    // /* ... */ allowed. Hyphenated property names become camel case ("font-size" -> "fontSize").
    // A rule for a name already set replaces its properties one by one. Text that does not parse
    // ends the parsing; the rules before it stay.
    void parseCSS(const std::string& css);

    // The format with the style's properties applied over base.
    static TextFormat transform(const Value& style, const TextFormat& base);
    // Applies the style named styleName, if any, to format; returns whether a style was found.
    bool applyStyle(const std::string& styleName, TextFormat& format) const;

    std::string qualifiedTypeName() const override { return "platform.text::StyleSheet"; }

private:
    const Value* find(const std::string& lowerName) const;
    std::vector<std::pair<std::string, Value>> styles_;
};

}  // namespace platform::text
