#pragma once
// Read-only XML documents: configuration files, layouts and replies that come as XML. A node keeps
// its document alive, so nodes can be stored and passed around freely (and carried in a Value).

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// Malformed input: the message says what is wrong and where (line and column count from 1; the
// offset counts bytes of the text after it was converted to UTF-8).
class XmlError : public std::runtime_error {
public:
    XmlError(const std::string& what, std::size_t line, std::size_t column, std::size_t offset)
        : std::runtime_error(what), line_(line), column_(column), offset_(offset) {}
    std::size_t line() const noexcept { return line_; }
    std::size_t column() const noexcept { return column_; }
    std::size_t offset() const noexcept { return offset_; }

private:
    std::size_t line_, column_, offset_;
};

class XmlNode {
public:
    XmlNode() = default;   // the empty node: every query on it gives the default

    // Parses a whole document and returns its root element. Accepts UTF-8 (with or without a byte
    // order mark) and UTF-16 little or big endian with a byte order mark. Throws XmlError, also for
    // elements nested deeper than kMaxDepth levels (the root is level 1).
    static XmlNode parse(std::string_view bytes);
    static constexpr std::size_t kMaxDepth = 512;

    bool empty() const noexcept { return node_ == nullptr; }
    explicit operator bool() const noexcept { return node_ != nullptr; }

    std::string name() const;
    std::string attribute(std::string_view name, std::string_view fallback = {}) const;
    bool hasAttribute(std::string_view name) const;
    std::vector<std::pair<std::string, std::string>> attributes() const;   // in document order
    // Calls visit(name, value) for each attribute in document order, without copying either: the
    // views stay valid while the document lives. A reader of many attributes of one element reads
    // them in one pass so, where attribute(name) walks the element's attributes once per name.
    template <class Visit>
    void forEachAttribute(Visit&& visit) const {
        visitAttributes(&visit, [](void* v, std::string_view name, std::string_view value) {
            (*static_cast<std::remove_reference_t<Visit>*>(v))(name, value);
        });
    }

    XmlNode child(std::string_view name) const;                 // first child element so named
    std::vector<XmlNode> children(std::string_view name = {}) const;   // child elements (all if no name)
    XmlNode parent() const;                                     // empty for the root element

    std::string text() const;            // the node's own text and CDATA children, joined
    bool hasSimpleContent() const;       // no child elements
    std::string toXmlString() const;     // the node as markup, indented by two spaces
    std::string toString() const;        // text for simple content, else the markup

    // A deep copy of the node in a document of its own (the empty node for the empty node).
    XmlNode copy() const;

    bool sameNode(const XmlNode& other) const noexcept { return node_ == other.node_; }
    // Equal content: same name, the same attributes in any order, equal text and child elements in
    // the same order (how XML values compare by loose equality).
    bool equals(const XmlNode& other) const;

private:
    void visitAttributes(void* visit, void (*call)(void*, std::string_view, std::string_view)) const;
    XmlNode(std::shared_ptr<void> doc, void* node) : doc_(std::move(doc)), node_(node) {}
    XmlNode wrap(void* node) const { return node ? XmlNode(doc_, node) : XmlNode(); }

    std::shared_ptr<void> doc_;   // the owning document
    void* node_ = nullptr;        // the node within it
};

}  // namespace platform
