#include "com/pelvan/game/manager/DebugManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/support/FakeHost.h"

using com::pelvan::game::manager::ConsoleTextField;
using com::pelvan::game::manager::DebugManager;
using platform::NativeEvent;
using zavtest::FakeHost;

namespace {

class DebugManagerTest : public ::testing::Test {
protected:
    void SetUp() override { DebugManager::resetForTests(); }
    void TearDown() override { DebugManager::resetForTests(); }

    static std::string line(int n) { return "<font color=\"#00ff00\">Send >>> user.get  a" + std::to_string(n) + "</font>"; }
    FakeHost stage{640, 960};
};

}  // namespace

TEST_F(DebugManagerTest, UnregisteredConsoleKeepsNothing) {
    DebugManager& console = DebugManager::instance();
    console.debug(line(1));
    console.debug(line(2));
    EXPECT_FALSE(console.registered());
    EXPECT_EQ(console.count(), 0);
    EXPECT_EQ(console.textField().htmlText(), "");
    EXPECT_EQ(&console, &DebugManager::instance());
}

TEST_F(DebugManagerTest, WindowIsCentredOnceAndStaysWhenTheStageResizes) {
    DebugManager& console = DebugManager::instance();
    console.register_(stage);
    EXPECT_TRUE(console.registered());
    EXPECT_FALSE(console.visible());
    EXPECT_DOUBLE_EQ(console.x(), (640 - 400) / 2.0);
    EXPECT_DOUBLE_EQ(console.y(), (960 - 270) / 2.0);
    stage.push(NativeEvent::resize(1000, 500));
    EXPECT_DOUBLE_EQ(console.x(), 120);
    EXPECT_DOUBLE_EQ(console.y(), 345);
    console.unregister();
    EXPECT_TRUE(console.registered());
}

TEST_F(DebugManagerTest, HomeKeyTogglesTheWindowOtherKeysDoNot) {
    DebugManager& console = DebugManager::instance();
    console.register_(stage);
    stage.push(NativeEvent::key(NativeEvent::Type::KeyDown, 35));
    EXPECT_FALSE(console.visible());
    stage.push(NativeEvent::key(NativeEvent::Type::KeyUp, 36));
    EXPECT_FALSE(console.visible());
    stage.push(NativeEvent::key(NativeEvent::Type::KeyDown, 36));
    EXPECT_TRUE(console.visible());
    console.debug(line(1));   // shown lines go to the debug output too
    stage.push(NativeEvent::key(NativeEvent::Type::KeyDown, 36));
    EXPECT_FALSE(console.visible());
    EXPECT_EQ(console.count(), 1);
}

TEST_F(DebugManagerTest, KeepsTheLastFifteenLines) {
    DebugManager& console = DebugManager::instance();
    console.register_(stage);
    console.debug(line(1));
    EXPECT_EQ(console.textField().htmlText(), std::string(ConsoleTextField::P_OPEN) + line(1) + "</P>");
    console.debug(line(2));
    EXPECT_EQ(console.textField().htmlText(),
              std::string(ConsoleTextField::P_OPEN) + line(1) + "</P>" + ConsoleTextField::P_OPEN + line(2) + "</P>");

    for (int n = 3; n <= 15; ++n) console.debug(line(n));
    ASSERT_EQ(console.count(), 15);
    ASSERT_EQ(console.textField().paragraphs().size(), 15u);
    EXPECT_EQ(console.textField().paragraphs().front(), line(1));

    console.debug(line(16));
    EXPECT_EQ(console.count(), 15);
    ASSERT_EQ(console.textField().paragraphs().size(), 15u);
    EXPECT_EQ(console.textField().paragraphs().front(), line(2));
    EXPECT_EQ(console.textField().paragraphs().back(), line(16));

    for (int n = 17; n <= 40; ++n) console.debug(line(n));
    EXPECT_EQ(console.count(), 15);
    ASSERT_EQ(console.textField().paragraphs().size(), 15u);
    EXPECT_EQ(console.textField().paragraphs().front(), line(26));
    EXPECT_EQ(console.textField().plainText().substr(0, 20), "Send >>> user.get  a");
}

TEST_F(DebugManagerTest, EscapedTextCannotCloseAParagraph) {
    EXPECT_EQ(DebugManager::escapeHtml("a<b>&\"c\"</P>"), "a&lt;b&gt;&amp;&quot;c&quot;&lt;/P&gt;");
    DebugManager& console = DebugManager::instance();
    console.register_(stage);
    for (int n = 1; n <= 15; ++n) console.debug("x" + DebugManager::escapeHtml("</P><P ALIGN=\"left\">") + std::to_string(n));
    ASSERT_EQ(console.textField().paragraphs().size(), 15u);
    EXPECT_EQ(ConsoleTextField::toPlain(console.textField().paragraphs()[0]), "x</P><P ALIGN=\"left\">1");
    console.debug(line(16));
    EXPECT_EQ(ConsoleTextField::toPlain(console.textField().paragraphs()[0]), "x</P><P ALIGN=\"left\">2");
}
