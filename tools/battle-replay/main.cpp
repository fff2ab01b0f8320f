// battle-replay: replays a fight reply headless through the game's core and writes the result as
// JSON. Exit codes: 0 the replay matches the server's end state, 1 it differs, 2 it could not be
// verified (the reply lacks the server's end state or the fight did not end), 3 bad input.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "BattleReplay.h"

namespace {

constexpr const char* USAGE =
    "usage: battle-replay REPLY.json --config TABLES.json [options]\n"
    "  REPLY.json          a fight reply envelope in the test gateway's scenario form\n"
    "  --config FILE       the configuration tables (an object keyed by table name)\n"
    "  --stage ID          the stage id (default: from the reply's \"cid\")\n"
    "  --diff N            the difficulty or lane row (default: the reply's \"diff\")\n"
    "  --durations MODEL   frames (clip lengths of the tables' \"clip_frames\", the default) or zero\n"
    "  --fps-level N       the battle speed level, 0 to 3 (default 1)\n"
    "  --output FILE       write the JSON there instead of standard output\n";

// Returns the exit code so that a caller in main can report and leave in one statement.
int badInput(const std::string& message) {
    std::cerr << "battle-replay: " << message << "\n";
    return 3;
}

// A whole decimal number in [lo, hi].
bool parseInt(const std::string& text, int lo, int hi, std::int32_t& out) {
    // strtol converts nothing from an empty text and leaves end on its terminator, which would
    // pass the next check as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // A leftover character refuses texts such as "12x". A number too big for long comes back as
    // the nearest long, which the callers' narrow ranges refuse too. out is written only on
    // success.
    if (*end != '\0' || v < lo || v > hi) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string replyPath, configPath, outputPath;
    zav::tools::ReplayOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option or the reply. A leading dash is accepted, which lets "--diff
        // -1" give -1; it fails only when no argument is left.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else if (arg == "--config") {
            if (!value(configPath)) return badInput("--config needs a file\n" + std::string(USAGE));
        } else if (arg == "--output") {
            if (!value(outputPath)) return badInput("--output needs a file");
        } else if (arg == "--stage") {
            if (!value(v) || v.empty()) return badInput("--stage needs a stage id");
            options.stageId = v;
        } else if (arg == "--diff") {
            std::int32_t n = 0;
            if (!value(v) || !parseInt(v, -1000000, 1000000, n)) return badInput("--diff needs a whole number");
            options.diff = n;
        } else if (arg == "--durations") {
            if (!value(v) || (v != "frames" && v != "zero")) return badInput("--durations takes frames or zero");
            options.durations = v == "zero" ? zav::tools::ReplayOptions::Durations::Zero
                                            : zav::tools::ReplayOptions::Durations::Frames;
        } else if (arg == "--fps-level") {
            std::int32_t n = 0;
            if (!value(v) || !parseInt(v, 0, 3, n)) return badInput("--fps-level takes 0, 1, 2 or 3");
            options.fpsLevel = n;
        } else if (!arg.empty() && arg[0] == '-') {
            // Tested before the reply path, so a reply file whose name starts with a dash must be
            // given as "./-name".
            return badInput("unknown option " + arg + "\n" + USAGE);
        } else if (replyPath.empty()) {
            replyPath = arg;
        } else {
            // A repeated option replaces its earlier value, but a second reply is refused.
            return badInput("more than one reply file given");
        }
    }
    // Checked after the loop because the reply and the options may come in any order.
    if (replyPath.empty() || configPath.empty()) return badInput(std::string("a reply and --config are needed\n") + USAGE);

    try {
        // The tables must be loaded before run replays the fight with them.
        zav::tools::BattleReplay::loadConfiguration(zav::tools::BattleReplay::readJsonFile(configPath, "configuration"));
        const auto result = zav::tools::BattleReplay::run(zav::tools::BattleReplay::readJsonFile(replyPath, "reply"), options);
        const std::string json = result.toJson();
        // The JSON is written whatever the verdict, so a differing or unverified replay can still
        // be examined; the exit code alone tells them apart.
        if (outputPath.empty()) {
            std::cout << json;
        } else {
            std::ofstream out(outputPath, std::ios::binary);
            if (!(out << json)) return badInput("cannot write \"" + outputPath + "\"");
        }
        return result.exitCode();
    } catch (const zav::tools::ReplayInputError& e) {
        // Input refused while loading, reading or replaying ends with 3, like a bad argument, and
        // never looks like a differing replay's 1.
        return badInput(e.what());
    }
}
