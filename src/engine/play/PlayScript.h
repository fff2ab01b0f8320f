#pragma once
// A play script: the actions that drive a program headless, one a line, run in order (see
// PlayRunner.h for how each one runs). `#` outside quotes starts a comment; blank lines are
// skipped. Coordinates are stage units of the 640 x 960 stage.
//
//   tap X Y                      press and release at (X, Y)
//   press X Y / release X Y      the finger goes down / comes up at (X, Y)
//   drag X1 Y1 X2 Y2 FRAMES      press at the start, move there over FRAMES frames, release
//   type TEXT                    TEXT (the rest of the line, or "quoted") into the focused field
//   key NAME                     Enter, Escape, Backspace, Tab, Delete, Home, End, Left, Right, Up,
//                                Down (any letter case)
//   frames N                     N frames
//   wait screen ID [SECONDS]     frames until the screen ID is shown
//   wait popup ID [SECONDS]      frames until a pop-up ID is open
//   wait battle-end [SECONDS]    frames until the battle has ended
//   wait idle [SECONDS]          frames until nothing is pending, animating in or out, or loading
//   expect screen ID             the screen ID is shown now
//   expect text "TEXT"           a visible text field shows TEXT (its whole text or one of its lines)
//   expect sent COMMAND          the server received COMMAND since the script began
//   expect not-sent COMMAND      ... and did not
//   shot FILE.png                the stage as it is now, as --screenshot writes it
//   explore SEED STEPS [stay]    STEPS taps on controls picked by a generator seeded with SEED,
//                                checking after each that the player is not stranded; with
//                                `stay`, never on a control that ends the program (Leave game)
//
// A wait's SECONDS are real time (default 10, at most 3600). Quoted text may hold \" \\ \n \t.
// A line that is none of these is refused with its line number before anything runs.

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::play {

struct PlayAction {
    enum class Kind {
        Tap, Press, Release, Drag, Type, Key, Frames,
        WaitScreen, WaitPopup, WaitBattleEnd, WaitIdle,
        ExpectScreen, ExpectText, ExpectSent, ExpectNotSent, Shot, Explore,
    };
    Kind kind = Kind::Frames;
    int line = 0;              // 1 for the first line of the file
    std::string source;        // the line as written, without its comment and outer blanks
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int count = 0;             // frames (frames, drag), steps (explore)
    int seed = 0;              // the explorer's seed
    bool stay = false;         // the explorer leaves the controls that end the program alone
    std::string text;          // typed text, screen or pop-up id, command, expected text, file
    unsigned keyCode = 0;
    unsigned charCode = 0;
    double seconds = 10;       // a wait's real-time limit

    bool isWait() const noexcept {
        return kind == Kind::WaitScreen || kind == Kind::WaitPopup || kind == Kind::WaitBattleEnd ||
               kind == Kind::WaitIdle;
    }
    bool readsServerLog() const noexcept { return kind == Kind::ExpectSent || kind == Kind::ExpectNotSent; }
};

class PlayScriptError : public std::runtime_error {
public:
    PlayScriptError(const std::string& message, int line) : std::runtime_error(message), mLine(line) {}
    // The line at fault (0: the file as a whole).
    int line() const noexcept { return mLine; }

private:
    int mLine;
};

struct PlayScript {
    static constexpr double STAGE_WIDTH = 640;
    static constexpr double STAGE_HEIGHT = 960;
    static constexpr double DEFAULT_WAIT_SECONDS = 10;
    static constexpr double MAX_WAIT_SECONDS = 3600;

    std::string name;          // the file it came from, for messages
    std::vector<PlayAction> actions;

    // Throws PlayScriptError naming "<name>:<line>: " and what is wrong.
    static PlayScript parse(const std::string& text, const std::string& name = "script");
    static PlayScript load(const std::string& path);
    // The key's codes by name (any letter case); false for an unknown name.
    static bool keyByName(const std::string& name, unsigned& keyCode, unsigned& charCode);
};

}  // namespace engine::play
