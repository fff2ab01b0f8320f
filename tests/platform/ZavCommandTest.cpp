// Runs the zav executable as a user would and checks what it leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "support/ScratchDir.h"
#include "support/SourcePaths.h"

namespace fs = std::filesystem;
using platform::display::PngCodec;

namespace {

struct Result {
    int exitCode = -1;
    std::string err;
};

Result run(const std::string& command) {
    const zavtest::ScratchDir dir("zav-command");
    const fs::path errFile = dir / "stderr.txt";
    const int status = std::system((command + " > /dev/null 2> '" + errFile.string() + "'").c_str());
    Result r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    return r;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string zav() { return std::string("'") + zavtest::binaryDir() + "/zav'"; }

// The client shows its loading screen, whose background is the stage colour (its band and texts
// lie lower down). No server answers here, so the connection's error dialog may already be up: a
// centred box over a half-black veil.
void expectStageColourPng(const fs::path& png, int width, int height) {
    auto bmp = PngCodec::readFile(png.string());
    ASSERT_EQ(bmp->width(), width);
    ASSERT_EQ(bmp->height(), height);
    const std::uint32_t corner = bmp->getPixel32(0, 0);
    ASSERT_TRUE(corner == 0xFF1A1A2Eu || corner == 0xFF0D0D17u) << std::hex << corner;
    for (int y = 0; y < height * 3 / 10; ++y)
        for (int x = 0; x < width; ++x) ASSERT_EQ(bmp->getPixel32(x, y), corner) << x << "," << y;
}

TEST(ZavCommandTest, HeadlessScreenshotIsAPngOfTheStageColour) {
    // The 640 x 960 stage is fitted into the native stage: the picture is the part the stage covers.
    struct Case {
        const char* size;
        int width, height;
    };
    for (const Case& c : {Case{"64x96", 64, 96}, Case{"64x32", 21, 32}, Case{"128x96", 64, 96}}) {
        const zavtest::ScratchDir dir("zav-headless");
        const fs::path out = dir / "shot.png";
        const Result r =
            run(zav() + " --headless --frames 3 --screenshot '" + out.string() + "' --size " + c.size);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        expectStageColourPng(out, c.width, c.height);
    }
}

TEST(ZavCommandTest, NoGpuContextExitsWithCode2AndSaysWhy) {
    // No EGL vendor library: no context can be had.
    const Result r = run("__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json " + zav() + " --headless --frames 1");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("no GPU context"), std::string::npos) << r.err;

    const Result noDisplay = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + zav() + " --frames 1");
    EXPECT_EQ(noDisplay.exitCode, 2);
    EXPECT_NE(noDisplay.err.find("no display"), std::string::npos) << noDisplay.err;
}

TEST(ZavCommandTest, BadArgumentsExitWithCode1) {
    for (const char* args : {"--bogus", "--frames", "--frames 0", "--frames x", "--size 64", "--size 0x10",
                             "--screenshot a.png"}) {
        const Result r = run(zav() + " " + args);
        EXPECT_EQ(r.exitCode, 1) << args;
        EXPECT_NE(r.err.find("zav: "), std::string::npos) << args;
    }
    EXPECT_EQ(run(zav() + " --help").exitCode, 0);
}

TEST(ZavCommandTest, WindowUnderAVirtualDisplayDrawsTheStageColour) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // A window wider than the stage shows it centred; the screenshot is the stage's part.
    struct Case {
        const char* size;
        int width, height;
    };
    for (const Case& c : {Case{"64x96", 64, 96}, Case{"300x200", 133, 200}}) {
        const zavtest::ScratchDir dir("zav-window");
        const fs::path out = dir / "shot.png";
        const Result r =
            run("xvfb-run -a " + zav() + " --frames 3 --screenshot '" + out.string() + "' --size " + c.size);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        expectStageColourPng(out, c.width, c.height);
    }
}

// Every option the README's options table names is in the usage, and the usage names no option
// the table lacks.
TEST(ZavCommandTest, TheUsageListsEveryOptionOfTheReadme) {
    const zavtest::ScratchDir dir("zav-help");
    const fs::path out = dir / "usage.txt";
    ASSERT_EQ(std::system((zav() + " --help > '" + out.string() + "' 2>&1").c_str()), 0);
    const std::string usage = readText(out);
    std::set<std::string> readme;
    std::ifstream in(fs::path(zavtest::sourceDir()) / "README.md");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("| `--", 0) == 0) readme.insert(line.substr(3, line.find_first_of(" `", 3) - 3));
    ASSERT_GE(readme.size(), 5u) << "no options table in README.md";
    for (const std::string& option : readme) EXPECT_NE(usage.find("  " + option), std::string::npos) << option;
    std::set<std::string> listed;
    std::stringstream lines(usage);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("  --", 0) == 0) listed.insert(line.substr(2, line.find(' ', 2) - 2));
    for (const std::string& option : listed) EXPECT_TRUE(readme.count(option)) << option << " is not in the README's table";
}

// Without a sound card (as here, and on a fresh headless machine) the client says so in one line,
// and the sound library's own complaints about each device it tries stay out of the terminal.
TEST(ZavCommandTest, NoSoundCardIsOneLineOfTheOutput) {
    const zavtest::ScratchDir dir("zav-audio");
    const Result r = run("XDG_DATA_HOME='" + (dir / "data").string() + "' XDG_CONFIG_HOME='" + (dir / "config").string() +
                         "' " + zav() + " --headless --frames 2");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
    std::size_t audioLines = 0;
    for (std::size_t at = r.err.find("[Audio]"); at != std::string::npos; at = r.err.find("[Audio]", at + 1)) ++audioLines;
    EXPECT_LE(audioLines, 1u) << r.err;
}

}  // namespace
