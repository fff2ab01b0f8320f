/*
 * Turns XML text into a pugixml tree and answers read-only queries on its nodes. Parsing converts
 * UTF-16 input first, loads the tree, then checks nesting and trailing content before the root is
 * handed out. A node is a shared owner of the document plus a raw pointer into it; nodes reached
 * from another node share that owner, while a copy starts a new one. Queries test for the empty
 * node before touching pugixml. Comparison and markup output recurse over the tree and rely on the
 * depth bound that parsing enforces.
 */
#include "platform/Xml.h"

#include "platform/utils/Utf8.h"

#include <pugixml.hpp>

#include <sstream>

namespace platform {

namespace {

// The pointer must come from internal_object() of a node whose document is still alive; the cast
// is unchecked.
pugi::xml_node toNode(void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p)); }

// An exact, case-sensitive match on the whole name, prefix included: "x:item" does not match
// "item".
bool nameIs(const char* name, std::string_view wanted) { return std::string_view(name) == wanted; }

using utils::appendUtf8;

// UTF-16 (after its byte order mark) to UTF-8; unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    // Reads the two bytes at i and i + 1, so i + 1 must lie inside bytes; rounding n down to an
    // even number ensures it.
    auto unit = [&](std::size_t i) -> char32_t {
        auto b0 = static_cast<unsigned char>(bytes[i]), b1 = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (char32_t(b0) << 8 | b1) : (char32_t(b1) << 8 | b0);
    };
    const std::size_t n = bytes.size() & ~std::size_t(1);
    for (std::size_t i = 0; i < n; i += 2) {
        char32_t u = unit(i);
        // A high surrogate needs a whole second unit after it, hence i + 3 < n. For D83D DE00 the
        // sum is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the extra i += 2 skips the low
        // half. A high surrogate without a low one falls through to U+FFFD, and the unit after it
        // is then read on its own.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < n) {
            char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        appendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    if (bytes.size() % 2) appendUtf8(out, 0xFFFD);   // a dangling byte
    return out;
}

[[noreturn]] void fail(std::string_view text, std::size_t offset, const std::string& description) {
    // A negative offset cast to size_t becomes huge, so it too ends up at the end of the text.
    if (offset > text.size()) offset = text.size();
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            // Continuation bytes (10xxxxxx) are skipped below, so a column is a code point and not
            // a byte.
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    throw XmlError("Malformed XML at line " + std::to_string(line) + ", column " + std::to_string(column) +
                       ": " + description,
                   line, column, offset);
}

}  // namespace

XmlNode XmlNode::parse(std::string_view bytes) {
    // Declared out here because text may view it until the end of the function, including when an
    // error position is worked out.
    std::string converted;
    std::string_view text = bytes;
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    } else if (text.size() >= 2 && text.substr(0, 2) == "\xFF\xFE") {
        converted = utf16ToUtf8(text.substr(2), false);
        text = converted;
    } else if (text.size() >= 2 && text.substr(0, 2) == "\xFE\xFF") {
        converted = utf16ToUtf8(text.substr(2), true);
        text = converted;
    }

    // load_buffer copies the text, so neither the caller's bytes nor converted need to outlive
    // this call. Naming the encoding turns off pugixml's own detection, as the text is UTF-8 by
    // now. parse_default leaves comments, processing instructions and whitespace-only text out of
    // the tree.
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result result =
        doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) fail(text, result.offset < 0 ? 0 : static_cast<std::size_t>(result.offset), result.description());
    pugi::xml_node root = doc->document_element();
    if (!root) throw XmlError("Malformed XML: the document has no root element", 1, 1, 0);
    // Every walker of a document (markup, comparison) stays within this bound.
    std::size_t depth = 1;
    // Walks the tree in document order through parent and sibling links instead of recursion, so
    // very deep input can't exhaust the stack before it is refused. Only elements are measured
    // against the bound: text inside an element at level 512 sits at depth 513 and passes.
    for (pugi::xml_node n = root; n;) {
        if (n.type() == pugi::node_element && depth > kMaxDepth) {
            fail(text, static_cast<std::size_t>(n.offset_debug()),
                 "elements nested deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        if (n.first_child()) {
            n = n.first_child();
            ++depth;
            continue;
        }
        // Climbs until a node has a next sibling, taking one level off per step. Stopping at the
        // root keeps the walk from running on into what follows it.
        while (n && n != root && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (!n || n == root) break;
        n = n.next_sibling();
    }
    // document_element() gives the first element, so a second one would otherwise be dropped
    // without notice.
    for (pugi::xml_node n = root.next_sibling(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element || n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            fail(text, static_cast<std::size_t>(n.offset_debug()), "content after the root element");
        }
    }
    // The shared_ptr<void> keeps the deleter of xml_document, so the last node to go frees the
    // document properly although the header never names the pugixml type.
    return XmlNode(std::static_pointer_cast<void>(doc), root.internal_object());
}

std::string XmlNode::name() const { return empty() ? std::string() : toNode(node_).name(); }

// The fallback stands in for an absent attribute only: one written as a="" gives the empty string.
std::string XmlNode::attribute(std::string_view name, std::string_view fallback) const {
    if (!empty()) {
        for (pugi::xml_attribute a : toNode(node_).attributes())
            if (nameIs(a.name(), name)) return a.value();
    }
    return std::string(fallback);
}

bool XmlNode::hasAttribute(std::string_view name) const {
    if (empty()) return false;
    for (pugi::xml_attribute a : toNode(node_).attributes())
        if (nameIs(a.name(), name)) return true;
    return false;
}

// The untyped half of forEachAttribute: visit is passed back to call untouched, which keeps the
// template in the header free of pugixml.
void XmlNode::visitAttributes(void* visit, void (*call)(void*, std::string_view, std::string_view)) const {
    if (empty()) return;
    for (pugi::xml_attribute a : toNode(node_).attributes()) call(visit, a.name(), a.value());
}

std::vector<std::pair<std::string, std::string>> XmlNode::attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (!empty())
        for (pugi::xml_attribute a : toNode(node_).attributes()) out.emplace_back(a.name(), a.value());
    return out;
}

