// The game's texts read through the colour markup as the screens read them: every text of the
// embedded language table and of the default scenario's message table ("return_msg_config") goes
// through Tools::formatLineX with every marker pair active and is shown by the HTML text field; the
// words shown must hold every character of the text but the markers of its highlights.
//
// The rule that tells a highlight from a parenthesis meant to be seen: a span between "(" and ")"
// is a highlight when it holds one term, a placeholder or figure (a sign, "x" or "%" may stick to
// it) or words alone, and an aside when it mixes figures or placeholders with words or holds
// punctuation; an aside's parentheses are written as the entities "&#40;" and "&#41;" (in the
// table's XML "&amp;#40;"), which the reader counts as characters and the field shows as "(" ")".
// Square brackets and braces are always highlights. Every marker pair is balanced and not nested.
//
// Then the mended texts, filled as their screens fill them, read as the player sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/Xml.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextFormat.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::GlobalTextStyle;
using com::pelvan::utils::Tools;
using platform::Value;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct Text {
    std::string where;   // "language 90002", "return_msg_config 201"
    std::string words;
};

std::vector<Text> allTexts() {
    std::vector<Text> out;
    const platform::XmlNode root =
        platform::XmlNode::parse(readFile(fs::path(zavtest::sourceDir()) / "assets/config/language_tw.xml"));
    for (const auto& node : root.children()) out.push_back({"language " + node.name().substr(2), node.text()});
    const Value config = platform::Json::parse(
        readFile(fs::path(zavtest::sourceDir()) / "tools/test-gateway/scenarios/default/sys.get_config.json"));
    const Value& messages = config["data"]["cfg"]["return_msg_config"];
    if (messages.isObject())
        for (const auto& [code, words] : messages.object()->members())
            if (words.isString()) out.push_back({"return_msg_config " + code.str(), words.asString()});
    return out;
}

// What the HTML text field shows of an HTML text: its plain text, paragraphs joined by "\n".
std::string shown(const std::string& html) {
    std::string plain = platform::text::StyledText::fromHtml(html, platform::text::TextFormat{}).plain();
    for (char& c : plain)
        if (c == '\r') c = '\n';
    return plain;
}

std::string readThroughTheMarkup(const std::string& words) {
    return shown(Tools::formatLineX(words, GlobalTextStyle::COLOR_W_B_Y_O, 1000, 20, false, "left"));
}

bool isTerm(const std::string& span) {
    static const std::regex term(R"(^[+x]?(@\w+|\d+)%?$)");
    return std::regex_match(span, term);
}

bool isAside(const std::string& span) {
    if (span.find_first_of(",;:.!?") != std::string::npos) return true;
    const bool figure = span.find_first_of("@0123456789") != std::string::npos;
    return figure && !isTerm(span);
}

struct Reading {
    std::string fault;      // empty when the markers are sound
    std::string expected;   // the text without its highlight markers
};

Reading read(const std::string& words) {
    Reading r;
    char open = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const char c = words[i];
        const bool opening = c == '(' || c == '[' || c == '{';
        const bool closing = c == ')' || c == ']' || c == '}';
        if (!opening && !closing) {
            r.expected += c;
            continue;
        }
        if (opening) {
            if (open) return {std::string("a marker opens inside another at \"") + words.substr(start) + "\"", ""};
            open = c;
            start = i;
            continue;
        }
        const char wanted = open == '(' ? ')' : open == '[' ? ']' : open == '{' ? '}' : 0;
        if (c != wanted) return {std::string("\"") + c + "\" closes nothing that is open", ""};
        const std::string span = words.substr(start + 1, i - start - 1);
        if (open == '(' && isAside(span))
            return {"the aside \"(" + span + ")\" loses its parentheses: write them &#40; &#41;", ""};
        open = 0;
    }
    if (open) return {"\"" + words.substr(start) + "\" is never closed", ""};
    r.expected = shown(r.expected);
    return r;
}

