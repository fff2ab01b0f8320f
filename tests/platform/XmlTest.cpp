/*
 * Parses short literal documents and checks the nodes, values and errors that come back. One
 * shared document, kDoc, serves the query, default, lifetime and value tests, so an edit to it
 * shifts the counts and strings they expect. The malformed and too deep inputs must throw an
 * XmlError that carries a position. Nodes wrapped in a Value are compared in two ways: loosely by
 * content, strictly by node identity.
 */
#include "platform/Xml.h"
#include "platform/Value.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The non-ASCII letter is spelled as UTF-8 bytes. A hex escape runs on as long as hex digits
// follow, so \xA4 ends here only because "r" is not one.
const char* const kDoc =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<config version=\"3\">\n"
    "  <hero id=\"1\" name=\"K\xC3\xA4ri\"><skill>slash</skill></hero>\n"
    "  <hero id=\"2\"/>\n"
    "  <note><![CDATA[a < b]]> and more</note>\n"
    "</config>\n";

// UTF-16 with the given byte order mark and byte order.
std::string toUtf16(std::u16string_view text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : text) {
        // 0x4E2D goes out as 4E 2D in big-endian order and as 2D 4E in little-endian order.
        // Characters beyond 16 bits already arrive as two units and take two passes. Appending
        // single chars keeps the zero bytes that ASCII letters produce.
        char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

TEST(XmlTest, QueriesElementsAttributesAndText) {
    XmlNode root = XmlNode::parse(kDoc);
    EXPECT_EQ(root.name(), "config");
    EXPECT_EQ(root.attribute("version"), "3");
    EXPECT_EQ(root.attribute("missing", "dflt"), "dflt");
    EXPECT_FALSE(root.hasAttribute("missing"));
    auto heroes = root.children("hero");
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes[0].attribute("name"), "K\xC3\xA4ri");
    EXPECT_EQ(heroes[0].child("skill").text(), "slash");
    EXPECT_EQ(heroes[1].attributes(), (std::vector<std::pair<std::string, std::string>>{{"id", "2"}}));
    std::vector<std::pair<std::string, std::string>> visited;
    heroes[0].forEachAttribute([&](std::string_view n, std::string_view v) { visited.emplace_back(n, v); });
    EXPECT_EQ(visited, heroes[0].attributes());
    // Two heroes and the note: the line breaks and indentation between them do not count as
    // children.
    EXPECT_EQ(root.children().size(), 3u);
    // The CDATA section and the plain text after it are joined into one string, with "<" kept
    // literally.
    EXPECT_EQ(root.child("note").text(), "a < b and more");
    EXPECT_TRUE(heroes[0].parent().sameNode(root));
    EXPECT_TRUE(root.parent().empty());
    EXPECT_TRUE(heroes[0].child("skill").hasSimpleContent());
    EXPECT_FALSE(root.hasSimpleContent());
}

TEST(XmlTest, EmptyNodesAnswerDefaults) {
    // An empty node answers every query below with a default, so a chain of child() calls needs no
    // check at each step.
    XmlNode missing = XmlNode::parse(kDoc).child("nothing");
    EXPECT_TRUE(missing.empty());
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.name(), "");
    EXPECT_EQ(missing.attribute("a", "x"), "x");
    int visits = 0;
    missing.forEachAttribute([&](std::string_view, std::string_view) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_TRUE(missing.children().empty());
    EXPECT_TRUE(missing.child("a").empty());
    EXPECT_EQ(missing.text(), "");
}

TEST(XmlTest, NodesKeepTheirDocumentAlive) {
    // Declared outside the block so that it outlives root. Reading the parent's attribute
    // afterwards shows that the ancestors survive too, not just the node still held.
    XmlNode skill;
    {
        XmlNode root = XmlNode::parse(kDoc);
        skill = root.child("hero").child("skill");
    }
    EXPECT_EQ(skill.text(), "slash");
    EXPECT_EQ(skill.parent().attribute("id"), "1");
}

TEST(XmlTest, AcceptsByteOrderMarksAndUtf16) {
    std::u16string text = u"<r a=\"\u00e9\U0001F600\">\u4e2d</r>";
    struct Case {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"utf-8 with BOM", "\xEF\xBB\xBF<r a=\"\xC3\xA9\xF0\x9F\x98\x80\">\xE4\xB8\xAD</r>"},
        {"utf-16 LE", toUtf16(text, false)},
        {"utf-16 BE", toUtf16(text, true)},
    };
    // All three inputs hold the same element, and whatever the input encoding, names, attributes
    // and text come back as UTF-8.
    for (const auto& c : cases) {
        XmlNode r = XmlNode::parse(c.bytes);
        EXPECT_EQ(r.name(), "r") << c.label;
        EXPECT_EQ(r.attribute("a"), "\xC3\xA9\xF0\x9F\x98\x80") << c.label;
        EXPECT_EQ(r.text(), "\xE4\xB8\xAD") << c.label;
    }
}

