#pragma once
// The small file and command-line helpers the walkthrough's plays share.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zavtest {

// Whether this is a test build (the debug console and its test controls, the test payment).
#ifdef ZAV_DEBUG
constexpr bool kTestBuild = true;
#else
constexpr bool kTestBuild = false;
#endif

// The whole of the file `p`, or "" when it cannot be read.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// `s` in single quotes, for a shell command line (the plays' own paths hold no quote).
inline std::string quoted(const std::string& s) { return "'" + s + "'"; }

// The command line that plays `dir`/play.play headless in the client at `client`, on data and
// settings folders of its own under `dir`, at the walkthrough's fixed server time and random
// seed, against the gateway on `port`, with `env` ("NAME=value ..." or "") set as well; its
// output goes to `dir`/log.txt.
inline std::string playCommand(const std::filesystem::path& dir, const std::string& client, int port,
                               const std::string& env) {
    return "cd " + quoted(dir.string()) + " && XDG_DATA_HOME=" + quoted((dir / "data").string()) +
           " XDG_CONFIG_HOME=" + quoted((dir / "config").string()) +
           " ZAV_DEBUG_FILE=" + quoted((dir / "none.xml").string()) +
           " ZAV_SERVER_NOW=2026-03-01T12:00:00Z ZAV_RANDOM_SEED=67 " + (env.empty() ? "" : env + " ") +
           "ZAV_SERVER_ADDRESS=http://127.0.0.1:" + std::to_string(port) + " " + quoted(client) +
           " --headless --play " + quoted((dir / "play.play").string()) + " > " + quoted((dir / "log.txt").string()) +
           " 2>&1";
}

}  // namespace zavtest
