#pragma once
// A player who quits and comes back, as scripts/run plays it: the client run once per play on one
// data folder, each run against a gateway started anew on one player-state folder (the default
// scenario, the folder's scenario/ and an overlay laid over it), headless or in the client's
// window (under a virtual display of its own where there is none). Each run's shots are compared
// with the references beside its play (ZAV_WRITE_REFERENCE=1 writes them), and the record the
// gateway kept is read back for the test to check.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/support/PixelCompare.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/net/TestGateway.h"
#include "PlayFiles.h"
#include "ReferenceShots.h"
#include "ShotTextCheck.h"
#include "engine/play/PlayShotTexts.h"
#include "support/SourcePaths.h"

namespace keptplay {

namespace fs = std::filesystem;
using platform::Value;

inline fs::path walkthroughDir() { return zavtest::sourceDir() + "/tests/walkthrough"; }

// How the client shows its frames: off-screen, or in its window with every frame drawn and shown.
enum class Display { Headless, Window };

// What one run is played with beyond the play itself.
struct RunOptions {
    fs::path overlay;                                 // replies laid over the folder's scenario, or none
    std::string serverNow = "2026-03-01T12:00:00Z";   // the gateway's and the client's clock
    Display display = Display::Headless;
    bool sandbox = false;                             // the gateway's payments over its coin ledger
};

// A scratch folder of the test's own, gone at its end.
struct Scratch {
    fs::path path;
    explicit Scratch(const std::string& name)
        : path(fs::temp_directory_path() / ("zav-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

// Whether a window can be opened here: a display, or xvfb-run to make one.
inline bool canOpenAWindow() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

// One run of the client with the play `name` (a name in the walkthrough's folder `folder`, or a
// path) against a fresh gateway on `dir`/state; the exit code, the run's output in `output`.
// The shots the play takes are written into `dir`/shots.
inline int playOnce(const fs::path& dir, const std::string& folder, const std::string& name, std::string& output,
                    const RunOptions& options = {}) {
    const std::string state = (dir / "state").string();
    std::vector<std::string> args = {"--scenario", zavtest::sourceDir() + "/tools/test-gateway/scenarios/default"};
    if (fs::is_directory(walkthroughDir() / folder / "scenario"))
        args.insert(args.end(), {"--scenario", (walkthroughDir() / folder / "scenario").string()});
    if (!options.overlay.empty()) args.insert(args.end(), {"--scenario", options.overlay.string()});
    args.insert(args.end(), {"--state", state, "--fights",
                             zavtest::sourceDir() + "/tools/test-gateway/scenarios/default-fights.json",
                             "--server-now", options.serverNow, "--time-limit", "600"});
    // The sandbox store's payments, as scripts/run sets them up: the gateway and the client share one
    // key file (the gateway makes it), the client's unfinished purchases kept beside it.
    const fs::path sandbox = dir / "sandbox";
    std::string sandboxEnv;
    if (options.sandbox) {
        fs::create_directories(sandbox);
        args.insert(args.end(), {"--sandbox", (sandbox / "sandbox.key").string()});
        sandboxEnv = " ZAV_SANDBOX_STORE=" +
                     zavtest::quoted(zavtest::sourceDir() + "/tools/test-gateway/sandbox/products.json") +
                     " ZAV_SANDBOX_KEY=" + zavtest::quoted((sandbox / "sandbox.key").string()) +
                     " ZAV_SANDBOX_STATE=" + zavtest::quoted((sandbox / "state.json").string());
    }
    testing_net::TestGateway gateway(args);
    const fs::path log = dir / (fs::path(name).filename().string() + ".log");
    const fs::path play = fs::path(name).is_absolute() ? fs::path(name) : walkthroughDir() / folder / name;
    fs::create_directories(dir / "shots");
    const bool window = options.display == Display::Window;
    const char* display = std::getenv("DISPLAY");
    const std::string xserver = window && !(display && *display) ? "xvfb-run -a -s '-screen 0 1280x1024x24' " : "";
    const std::string command =
        "cd " + zavtest::quoted((dir / "shots").string()) + " && " + xserver + "env XDG_DATA_HOME=" +
        zavtest::quoted((dir / "data").string()) + " XDG_CONFIG_HOME=" + zavtest::quoted((dir / "config").string()) +
        " ZAV_DEBUG_FILE=" + zavtest::quoted((dir / "none.xml").string()) + " ZAV_SERVER_NOW=" + options.serverNow +
        " ZAV_RANDOM_SEED=67" + sandboxEnv + " ZAV_SERVER_ADDRESS=http://127.0.0.1:" + std::to_string(gateway.port()) + " " +
        zavtest::quoted(zavtest::binaryDir() + "/zav") + (window ? " --window" : " --headless") + " --play " +
        zavtest::quoted(play.string()) + " > " + zavtest::quoted(log.string()) + " 2>&1";
    const int status = std::system(command.c_str());
    output = zavtest::readFile(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The record the gateway kept for the one account of `dir`'s runs.
inline Value keptPlayer(const fs::path& dir) {
    return platform::Json::parse(zavtest::readFile(dir / "state" / "player-10001.json"), platform::JsonOptions{true, 0});
}

// Makes the kept player's random source (his draws, his enhancements' skill rolls), which the
// gateway seeds from the machine at its first use, the one `seed` makes, as the client's is fixed,
// so that each run draws alike and its shots can be compared with their references. False when
// the source was made already (a play drew from it).
inline bool fixLuck(const fs::path& dir, int seed = 67) {
    const fs::path kept = dir / "state" / "player-10001.json";
    const platform::JsonOptions dates{true, 0};
    Value state = platform::Json::parse(zavtest::readFile(kept), dates);
    if (state.has("luck")) return false;
    state.set("luck", Value::newObject({{"seed", seed}, {"taken", 0}}));
    std::ofstream(kept, std::ios::binary | std::ios::trunc) << platform::Json::stringify(state, dates);
    return true;
}

// The text of a play with a player in a hurry's taps after the first of its lines that sends a
// fight's request (`expect sent REQUEST`) for each request `hurries` names: the play it gives for
// that request, which picks the battle's highest speed he may pick in such a fight once the versus
// doors have opened (ledger-arena/hurries.play for the arena's). The speed picked stays from
// battle to battle, and a tap on a stage's faster-speed button beyond what it allows opens a
// notice that holds the battle, so the later fights of a kind are left at it. The fights
// themselves are the same.
inline std::string hurried(const std::string& play, const std::map<std::string, fs::path>& hurries) {
    std::map<std::string, std::string> after;
    for (const auto& [request, hurry] : hurries) after["expect sent " + request] = zavtest::readFile(hurry);
    std::istringstream in(play);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        out += line + "\n";
        if (const auto it = after.find(line); it != after.end()) {
            out += it->second;
            after.erase(it);
        }
    }
    return out;
}

// The shots a play takes (its `shot FILE.png` lines), in order.
inline std::vector<std::string> shotsOf(const fs::path& play) {
    std::vector<std::string> shots;
    std::istringstream in(zavtest::readFile(play));
    const std::regex shot(R"(^\s*shot\s+(\S+\.png)\s*(#.*)?$)");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, shot)) shots.push_back(m[1].str());
    }
    return shots;
}

// Compares each shot of the play with the reference of that name beside it, byte for byte in a
// player's build (the pixel helper's tolerance in a test build, whose battles draw test controls);
// ZAV_WRITE_REFERENCE=1 writes the references instead. A window's shots are compared with the
// references of the window (`<shot>` under `window/`), as a window may draw a colour value apart.
inline void expectShotsAsReferences(const fs::path& dir, const std::string& folder, const std::string& name,
                                    Display display) {
    const fs::path play = fs::path(name).is_absolute() ? fs::path(name) : walkthroughDir() / folder / name;
    const fs::path references =
        walkthroughDir() / folder / (display == Display::Window ? fs::path("window") : fs::path());
    for (const std::string& shot : shotsOf(play)) {
        SCOPED_TRACE(folder + "/" + shot);
        const auto taken = platform::display::PngCodec::readFile((dir / "shots" / shot).string());
        ASSERT_TRUE(taken) << shot << " was not taken";
        zavtest::expectAsReference(*taken, references / shot, folder + "/" + shot,
                                   zavtest::kTestBuild ? zavtest::PixelTolerance{}
                                                       : zavtest::PixelTolerance{.channel = 0, .outliersOneIn = 0,
                                                                                 .meanBelow = 1.0});
    }
}

// The plays of a test that holds one of these write the texts they show beside their shots
// (`<shot>.texts`, as the walkthrough reads them).
class ShotTexts {
public:
    ShotTexts() {
        if (const char* was = std::getenv("ZAV_PLAY_SHOT_TEXTS")) before_ = was;
        ::setenv("ZAV_PLAY_SHOT_TEXTS", "1", 1);
    }
    ~ShotTexts() {
        if (before_) ::setenv("ZAV_PLAY_SHOT_TEXTS", before_->c_str(), 1);
        else ::unsetenv("ZAV_PLAY_SHOT_TEXTS");
    }

private:
    std::optional<std::string> before_;
};

// The words each text field of a shot of the last run shows (an HTML field without its tags, a paragraph a line,
// without the break after its last).
inline std::vector<std::string> shownTexts(const fs::path& dir, const std::string& shot) {
    std::vector<std::string> words;
    for (const std::string& field : engine::play::readShotTexts((dir / "shots" / (shot + ".texts")).string())) {
        std::string w = zavtest::shownWords(field);
        while (!w.empty() && (w.back() == '\n' || w.back() == ' ')) w.pop_back();
        words.push_back(w);
    }
    return words;
}

// The runs of a kept folder's plays on one data and state folder; each play's run answers the
// record the gateway kept after it, its shots compared with their references.
class KeptRuns {
public:
    KeptRuns(const std::string& folder, RunOptions options, const std::string& scratchName = {})
        : scratch_(scratchName.empty() ? folder : scratchName), folder_(folder), options_(std::move(options)) {}
    KeptRuns(const std::string& folder, fs::path overlay) : KeptRuns(folder, RunOptions{std::move(overlay)}) {}

    // Plays `name` (a name in the folder, or a path) and answers the kept record. `serverNow`,
    // when given, is this run's clock (a player coming back later, or earlier).
    Value play(const std::string& name, const std::string& serverNow = {}) {
        RunOptions options = options_;
        if (!serverNow.empty()) options.serverNow = serverNow;
        EXPECT_EQ(playOnce(scratch_.path, folder_, name, output_, options), 0) << output_;
        expectShotsAsReferences(scratch_.path, folder_, name, options.display);
        return keptPlayer(scratch_.path)["record"];
    }
    // The whole kept state of the account (record, mail, ...), as the last run left it.
    Value state() const { return keptPlayer(scratch_.path); }
    // The last run's output (its play's lines and the client's log).
    const std::string& output() const { return output_; }
    const fs::path& dir() const { return scratch_.path; }

private:
    Scratch scratch_;
    std::string folder_;
    RunOptions options_;
    std::string output_;
};

}  // namespace keptplay
