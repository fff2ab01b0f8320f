// Walkers of decoded data meet references: a reply may hold an object that is its own member, or
// chain containers far deeper than the decoder's nesting limit. Every walker (dump, merge, copy and
// resolve, the battle check's compare) ends on such data, keeps what it can and stays bounded.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ToolsFixture.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/Value.h"
#include "platform/ValuePath.h"
#include "platform/net/BinaryObject.h"
#include "platform/utils/Trace.h"

using com::pelvan::game::module::map::GameMapTools;
using com::pelvan::utils::Tools;
using platform::Value;

namespace {

// The 11 bytes of an anonymous object whose one member "self" refers to the object itself.
Value selfReferencingObject() {
    const std::vector<std::uint8_t> bytes{0x0A, 0x0B, 0x01, 0x09, 's', 'e', 'l', 'f', 0x0A, 0x00, 0x01};
    Value v = platform::net::decodeValue(bytes);
    EXPECT_TRUE(v["self"].identical(v));
    return v;
}

// A list holding a list ... `depth` levels down, the innermost holding the text "end".
Value deepChain(int depth) {
    Value root = Value::newArray();
    Value at = root;
    for (int i = 0; i < depth; ++i) {
        Value next = Value::newArray();
        at.push(next);
        at = next;
    }
    at.push(Value("end"));
    return root;
}

class ToolsWalk : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        platform::utils::setTraceHandler([this](std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override {
        platform::utils::setTraceHandler({});
        ToolsFixture::TearDown();
    }
    std::vector<std::string> lines;
};

TEST_F(ToolsWalk, ObjectThatHoldsItselfIsDumpedMergedAndResolvedOnce) {
    const Value reply = selfReferencingObject();

    EXPECT_EQ(Tools::toString(reply), "{self:<cycle>}");

    // The start-up merge of the tutorial's positions with themselves: the inner record that is the
    // outer one again merges nothing.
    const Value merged = Tools::coverObj(reply, reply, false, 1.0);
    ASSERT_TRUE(merged["self"].isObject());
    EXPECT_EQ(Tools::getElementNum(merged["self"]), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("coverObj"), std::string::npos);

    // The copy keeps the cycle of its source, and the resolve walks it once.
    const Value resolved = Tools::formateGuideObj(reply);
    ASSERT_TRUE(resolved.isObject());
    EXPECT_FALSE(resolved.identical(reply));
    EXPECT_TRUE(resolved["self"].identical(resolved));

    EXPECT_TRUE(GameMapTools::compareData(reply, reply, "self"));
}

// A member two levels down that names a text of the tutorial is still resolved, beside a cycle.
TEST_F(ToolsWalk, ResolveReachesTextsBesideACycle) {
    com::pelvan::game::global::GlobalLanguageStr::setText("30001", "hello");
    Value data = Value::newObject();
    Value inner = Value::newObject();
    inner.set("t", Value("GlobalLanguageStr.getLanguageStr|30001"));
    data.set("inner", inner);
    data.set("back", data);   // written through the Value: a plain cycle of shared records
    const Value resolved = Tools::formateGuideObj(data);
    EXPECT_EQ(resolved["inner"]["t"].asString(), "hello");
    EXPECT_TRUE(resolved["back"].identical(resolved));
    EXPECT_EQ(data["inner"]["t"].asString(), "GlobalLanguageStr.getLanguageStr|30001");
    data.remove("back");   // no cycle left outside a decoded graph
    Value copy = resolved;
    copy.remove("back");
}

// A chain 100 000 lists deep (references reach that far) is walked to the bound and no further.
TEST_F(ToolsWalk, ChainFarDeeperThanTheBoundIsCutAtTheBound) {
    const Value chain = deepChain(100000);
    const std::string dump = Tools::toString(chain);
    EXPECT_NE(dump.find("<...>"), std::string::npos);
    EXPECT_EQ(dump.find("end"), std::string::npos);
    EXPECT_LT(dump.size(), 2 * platform::ValuePath::kMaxDepth * platform::ValuePath::kMaxDepth);

    const Value merged = Tools::coverObj(chain, chain, false, 1.0);
    EXPECT_TRUE(merged.isObject());
    EXPECT_TRUE(GameMapTools::compareData(chain, chain, "chain"));

    // The copy goes through the binary format, whose writer refuses such nesting: no data.
    EXPECT_TRUE(Tools::formateGuideObj(chain).isNull());
}

// Records shared many times over (each level holding the next twice) make a tree of 2^40 paths
// from a few dozen containers: the walk stops at its budget.
TEST_F(ToolsWalk, SharedRecordsDoNotMultiplyTheWalk) {
    Value at = Value::newArray({Value(1)});
    for (int i = 0; i < 40; ++i) at = Value::newArray({at, at});
    EXPECT_TRUE(GameMapTools::compareData(at, at, "shared"));
}

}  // namespace
