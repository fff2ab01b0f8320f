// Every command of the command table has a reply in the test gateway's default scenario
// (tools/test-gateway/scenarios/default/<command>.json), so a player's road never waits for a reply
// that does not come; the only commands without one are those the client never sends, each with
// its reason below, and the check fails as soon as code under src/ names one of them. Every file of
// the scenario answers a command of the table.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "com/pelvan/net/SendServiceRPCFun.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using Table = com::pelvan::net::SendServiceRPCFun;

const fs::path kScenario = fs::path(zavtest::sourceDir()) / "tools" / "test-gateway" / "scenarios" / "default";

// The commands the client has a sender for and never sends, with the reason.
const std::map<std::string, std::string> kNeverSent = {
    {"sys.if_music", "nothing calls its sender; no request or reply of it is defined"},
    {"user.buy_pvp_count", "nothing calls its sender; no request or reply of it is defined"},
    {"user.tvky_pay", "nothing calls its sender; no request or reply of it is defined"},
    {"user.default_register", "the own account registers with user.register; only this one's errors are classified"},
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The sources under src/ outside the command table's own files, as one text per file.
std::map<std::string, std::string> callerSources() {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(zavtest::sourceDir()) / "src")) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        if (entry.path().stem() == "SendServiceRPCFun") continue;
        out[entry.path().string()] = readFile(entry.path());
    }
    return out;
}

// Whether `word` stands in `text` as a whole identifier.
bool namesIdentifier(const std::string& text, const std::string& word) {
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const auto isIdent = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        const bool before = at > 0 && isIdent(text[at - 1]);
        const bool after = at + word.size() < text.size() && isIdent(text[at + word.size()]);
        if (!before && !after) return true;
    }
    return false;
}

TEST(ScenarioCoverage, EveryCommandTheClientSendsHasADefaultReply) {
    ASSERT_TRUE(fs::is_directory(kScenario)) << kScenario;
    for (const auto& row : Table::commands) {
        const std::string command(row.command);
        const bool hasReply = fs::is_regular_file(kScenario / (command + ".json"));
        if (kNeverSent.count(command)) {
            EXPECT_FALSE(hasReply) << command << " has a reply now: take it off kNeverSent";
            continue;
        }
        EXPECT_TRUE(hasReply) << "\"" << command << "\" (" << row.sender << ") has no reply in " << kScenario.string();
    }
}

// A command on the never-sent list whose sender, constant or quoted name starts a send somewhere
// in the client needs its reply (and comes off the list).
TEST(ScenarioCoverage, TheCommandsWithoutAReplyAreNeverSent) {
    std::map<std::string, const Table::Command*> rows;
    for (const auto& row : Table::commands) rows[std::string(row.command)] = &row;
    const auto sources = callerSources();
    ASSERT_FALSE(sources.empty());
    for (const auto& [command, reason] : kNeverSent) {
        SCOPED_TRACE(command + ": " + reason);
        const auto row = rows.find(command);
        ASSERT_NE(row, rows.end()) << "no such command in the table: take it off kNeverSent";
        for (const auto& [file, text] : sources) {
            EXPECT_FALSE(namesIdentifier(text, std::string(row->second->sender))) << file << " calls its sender";
            EXPECT_FALSE(namesIdentifier(text, std::string(row->second->constant))) << file << " names its constant";
            EXPECT_EQ(text.find("sendAndSelectService(\"" + command + "\""), std::string::npos) << file << " sends it";
        }
    }
}

TEST(ScenarioCoverage, EveryReplyFileAnswersACommandOfTheTable) {
    std::set<std::string> commands;
    for (const auto& row : Table::commands) commands.insert(std::string(row.command));
    // A command's reply file is <command>.json; <command>.<stage>.json answers it for one stage.
    std::set<std::string> answered;
    for (const auto& entry : fs::directory_iterator(kScenario)) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(entry.path().extension(), ".json") << entry.path();
        std::string command = entry.path().stem().string();
        if (!commands.count(command) && command.rfind('.') != std::string::npos) {
            const std::string base = command.substr(0, command.rfind('.'));
            if (commands.count(base)) {
                EXPECT_TRUE(fs::exists(fs::path(kScenario) / (base + ".json")))
                    << entry.path().filename() << " answers one stage of a command with no reply of its own";
                command = base;
            }
        }
        EXPECT_TRUE(commands.count(command)) << entry.path().filename() << " answers no command";
        answered.insert(command);
    }
    EXPECT_EQ(answered.size() + kNeverSent.size(), commands.size());
}

// A reply's hero lists ("avatars", "get_avatars", "new_avatars" of its data) name the player's
// heroes as the record keeps them: by instance id (template "|" number), each of a template of the
// scenario's hero table. A list keyed otherwise ("1", "2") takes the record's heroes' place when
// the client applies it, and every hero then stands as an empty one that cannot be locked, fought
// with or shown. The handbook's store counts per template, which is its own form.
TEST(ScenarioCoverage, EveryHeroListOfAReplyNamesHeroesOfTheTableByInstanceId) {
    const platform::JsonOptions dates{true, 0};
    const platform::Value table =
        platform::Json::parse(readFile(kScenario / "sys.get_config.json"), dates)["data"]["cfg"]["avatar"];
    ASSERT_TRUE(table.isObject());
    for (const auto& entry : fs::directory_iterator(kScenario)) {
        if (entry.path().extension() != ".json" || entry.path().stem() == "user.get_avatar_store") continue;
        const platform::Value reply = platform::Json::parse(readFile(entry.path()), dates);
        const platform::Value& data = reply["data"];
        for (const char* list : {"avatars", "get_avatars", "new_avatars"}) {
            if (!data[list].isObject()) continue;
            for (const auto& [key, hero] : data[list].object()->members()) {
                const std::string id = key.str();
                const std::size_t bar = id.find('|');
                const std::string number = bar == std::string::npos ? "" : id.substr(bar + 1);
                const bool numbered = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
                EXPECT_TRUE(numbered && table.has(id.substr(0, bar)))
                    << entry.path().filename().string() << ": " << list << " names \"" << id << "\"";
            }
        }
    }
}

}  // namespace
