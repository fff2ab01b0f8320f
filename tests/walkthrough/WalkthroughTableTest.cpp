// The walkthrough's table of router ids (tests/walkthrough/README.md) stays complete: every id of
// the screen router's table has exactly one row, no row names an id the router does not know, and
// each row names the roads that reach the id (each an existing road) or, with no road, the reason.
// No road is played here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/stage/PanelRoute.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using com::pelvan::game::ui::stage::PanelRoute;

const fs::path kDir = fs::path(zavtest::sourceDir()) / "tests" / "walkthrough";

struct Row {
    std::string id, kind, roads, reason;
    int line = 0;
};

std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The table's rows: lines "| `id` | kind | roads | reason |".
std::vector<Row> tableRows() {
    std::ifstream in(kDir / "README.md");
    std::vector<Row> rows;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.rfind("| `", 0) != 0) continue;
        std::vector<std::string> cells;
        std::stringstream ss(line.substr(1));
        for (std::string cell; std::getline(ss, cell, '|');) cells.push_back(trim(cell));
        if (cells.size() < 4) {
            ADD_FAILURE() << "README.md line " << n << " has too few cells: " << line;
            continue;
        }
        Row row{cells[0], cells[1], cells[2], cells[3], n};
        if (row.id.size() > 2 && row.id.front() == '`' && row.id.back() == '`') row.id = row.id.substr(1, row.id.size() - 2);
        rows.push_back(row);
    }
    return rows;
}

// The road names of a cell: "a-road, b-road and 3 more".
std::vector<std::string> roadsOf(const std::string& cell) {
    std::string s = cell;
    if (const auto more = s.find(" and "); more != std::string::npos) s = s.substr(0, more);
    std::vector<std::string> out;
    std::stringstream ss(s);
    for (std::string road; std::getline(ss, road, ',');)
        if (!trim(road).empty()) out.push_back(trim(road));
    return out;
}

TEST(WalkthroughTable, EveryRouterIdHasARow) {
    const std::vector<Row> rows = tableRows();
    ASSERT_FALSE(rows.empty()) << "no table in " << (kDir / "README.md");
    std::map<std::string, const Row*> byId;
    for (const Row& row : rows)
        EXPECT_TRUE(byId.emplace(row.id, &row).second) << "\"" << row.id << "\" has two rows (line " << row.line << ")";

    std::set<std::string> routerIds;
    for (const PanelRoute& route : PanelRoute::table()) {
        routerIds.insert(route.id);
        const auto it = byId.find(route.id);
        if (it == byId.end()) {
            ADD_FAILURE() << "the router id \"" << route.id << "\" has no row: name the road that reaches it, or why none does";
            continue;
        }
        const Row& row = *it->second;
        const char* kind = route.layer == PanelRoute::Layer::Centre ? "screen"
                           : route.layer == PanelRoute::Layer::Pop  ? "pop-up"
                                                                    : "none";
        EXPECT_EQ(row.kind, kind) << route.id;
        if (row.roads == "-") {
            EXPECT_GE(row.reason.size(), 20u) << "\"" << route.id << "\" is reached by no road and says not why";
            continue;
        }
        const auto roads = roadsOf(row.roads);
        EXPECT_FALSE(roads.empty()) << route.id;
        for (const std::string& road : roads)
            EXPECT_TRUE(fs::is_regular_file(kDir / (road + ".play"))) << route.id << ": no road \"" << road << "\"";
    }
    for (const Row& row : rows)
        EXPECT_TRUE(routerIds.count(row.id)) << "line " << row.line << ": \"" << row.id << "\" is no router id";
}

}  // namespace
