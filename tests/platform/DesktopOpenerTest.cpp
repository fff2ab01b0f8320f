// The desktop opener hands on only https addresses and http addresses of loopback hosts, starts the opener with the address as one
// argument and never through a shell, and only logs while no desktop is available.
#include "platform/DesktopOpener.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "../support/FakeOpener.h"
#include "../support/ScratchDir.h"
#include "platform/utils/Trace.h"

namespace {

using platform::DesktopOpener;

struct Started {
    std::string program;
    std::vector<std::string> arguments;
};

struct DesktopOpenerTest : testing::Test {
    std::vector<Started> started;
    std::vector<std::string> log;
    DesktopOpenerTest() {
        platform::utils::setTraceHandler([this](std::string_view l) { log.emplace_back(l); });
    }
    ~DesktopOpenerTest() override {
        platform::utils::setTraceHandler({});
        DesktopOpener::resetForTests();
    }
    void fake() {
        DesktopOpener::setLauncher([this](const std::string& program, const std::vector<std::string>& arguments) {
            started.push_back({program, arguments});
            return true;
        });
    }
};

TEST_F(DesktopOpenerTest, OnlyHttpsAndLoopbackHttpAddressesReachTheLauncher) {
    fake();
    const std::string notWeb = "[Opener] refused, not a web address: ";
    const std::string notLoopback = "[Opener] refused, plain http to a host that is not loopback: ";
    struct Case {
        const char* address;
        bool opened;
        const std::string* refusal = nullptr;
    };
    const Case cases[] = {
        {"https://example.org/", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"https://example.test/a;touch x", true},
        {"http://127.0.0.1:8080/pay", true},
        {"http://127.200.3.4/", true},
        {"HTTP://LOCALHOST:9/x", true},
        {"http://[::1]:8080/pay?a=1&b=2", true},
        {"http://example.test/", false, &notLoopback},
        {"http://example.org/a?b=1&c=2", false, &notLoopback},
        {"http://128.0.0.1/", false, &notLoopback},
        {"http://127.0.0.1@evil.example/", false, &notLoopback},
        {"http://127.0.0.1\\@evil.example/", false, &notLoopback},
        {"http://127.0.0.1/a b", false, &notLoopback},
        {"http://localhost.evil.example/", false, &notLoopback},
        {"http://", false, &notLoopback},
        {"javascript:alert(1)", false, &notWeb},
        {"file:///etc/passwd", false, &notWeb},
        {"zav-game://open?x=1", false, &notWeb},
        {"http:example.org", false, &notWeb},
        {" https://example.org", false, &notWeb},
        {"", false, &notWeb},
        {"-https://example.org", false, &notWeb},
    };
    for (const Case& c : cases) {
        started.clear();
        log.clear();
        EXPECT_EQ(DesktopOpener::openWebAddress(c.address), c.opened) << c.address;
        if (c.opened) {
            ASSERT_EQ(started.size(), 1u) << c.address;
            EXPECT_EQ(started[0].program, "xdg-open");
            EXPECT_EQ(started[0].arguments, std::vector<std::string>{c.address});
        } else {
            EXPECT_TRUE(started.empty()) << c.address;
            ASSERT_EQ(log.size(), 1u) << c.address;
            EXPECT_EQ(log[0], *c.refusal + c.address);
        }
    }
}

TEST_F(DesktopOpenerTest, WithoutADesktopTheAddressIsOnlyLogged) {
    ASSERT_FALSE(DesktopOpener::desktopAvailable());
    EXPECT_FALSE(DesktopOpener::openWebAddress("https://example.org/news"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "[Opener] no desktop; not opened: https://example.org/news");
}

TEST_F(DesktopOpenerTest, SpawnPassesOneArgumentAndNoShellReadsIt) {
    zavtest::ScratchDir dir("zav-opener");
    // Through a shell this would make two files, "x" and "injected"; started directly it makes one
    // file whose name is the whole argument.
    const std::string name = "x; touch injected $(touch substituted)";
    ASSERT_TRUE(DesktopOpener::spawn("touch", {(dir / name).string()}));
    DesktopOpener::reapChildren(true);
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) made.push_back(entry.path().filename());
    EXPECT_EQ(made, std::vector<std::string>{name});
    EXPECT_FALSE(std::filesystem::exists("injected"));
    EXPECT_FALSE(std::filesystem::exists("substituted"));
}

TEST_F(DesktopOpenerTest, AProgramThatCannotStartIsReportedNotThrown) {
    EXPECT_FALSE(DesktopOpener::spawn("zav-no-such-program-here", {"https://example.org"}));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("could not start zav-no-such-program-here"), std::string::npos);
}

}  // namespace

namespace {

// Runs `body` with the process's standard output and error going to a file; answers what reached
// them.
template <class F>
std::string printedDuring(F&& body) {
    zavtest::ScratchDir dir("zav-printed");
    const std::string file = (dir / "printed").string();
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = ::dup(1), savedErr = ::dup(2);
    const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::close(fd);
    body();
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(savedOut, 1);
    ::dup2(savedErr, 2);
    ::close(savedOut);
    ::close(savedErr);
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The system's opener where no browser can be started: it prints "no method available" and fails.
// What it prints reaches neither the player's terminal nor the log of the game, and the caller
// hears that nothing was opened once the opener has ended; an opener that ends well is heard of as
// having opened the page.
TEST_F(DesktopOpenerTest, AnOpenerThatStartsNoBrowserIsHeardOfAndPrintsNothingToTheTerminal) {
    DesktopOpener::setDesktopAvailable(true);
    for (const int status : {3, 0}) {
        SCOPED_TRACE(status);
        zavtest::FakeOpener opener(status);
        std::vector<bool> outcomes;
        bool took = false;
        const std::string printed = printedDuring([&] {
            took = DesktopOpener::openWebAddress("https://example.org/pay",
                                                 [&](bool opened) { outcomes.push_back(opened); });
            EXPECT_TRUE(outcomes.empty()) << "told when the opener has ended, not before";
            DesktopOpener::reapChildren(true);
        });
        EXPECT_TRUE(took) << "the opener started";
        EXPECT_EQ(printed, "") << "the opener's words stay off the terminal";
        EXPECT_EQ(outcomes, std::vector<bool>{status == 0});
    }
}
