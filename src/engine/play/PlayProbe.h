#pragma once
// What a play script (engine/play/PlayScript.h) may ask of the program it drives, read-only. A
// program that has screens registers its own probe (install) before its first frame; without one
// the script sees no screen, no pop-up, no battle, nothing pending, and the texts the engine's and
// the native stage's own text fields show.
//
// Every query only reads: answering one never changes what the program does next.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/geom/Rectangle.h"

namespace platform { class Host; }
namespace engine::display { class DisplayObject; }
namespace platform::display { class DisplayObject; }

namespace engine::core { class Engine; }

namespace engine::play {

using core::Engine;

class PlayProbe {
public:
    // What a password field shows for `typed`: one mark a character.
    static std::string passwordMarks(const std::string& typed);
    virtual ~PlayProbe();

    // The screen shown now ("" when none).
    virtual std::string shownScreen(Engine& engine) const;
    // The ids of the pop-ups open now, bottom first (a pop-up may answer to more than one id).
    virtual std::vector<std::string> openPopups(Engine& engine) const;
    // "none", "running" or "ended".
    virtual std::string battleState(Engine& engine) const;
    // Requests sent and not answered yet.
    virtual int pendingRequests(Engine& engine) const;
    // A pop-up is growing in or shrinking out.
    virtual bool popupAnimating(Engine& engine) const;
    // A loading screen or busy layer is shown.
    virtual bool loadingShown(Engine& engine) const;
    // The texts of the text fields visible now: the engine's text fields on the stage and the
    // native stage's text fields (visible along their whole parent chain, not fully transparent).
    virtual std::vector<std::string> visibleTexts(Engine& engine, platform::Host& host) const;
    // Whether `object` shows a text of its own (for the shot's layout, engine/play/PlayShotLayout.h):
    // its words into `text` and the box its glyphs take, in its own space, into `box`. The engine's
    // text fields; a program adds the text objects of its own kit.
    virtual bool layoutText(display::DisplayObject& object, std::string& text, platform::geom::Rectangle& box) const;
    // The last screen the program was asked for and when (steady clock); false when it keeps no
    // such record. Measuring tools time a screen switch from it.
    virtual bool lastScreenRequest(Engine& engine, std::string& id, std::chrono::steady_clock::time_point& at) const;

    // The probe of the process (null: none registered); install replaces it.
    static void install(std::shared_ptr<PlayProbe> probe);
    static PlayProbe* current();

protected:
    // Says whether a native display object shows one text of its own (put in `text`), read in
    // place of its children.
    using NativeLeafText = bool (*)(const platform::display::DisplayObject& object, std::string& text);
    // Appends the non-empty texts of the native text fields below `object` (itself included) that
    // are visible along their parent chain and not fully transparent, depth first; objects `leaf`
    // answers for give their own text instead.
    static void appendNativeTexts(const platform::display::DisplayObject& object, std::vector<std::string>& out,
                                  NativeLeafText leaf = nullptr);
};

}  // namespace engine::play