TEST(LanguageMarkup, EveryTextShowsAllItsWordsThroughTheMarkup) {
    com::pelvan::global::GlobalConfig::FONT_0 = "F";
    const std::vector<Text> texts = allTexts();
    ASSERT_GT(texts.size(), 1000u) << "the table's texts and the scenario's messages are read";
    for (const Text& t : texts) {
        const Reading r = read(t.words);
        EXPECT_EQ(r.fault, "") << t.where << ": \"" << t.words << "\"";
        if (r.fault.empty())
            EXPECT_EQ(readThroughTheMarkup(t.words), r.expected) << t.where << ": \"" << t.words << "\"";
    }
    com::pelvan::global::GlobalConfig::resetForTests();
}

TEST(LanguageMarkup, TheRuleTellsHighlightsFromAsides) {
    com::pelvan::global::GlobalConfig::FONT_0 = "F";
    const struct {
        const char* words;
        bool sound;
        const char* shownWords;
    } cases[] = {
        {"Buy (@0) more friend places for @1 coins?", true, "Buy @0 more friend places for @1 coins?"},
        {"collect (@1%) of it, (+@2) more, [x@3]", true, "collect @1% of it, +@2 more, x@3"},
        {"Log in with your (account) and password.", true, "Log in with your account and password."},
        {"(Pieces count while one hero wears them).", true, "Pieces count while one hero wears them."},
        {"A broadcast holds at most 48 letters (24 wide characters).", false, ""},
        {"Refill @0 for @1 coins? (@2 a day, @3 left today)", false, ""},
        {"Hunt energy cannot be refilled now (limit @0).", false, ""},
        {"Something went wrong: (code @0).", false, ""},
        {"The name (stars: up to @0)", false, ""},
        {"(Pieces count while one hero wears them.)", false, ""},
        // The escaped aside shows its parentheses.
        {"at most 48 letters &#40;24 wide characters&#41;.", true, "at most 48 letters (24 wide characters)."},
        {"an open (marker", false, ""},
        {"a closing) marker", false, ""},
        {"nested ([markers])", false, ""},
        {"crossed ([markers)]", false, ""},
    };
    for (const auto& c : cases) {
        const Reading r = read(c.words);
        EXPECT_EQ(r.fault.empty(), c.sound) << c.words << ": " << r.fault;
        if (c.sound) {
            EXPECT_EQ(r.expected, c.shownWords) << c.words;
            EXPECT_EQ(readThroughTheMarkup(c.words), c.shownWords) << c.words;
        }
    }
    com::pelvan::global::GlobalConfig::resetForTests();
}

// The mended texts of the table, filled as their screens fill them and read through the palette
// their screen gives.
struct LanguageTexts : testing::Test {
    LanguageTexts() {
        com::pelvan::global::GlobalConfig::FONT_0 = "F";
        GlobalLanguageStr::setLanguageTable(
            platform::XmlNode::parse(readFile(fs::path(zavtest::sourceDir()) / "assets/config/language_tw.xml")));
    }
    ~LanguageTexts() override {
        GlobalLanguageStr::resetForTests();
        com::pelvan::global::GlobalConfig::resetForTests();
    }
};