TEST(XmlTest, MalformedInputNamesLineAndColumn) {
    struct Case {
        std::string text;
        std::size_t line;
    } cases[] = {
        {"<a>\n  <b>\n</a>", 3},
        {"<a x=1/>", 1},
        {"", 1},
        {"just text", 1},
        {"<a></a><b/>", 1},
        {toUtf16(u"<a>\n<b></a>", false), 2},
    };
    for (const auto& c : cases) {
        try {
            XmlNode::parse(c.text);
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const XmlError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line)), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(XmlNode::parse("<a"), std::runtime_error);
}

// `levels` elements, each inside the one before, the innermost holding text.
std::string nested(std::size_t levels) {
    // For 2 levels this gives "<e><e>x</e></e>". The depth test computes offsets from the 3
    // characters of each opening tag.
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += "<e>";
    text += "x";
    for (std::size_t i = 0; i < levels; ++i) text += "</e>";
    return text;
}

TEST(XmlTest, NestingIsBoundedAtParseSoEveryWalkerIs) {
    XmlNode deepest = XmlNode::parse(nested(XmlNode::kMaxDepth));
    XmlNode again = XmlNode::parse(nested(XmlNode::kMaxDepth));
    EXPECT_TRUE(deepest.equals(again));
    std::string markup = deepest.toXmlString();
    // With two spaces per level, the opening and closing lines of 512 levels add up to about
    // 522,000 spaces, and the tags and line breaks to under 5,000 characters more.
    EXPECT_LT(markup.size(), 600'000u);   // indentation of at most 2 * 511 spaces per line
    EXPECT_TRUE(XmlNode::parse(markup).equals(deepest));

    // One level too many and vastly too many must fail at the same offset: parsing stops at the
    // first element over the limit instead of descending further.
    for (std::size_t levels : {XmlNode::kMaxDepth + 1, std::size_t(100'000)}) {
        try {
            XmlNode::parse(nested(levels));
            ADD_FAILURE() << levels << " levels parsed";
        } catch (const XmlError& e) {
            // 512 opening tags fill offsets 0 to 1535, the next "<" is at 1536 and its name at
            // 1537.
            EXPECT_EQ(e.offset(), 3 * XmlNode::kMaxDepth + 1) << e.what();   // the name of the first too deep
            EXPECT_NE(std::string(e.what()).find("nested deeper than 512"), std::string::npos) << e.what();
        }
    }
    // Siblings and text at the deepest level do not count as deeper.
    std::string wide = nested(XmlNode::kMaxDepth - 1);
    // The offset lies just after the last of 511 opening tags, so the inserted elements are at
    // level 512, the deepest allowed.
    wide.insert(3 * (XmlNode::kMaxDepth - 1), "<a/><b>t</b><!-- c -->");
    EXPECT_NO_THROW(XmlNode::parse(wide));
}

TEST(XmlTest, TravelsInValues) {
    auto root = std::make_shared<XmlNode>(XmlNode::parse(kDoc));
    Value v(root);
    EXPECT_TRUE(v.isXml());
    EXPECT_EQ(v.xml()->name(), "config");
    Value skill(std::make_shared<XmlNode>(root->child("hero").child("skill")));
    EXPECT_EQ(skill.toString(), "slash");   // simple content reads as its text
    EXPECT_TRUE(LooseEquals(skill, Value("slash")));
    EXPECT_EQ(Value(std::make_shared<XmlNode>(root->child("hero"))).toString(),
              "<hero id=\"1\" name=\"K\xC3\xA4ri\">\n  <skill>slash</skill>\n</hero>");
    // A second wrapper object around the same element: strict equality looks at the node, not at
    // the shared pointer.
    Value again(std::make_shared<XmlNode>(root->child("hero").child("skill")));
    EXPECT_TRUE(StrictEquals(skill, again));   // same node
}

TEST(XmlTest, LooseEqualityComparesContent) {
    auto xml = [](const char* text) { return Value(std::make_shared<XmlNode>(XmlNode::parse(text))); };
    // Attribute order, indentation and comments do not matter, while the order and number of child
    // elements do. The extra attribute is tried on either side, because a comparison that walks
    // only the left side's attributes would miss one on the right.
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"<a x='1' y='2'><b>t</b></a>", "<a y='2' x='1'>\n  <b>t</b>\n</a>", true},
        {"<a><b>t</b><!-- note --></a>", "<a><b>t</b></a>", true},
        {"<a x='1'/>", "<a x='2'/>", false},
        {"<a x='1'/>", "<a x='1' y='1'/>", false},
        {"<a x='1' y='1'/>", "<a x='1'/>", false},
        {"<a><b/><c/></a>", "<a><c/><b/></a>", false},
        {"<a><b/></a>", "<a><b/><b/></a>", false},
        {"<a>t</a>", "<b>t</b>", false},
        {"<a>t</a>", "<a>u</a>", false},
    };
    for (const auto& c : cases) {
        Value a = xml(c.a), b = xml(c.b);
        EXPECT_EQ(LooseEquals(a, b), c.equal) << c.a << " == " << c.b;
        EXPECT_FALSE(StrictEquals(a, b)) << c.a << " === " << c.b;   // different nodes
    }
}

}  // namespace
}  // namespace platform
