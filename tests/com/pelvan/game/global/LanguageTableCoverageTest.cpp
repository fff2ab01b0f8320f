// Every text id the client asks for has a text in the embedded language table: the ids written in
// the lookup calls of src/ (GlobalLanguageStr::getLanguageStr and getStr, the texts lent to the
// utilities below the game, Tools::s_languageText, and the files' own one-line helpers that
// forward to them), the ids the code keeps elsewhere (TextIdsNotInLookups.h),
// and the text ids of the default scenario's configuration tables (the tutorial's "guide" steps).
// A missing id fails, named with the place that asks for it. A lookup of an id without a text
// shows the id.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/TextIdsNotInLookups.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/Xml.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using com::pelvan::game::global::GlobalLanguageStr;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The first argument of the call whose "(" ends at `open`: up to the first top-level "," or ")".
std::string firstArgument(const std::string& s, std::size_t open) {
    int depth = 0;
    std::size_t j = open;
    for (; j < s.size(); ++j) {
        const char c = s[j];
        if (c == '"') {
            for (++j; j < s.size() && s[j] != '"'; ++j)
                if (s[j] == '\\') ++j;
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (depth == 0) break;
            --depth;
        } else if (c == ',' && depth == 0) {
            break;
        }
    }
    return s.substr(open, j - open);
}

