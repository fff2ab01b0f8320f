#include "com/pelvan/game/manager/DebugManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/FakeHost.h"
#include "platform/HeadlessHost.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"

using com::pelvan::game::manager::DebugManager;
using platform::NativeEvent;
using zavtest::FakeHost;

namespace {

class DebugManagerTest : public ::testing::Test {
protected:
    void SetUp() override { DebugManager::resetForTests(); }
    void TearDown() override { DebugManager::resetForTests(); }

    static std::string line(int n) { return "<font color=\"#00ff00\">Send >>> user.get  a" + std::to_string(n) + "</font>"; }
    static std::string plain(int n) { return "Send >>> user.get  a" + std::to_string(n); }
    // The log's lines as the field holds them.
    static std::vector<std::string> lines(DebugManager& console) {
        std::vector<std::string> out;
        const std::string text = console.textField().text();
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find('\r', start);
            out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return out;
    }
    static int paragraphs(const std::string& html) {
        int n = 0;
        for (std::size_t at = html.find("</P>"); at != std::string::npos; at = html.find("</P>", at + 1)) ++n;
        return n;
    }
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
    EXPECT_EQ(lines(console), std::vector<std::string>{plain(1)});
    EXPECT_EQ(paragraphs(console.textField().htmlText()), 1);
    EXPECT_EQ(console.textField().getTextFormat().color, 0x00FF00u);
    console.debug(line(2));
    EXPECT_EQ(lines(console), (std::vector<std::string>{plain(1), plain(2)}));
    EXPECT_EQ(paragraphs(console.textField().htmlText()), 2);

    for (int n = 3; n <= 15; ++n) console.debug(line(n));
    ASSERT_EQ(console.count(), 15);
    ASSERT_EQ(lines(console).size(), 15u);
    EXPECT_EQ(lines(console).front(), plain(1));

    console.debug(line(16));
    EXPECT_EQ(console.count(), 15);
    ASSERT_EQ(lines(console).size(), 15u);
    EXPECT_EQ(lines(console).front(), plain(2));
    EXPECT_EQ(lines(console).back(), plain(16));
    EXPECT_EQ(paragraphs(console.textField().htmlText()), 15);

    for (int n = 17; n <= 40; ++n) console.debug(line(n));
    EXPECT_EQ(console.count(), 15);
    ASSERT_EQ(lines(console).size(), 15u);
    EXPECT_EQ(lines(console).front(), plain(26));
}

TEST_F(DebugManagerTest, EscapedTextCannotCloseAParagraph) {
    EXPECT_EQ(DebugManager::escapeHtml("a<b>&\"c\"</P>"), "a&lt;b&gt;&amp;&quot;c&quot;&lt;/P&gt;");
    DebugManager& console = DebugManager::instance();
    console.register_(stage);
    for (int n = 1; n <= 15; ++n) console.debug("x" + DebugManager::escapeHtml("</P><P ALIGN=\"left\">") + std::to_string(n));
    ASSERT_EQ(lines(console).size(), 15u);
    EXPECT_EQ(lines(console)[0], "x</P><P ALIGN=\"left\">1");
    console.debug(line(16));
    EXPECT_EQ(lines(console)[0], "x</P><P ALIGN=\"left\">2");
}

TEST_F(DebugManagerTest, TheWindowShowsTheTitleBarTheLogAreaAndTheLines) {
    DebugManager& console = DebugManager::instance();
    console.register_(stage);
    const auto empty = console.windowBitmap();
    ASSERT_EQ(empty->width(), 400);
    ASSERT_EQ(empty->height(), 270);
    EXPECT_EQ(empty->getPixel32(399, 1) >> 24, 0x80u);
    EXPECT_EQ(empty->getPixel32(399, 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(empty->getPixel32(200, 200), 0x80000000u);
    console.debug(line(1));
    const auto shown = console.windowBitmap();
    int green = 0;
    for (int y = 20; y < 45; ++y)
        for (int x = 0; x < 300; ++x) {
            const std::uint32_t p = shown->getPixel32(x, y);
            green += (p >> 24) > 0xC0 && ((p >> 8) & 0xFF) > 0xC0 && ((p >> 16) & 0xFF) < 0x40;
        }
    EXPECT_GT(green, 30);
}

TEST_F(DebugManagerTest, TheHomeKeyShowsTheWindowOverThePictureAndHidesItAgain) {
    platform::HeadlessHost screen(640, 480);
    DebugManager& console = DebugManager::instance();
    console.register_(screen);
    ASSERT_NE(console.overlayLayer(), 0u);
    for (int n = 1; n <= 3; ++n) console.debug(line(n));
    const int x = int(console.x()), y = int(console.y());
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 105);
    EXPECT_FALSE(screen.overlayShown());
    EXPECT_EQ(screen.readScreen()->getPixel32(x + 399, y + 1), 0u);

    screen.injectKeyDown(DebugManager::KEY_HOME);
    screen.dispatchEvents();
    ASSERT_TRUE(console.visible());
    const auto shown = screen.readScreen();
    EXPECT_EQ(shown->getPixel32(x + 399, y + 1), 0x80FF0000u);   // the title bar
    EXPECT_EQ(shown->getPixel32(x + 399, y + 269), 0x80000000u);  // the log area
    EXPECT_EQ(shown->getPixel32(x - 1, y), 0u);
    EXPECT_EQ(shown->getPixel32(x + 400, y + 270), 0u);
    // The lines show, green, in the log area; a line added while shown appears at once.
    auto greenIn = [&](const platform::display::BitmapData& b, int y0, int y1) {
        int n = 0;
        for (int py = y0; py < y1; ++py)
            for (int px = x; px < x + 400; ++px) {
                const std::uint32_t p = b.getPixel32(px, py);
                n += (p >> 24) > 0xC0 && ((p >> 8) & 0xFF) > 0xC0 && ((p >> 16) & 0xFF) < 0x40;
            }
        return n;
    };
    EXPECT_GT(greenIn(*shown, y + 20, y + 70), 60);
    EXPECT_EQ(greenIn(*shown, y + 80, y + 110), 0);
    for (int n = 4; n <= 6; ++n) console.debug(line(n));
    EXPECT_GT(greenIn(*screen.readScreen(), y + 80, y + 110), 20);

    screen.injectKeyDown(DebugManager::KEY_HOME);
    screen.dispatchEvents();
    EXPECT_FALSE(console.visible());
    EXPECT_FALSE(screen.overlayShown());
    EXPECT_EQ(screen.readScreen()->getPixel32(x + 399, y + 1), 0u);
    DebugManager::resetForTests();  // the console leaves the stage's overlay with it
    EXPECT_EQ(screen.overlayLayer(1), nullptr);
}