TEST_F(LanguageTexts, TheMendedTextsReadAsMeant) {
    const struct {
        const char* id;
        std::vector<Value> args;
        const char* shownWords;
    } cases[] = {
        // The energy purchase adds a whole bar to what the player has.
        {"90002", {10, 3, 2}, "Buy a full bar of energy, added to what you have, for 10 coins? Refills a day: 3; left today: 2."},
        {"90088", {"hunt energy", 30, 3, 2},
         "Buy a full bar of hunt energy, added to what you have, for 30 coins? Refills a day: 3; left today: 2."},
        // The bag's and the list's figures are their sizes, not what they hold.
        {"90004", {5, 100, 50, 150},
         "Buy 5 more hero places for 100 coins? Your bag has room for 50 heroes and can grow to 150."},
        {"90006", {5, 50, 20, 30},
         "Buy 5 more friend places for 50 coins? Your list has room for 20 friends and can grow to 30."},
        // What a purchase gave.
        {"99301", {538, 280}, "You bought a bar of energy: you have 538/280 now."},
        {"99302", {55}, "Your bag now has room for 55 heroes."},
        {"99303", {25}, "Your friend list has room for 25 friends now."},
        {"99304", {15, 10}, "You bought a bar of hunt energy: you have 15/10 now."},
        {"20194", {20}, "VIP points earned: 20."},
        // Asides keep their parentheses or read without them.
        {"20381", {}, "A broadcast holds at most 48 letters or 24 wide characters."},
        {"20380", {10}, "Broadcast to all for 10 coins: "},
        {"20229", {}, " (first clear x2)"},
        {"20281", {}, " (Hard)"},
        {"90087", {10}, "Hunt energy cannot be refilled now: the limit is 10."},
        {"20468", {1, 3}, "Charge: 1, cooldown: 3 rounds."},
        {"90513", {10}, "The slot is at level 10, its highest."},
        {"99005", {7}, "Something went wrong: error code 7."},
        // The intro is the story; the closed gamble; a lost stage's stones.
        {"31004", {}, "Skip the rest of the story?"},
        {"90150", {}, "No stake can be placed right now."},
        {"90451", {0}, " from a 0-star fight"},
        // The battle speed's lock names what opens each faster speed, whatever the player's level.
        {"31002", {20}, "Four times speed opens at level 20."},
        {"31003", {}, "The fastest opens once you have won this stage, or with VIP."},
        // The battle tip holds where the last stage's first clear opens nothing (and is not doubled).
        {"46102", {}, "A first clear that opens the next stage pays twice the gold and experience."},
    };
    for (const auto& c : cases) {
        const std::string words = GlobalLanguageStr::getLanguageStr(Value(c.id), c.args);
        EXPECT_EQ(shown(Tools::formatLineX(words, GlobalTextStyle::COLOR_W_Y_Y_G, 1000, 20, false, "left")),
                  c.shownWords)
            << c.id;
    }
}

}  // namespace

namespace {

// A purchase's notice as its dialog shows it: the words of what was bought, a line break and the
// VIP points' words, broken into lines of 21 units by the colour markup's reader. No figure the
// purchase can leave (a bag of 50 to 150 places by fives, a list of 20 to 40 friends, a bar over
// what was held) may leave an empty line between the two sentences.
TEST_F(LanguageTexts, APurchaseNoticeLeavesNoEmptyLineBetweenItsSentences) {
    struct Notice {
        const char* id;
        std::vector<std::vector<Value>> figures;
    };
    std::vector<Notice> notices = {{"99301", {}}, {"99302", {}}, {"99303", {}}, {"99304", {}}};
    for (int energy = 280; energy <= 560; ++energy) notices[0].figures.push_back({energy, 280});
    for (int places = 50; places <= 150; places += 5) notices[1].figures.push_back({places});
    for (int places = 20; places <= 40; places += 5) notices[2].figures.push_back({places});
    for (int energy = 10; energy <= 20; ++energy) notices[3].figures.push_back({energy, 10});
    const std::vector<std::uint32_t> colours{0xFFFFFF, 0xFFFFFF, 0xFFFF00, 0x00FF00};
    const std::string points = GlobalLanguageStr::getLanguageStr(Value(20195));
    for (const Notice& notice : notices) {
        for (const std::vector<Value>& args : notice.figures) {
            const std::string bought = GlobalLanguageStr::getLanguageStr(Value(notice.id), args);
            for (const std::string& words : {bought, bought + "\n" + points}) {
                const std::string lines = shown(Tools::formatLineX(words, colours, 21, 20, false, "left"));
                EXPECT_EQ(lines.find("\n\n"), std::string::npos) << notice.id << ": " << lines;
            }
        }
    }
}

}  // namespace