// Looks at direct children only, and wrap makes the result share ownership of the document.
XmlNode XmlNode::child(std::string_view name) const {
    if (!empty()) {
        for (pugi::xml_node c : toNode(node_).children())
            if (c.type() == pugi::node_element && nameIs(c.name(), name)) return wrap(c.internal_object());
    }
    return XmlNode();
}

std::vector<XmlNode> XmlNode::children(std::string_view name) const {
    std::vector<XmlNode> out;
    if (!empty()) {
        for (pugi::xml_node c : toNode(node_).children())
            if (c.type() == pugi::node_element && (name.empty() || nameIs(c.name(), name)))
                out.push_back(wrap(c.internal_object()));
    }
    return out;
}

XmlNode XmlNode::parent() const {
    if (empty()) return XmlNode();
    // The root's parent in pugixml is the document node, which is not an element, so it is turned
    // into the empty node here.
    pugi::xml_node p = toNode(node_).parent();
    if (!p || p.type() != pugi::node_element) return XmlNode();
    return wrap(p.internal_object());
}

// Text inside child elements is left out: <a>x<b>y</b>z</a> gives "xz".
std::string XmlNode::text() const {
    std::string out;
    if (!empty()) {
        for (pugi::xml_node c : toNode(node_).children())
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    }
    return out;
}

bool XmlNode::hasSimpleContent() const {
    // Counting the empty node as simple sends toString through text(), which gives the empty
    // string.
    if (empty()) return true;
    for (pugi::xml_node c : toNode(node_).children())
        if (c.type() == pugi::node_element) return false;
    return true;
}

std::string XmlNode::toXmlString() const {
    if (empty()) return std::string();
    std::ostringstream out;
    toNode(node_).print(out, "  ", pugi::format_indent | pugi::format_no_declaration);
    // print ends the markup with a line break, which is taken off below so the result can be
    // embedded or compared as it is.
    std::string s = out.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

namespace {

// Looks up each attribute of a in b by name, then counts b's attributes down from a's total to
// catch extras. With 2 in a and 3 in b, the third finds the count at 0 and the result is false.
bool sameAttributes(pugi::xml_node a, pugi::xml_node b) {
    std::size_t count = 0;
    for (pugi::xml_attribute x : a.attributes()) {
        ++count;
        pugi::xml_attribute y = b.attribute(x.name());
        if (!y || std::string_view(x.value()) != y.value()) return false;
    }
    for ([[maybe_unused]] pugi::xml_attribute y : b.attributes()) {
        if (count-- == 0) return false;
    }
    return count == 0;
}

// Comments and processing instructions do not take part in the comparison.
bool counts(pugi::xml_node n) {
    return n.type() == pugi::node_element || n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

// Returns n itself when it counts, so a caller moving on must pass the next sibling. Gives a null
// node at the end of the list.
pugi::xml_node nextCounted(pugi::xml_node n) {
    while (n && !counts(n)) n = n.next_sibling();
    return n;
}

// Text and CDATA compare by value alone, so "x" equals a CDATA section holding "x". They are
// matched node by node, though: text "x" followed by CDATA "y" differs from the single text "xy".
bool sameContent(pugi::xml_node a, pugi::xml_node b) {
    bool aText = a.type() != pugi::node_element, bText = b.type() != pugi::node_element;
    if (aText || bText) return aText && bText && std::string_view(a.value()) == b.value();
    if (std::string_view(a.name()) != b.name() || !sameAttributes(a, b)) return false;
    pugi::xml_node x = nextCounted(a.first_child()), y = nextCounted(b.first_child());
    for (; x && y; x = nextCounted(x.next_sibling()), y = nextCounted(y.next_sibling()))
        if (!sameContent(x, y)) return false;
    // Both lists must end together; a leftover node on either side makes the elements differ.
    return !x && !y;
}

}  // namespace

bool XmlNode::equals(const XmlNode& other) const {
    // Also settles the case of two empty nodes, whose pointers are both null.
    if (sameNode(other)) return true;
    if (empty() || other.empty()) return false;
    return sameContent(toNode(node_), toNode(other.node_));
}

XmlNode XmlNode::copy() const {
    if (empty()) return XmlNode();
    auto doc = std::make_shared<pugi::xml_document>();
    // The copy becomes the root of the new document, so its parent() is empty and it stays valid
    // after the source document is gone.
    pugi::xml_node copied = doc->append_copy(toNode(node_));
    return XmlNode(std::static_pointer_cast<void>(doc), copied.internal_object());
}

std::string XmlNode::toString() const { return hasSimpleContent() ? text() : toXmlString(); }

}  // namespace platform