// id -> the first place (file:line) that asks for it.
std::map<std::string, std::string> idsInLookups() {
    const fs::path root = fs::path(zavtest::sourceDir()) / "src";
    // A helper such as `std::string text(int id) { return GlobalLanguageStr::getLanguageStr(Value(id)); }`
    // or `const auto T = [](int id) { return ...getLanguageStr(id); };`.
    const std::regex helper(
        R"((\w+)\s*(?:=\s*\[[^\]]*\])?\s*\(\s*(?:std::int32_t|int|const\s+(?:platform::)?Value\s*&)\s*\w*[^)]*\)\s*(?:->\s*[\w:]+\s*)?\{\s*return\s+[\w:]*(?:GlobalLanguageStr::get(?:LanguageStr|Str)\(|s_languageText\b))");
    const std::regex declaration(R"(^\s*(const\s+)?(platform::)?(Value|int|std::int32_t|std::string)\s*&?\s+\w)");
    const std::regex literal(R"rx("([^"]*)"|\b(\d{3,6})\b)rx");
    std::map<std::string, std::string> ids;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string s = readFile(entry.path());
        // The game's shared lookup `text(id, ...)` (LanguageText.h) counts as a lookup wherever it is included.
        const bool sharedText = s.find("global/LanguageText.h") != std::string::npos;
        // The texts lent to the utilities below the game, `Tools::s_languageText(id, fallback)`.
        const bool lent = s.find("s_languageText") != std::string::npos;
        if (s.find("GlobalLanguageStr") == std::string::npos && !sharedText && !lent) continue;
        std::set<std::string> names{"getLanguageStr", "getStr"};
        if (sharedText) names.insert("text");
        if (lent) names.insert("s_languageText");
        for (std::sregex_iterator m(s.begin(), s.end(), helper), end; m != end; ++m) names.insert((*m)[1].str());
        const std::string where = fs::relative(entry.path(), root).string();
        for (const std::string& name : names) {
            for (std::size_t at = s.find(name + "("); at != std::string::npos; at = s.find(name + "(", at + 1)) {
                // A whole name only: not the tail of a longer identifier or a member of another object.
                if (at > 0) {
                    const char before = s[at - 1];
                    if (std::isalnum(static_cast<unsigned char>(before)) || before == '_') continue;
                    if (before == '.' || before == '>') continue;
                    if (before == ':' && s.compare(at >= 19 ? at - 19 : 0, 19, "GlobalLanguageStr::") != 0 &&
                        name.rfind("get", 0) == 0)
                        continue;
                }
                const std::string arg = firstArgument(s, at + name.size() + 1);
                if (std::regex_search(arg, declaration)) continue;
                const auto line = 1 + std::count(s.begin(), s.begin() + std::ptrdiff_t(at), '\n');
                for (std::sregex_iterator m(arg.begin(), arg.end(), literal), end; m != end; ++m) {
                    const std::string id = (*m)[1].matched ? (*m)[1].str() : (*m)[2].str();
                    if (!id.empty()) ids.emplace(id, where + ":" + std::to_string(line));
                }
            }
        }
    }
    return ids;
}

// A canned tutorial record names a text by this call and its id.
constexpr const char* kTextCall = "GlobalLanguageStr.getLanguageStr|";

// The "text" members and the tutorial steps' "s" members anywhere below the value, and the texts
// the canned records name.
void collectTexts(const platform::Value& v, std::vector<std::string>& out) {
    if (v.isObject()) {
        for (const auto& [key, member] : v.object()->members()) {
            if ((key == "text" || key == "s") && (member.isNumber() || member.isString())) out.push_back(member.toString());
            else if (member.isString() && member.asString().rfind(kTextCall, 0) == 0)
                out.push_back(member.asString().substr(std::string_view(kTextCall).size()));
            else collectTexts(member, out);
        }
    } else if (v.isArray()) {
        for (const auto& item : v.array()->items) collectTexts(item, out);
    }
}

struct LanguageTable : testing::Test {
    LanguageTable() {
        const std::string bytes = readFile(fs::path(zavtest::sourceDir()) / "assets/config/language_tw.xml");
        GlobalLanguageStr::setLanguageTable(platform::XmlNode::parse(bytes));
    }
    ~LanguageTable() override {
        GlobalLanguageStr::resetForTests();
        com::pelvan::game::global::GlobalData::resetForTests();
    }
    static bool has(const std::string& id) {
        const std::string* text = GlobalLanguageStr::findText(id);
        return text && !text->empty();
    }
};

TEST_F(LanguageTable, EveryIdTheCodeAsksForHasAText) {
    const auto ids = idsInLookups();
    ASSERT_GT(ids.size(), 150u) << "the scanner finds the lookup calls";
    for (const char* id : {"20021", "20104", "90010", "90011"}) {
        EXPECT_TRUE(ids.count(id) || std::find(std::begin(com::pelvan::game::global::kTextIdsNotInLookups),
                                               std::end(com::pelvan::game::global::kTextIdsNotInLookups),
                                               id) != std::end(com::pelvan::game::global::kTextIdsNotInLookups))
            << id;
    }
    for (const auto& [id, where] : ids) EXPECT_TRUE(has(id)) << "no text for " << id << " (asked for at " << where << ")";
    for (const auto id : com::pelvan::game::global::kTextIdsNotInLookups)
        EXPECT_TRUE(has(std::string(id))) << "no text for " << id << " (TextIdsNotInLookups.h)";
}

TEST_F(LanguageTable, TheTextIdsOfTheDefaultScenarioHaveTexts) {
    const std::string bytes =
        readFile(fs::path(zavtest::sourceDir()) / "tools/test-gateway/scenarios/default/sys.get_config.json");
    const platform::Value config = platform::Json::parse(bytes)["data"]["cfg"];
    std::vector<std::string> ids;
    collectTexts(config["guide"], ids);
    ASSERT_FALSE(ids.empty()) << "the tutorial's steps name their texts";
    for (const auto& id : ids) EXPECT_TRUE(has(id)) << "no text for " << id << " (the scenario's guide table)";
}

TEST_F(LanguageTable, AnIdWithoutATextShowsTheIdAndADefaultWhereOneIsGiven) {
    EXPECT_EQ(GlobalLanguageStr::getLanguageStr(platform::Value(99999)), "99999");
    EXPECT_EQ(GlobalLanguageStr::getLanguageStr(platform::Value("no_such_text")), "no_such_text");
    EXPECT_EQ(GlobalLanguageStr::getStr(platform::Value(99999), "fallback"), "fallback");
    EXPECT_EQ(GlobalLanguageStr::getStr(platform::Value(99999)), "");
    EXPECT_EQ(GlobalLanguageStr::getLanguageStr(platform::Value(20021)), "OK");
    EXPECT_EQ(GlobalLanguageStr::getLanguageStr(platform::Value(20104)), "Cancel");
    EXPECT_EQ(GlobalLanguageStr::getLanguageStr(platform::Value(90033), "50 coins"), "You got 50 coins");
}

}  // namespace

namespace {

// Two entries under one id: the table keeps one of them, and the screens of the other read its
// words. Different screens sharing an id must agree on one text.
TEST(LanguageTableIds, NoIdHasTwoEntries) {
    const std::string bytes = readFile(fs::path(zavtest::sourceDir()) / "assets/config/language_tw.xml");
    std::map<std::string, int> lines;
    const std::regex entry("<id([0-9]+)>");
    int line = 1;
    std::size_t lineStart = 0;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), entry); it != std::sregex_iterator(); ++it) {
        for (; lineStart < static_cast<std::size_t>(it->position()); ++lineStart)
            if (bytes[lineStart] == '\n') ++line;
        const auto [place, fresh] = lines.emplace((*it)[1].str(), line);
        EXPECT_TRUE(fresh) << "id " << (*it)[1] << " at lines " << place->second << " and " << line;
    }
    EXPECT_GT(lines.size(), 1000u) << "the scan finds the entries";
}

}  // namespace
