// The seeded explorer: the play action `explore SEED STEPS`.
//
// Each step picks, with a generator seeded by SEED, one thing a player could do now and does it:
// mostly a tap on one control that a touch at its place reaches (a display object listening for
// touches, visible, touchable and opaque along its parent chain, on the stage, inside the stage's
// area, and the first listener a touch there meets); now and then Escape or a close or back
// button; and now and then a walk home (a close or back button, else a control of the modal
// pop-up, else the program's way home, else Escape, at most kHomeSteps of them, until the home
// screen shows). After each action the frames run until the
// program is quiet (nothing pending, animating or loading, no battle running, touches taken, and no
// delayed call of the engine's juggler or timed call due yet, for at most kCallFrames of waiting) for
// kQuietFrames frames in a row and something can be tapped, within kStepFrames (kBattleFrames
// while a battle runs). With `stay` the controls that end the program are never tapped, nor
// Escape pressed where it ends the program.
//
// After every step the explorer checks what a player relies on: no frame ended in an error; the
// program became quiet (in particular: touches are not locked while nothing is pending, animating
// or fighting, and a battle that starts ends); a close or back button just tapped is gone; an open
// modal pop-up has a control of its own; some control can be tapped at all; and a walk home, when
// one is due, reaches the home screen. A program that ends because the player left it ends the
// run there, and it passes.
//
// The frames run and the choices made depend on the program's state and the seed only, so one
// seed gives the same steps every run. Each step is printed as the play-script lines that repeat
// it; a failure prints the seed, the step, what is wrong, and the whole run as a play script
// (written to explore-SEED.play as well), and writes the stage as it was to explore-SEED.png, both
// in ZAV_EXPLORE_OUT (a folder) or else the working folder.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/QualifiedClassName.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/play/EngineRunner.h"
#include "engine/play/ExploreProbe.h"
#include "engine/play/PlayProbe.h"
#include "engine/play/PlayRunner.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"
#include "platform/HeadlessHost.h"
#include "platform/display/PngCodec.h"
#include "platform/utils/TimerQueue.h"

namespace engine::play {

using core::Engine;

namespace {

using display::DisplayObject;
using display::DisplayObjectContainer;

constexpr int kQuietFrames = 6;          // quiet this long in a row ends a step's frames
constexpr int kStepFrames = 20 * 60;     // a step's frames at most without a battle
constexpr int kBattleFrames = 6 * 3600;  // ... while a battle runs
constexpr int kCallFrames = 3 * 60;      // a step's frames spent waiting for delayed calls alone, at most
constexpr int kHomeSteps = 6;            // a walk home's actions at most
constexpr int kBattleEndSteps = 12;      // ... and those that lead on from a finished battle's end
constexpr int kAnswerSteps = 24;         // ... and the controls of modal pop-ups tried as answers
constexpr unsigned kBackPercent = 8;     // steps that press Escape or a close or back button
constexpr unsigned kHomePercent = 5;     // steps that walk home

// A small generator with the same numbers on every machine (splitmix64).
class Generator {
public:
    // The seed is mixed first: neighbouring seeds must not give one stream shifted by a step.
    explicit Generator(std::uint64_t seed) : mState(mix(seed ^ 0x632be59bd9b4e019ull)) {}
    std::uint64_t next() { return mix(mState += 0x9e3779b97f4a7c15ull); }
    // From 0 to n - 1 (n > 0).
    unsigned below(unsigned n) { return unsigned(next() % n); }

private:
    static std::uint64_t mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    std::uint64_t mState;
};

struct Control {
    DisplayObject* object = nullptr;
    int x = 0, y = 0;   // where a touch reaches it, in stage units
};

bool listens(const DisplayObject& o) { return o.hasEventListener(events::TouchEvent::TOUCH); }

// The listeners below `object` that a touch may reach, in display order.
void listeners(DisplayObject& object, std::vector<DisplayObject*>& out) {
    if (!object.visible() || !(object.alpha() > 0) || !object.touchable()) return;
    if (listens(object)) out.push_back(&object);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object))
        for (int i = 0; i < container->numChildren(); ++i)
            if (DisplayObject* child = container->getChildAt(i).get()) listeners(*child, out);
}

// The first object listening for touches that a touch at (x, y) meets, or null.
DisplayObject* reached(display::Stage& stage, int x, int y) {
    DisplayObject* hit = stage.hitTest(platform::geom::Point(double(x), double(y)), true);
    while (hit && !listens(*hit)) hit = hit->parent();
    return hit;
}

// Where a touch reaches `object`: its middle, else one of four points around it; false when none.
bool placeOf(display::Stage& stage, DisplayObject& object, int& x, int& y) {
    const double sw = stage.stageWidth() > 0 ? stage.stageWidth() : PlayScript::STAGE_WIDTH;
    const double sh = stage.stageHeight() > 0 ? stage.stageHeight() : PlayScript::STAGE_HEIGHT;
    platform::geom::Rectangle r;
    if (&object == &stage) r = platform::geom::Rectangle(0, 0, sw, sh);
    else {
        try {
            r = object.getBounds(&stage);
        } catch (const std::exception&) {
            return false;
        }
    }
    const double left = std::max(0.0, r.x), top = std::max(0.0, r.y);
    const double right = std::min(sw - 1, r.x + r.width), bottom = std::min(sh - 1, r.y + r.height);
    if (!(right > left) || !(bottom > top)) return false;
    static constexpr double kAt[5][2] = {{0.5, 0.5}, {0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
    for (const auto& at : kAt) {
        const int px = int(std::floor(left + (right - left) * at[0] + 0.5));
        const int py = int(std::floor(top + (bottom - top) * at[1] + 0.5));
        if (reached(stage, px, py) == &object) {
            x = px;
            y = py;
            return true;
        }
    }
    return false;
}

std::vector<Control> tappable(Engine& engine) {
    std::vector<Control> out;
    display::Stage* stage = engine.stage().get();
    if (!stage) return out;
    std::vector<DisplayObject*> found;
    listeners(*stage, found);
    for (DisplayObject* o : found) {
        Control c{o};
        if (placeOf(*stage, *o, c.x, c.y)) out.push_back(c);
    }
    return out;
}

// The first of `candidates` a touch reaches, as a control.
bool firstReached(Engine& engine, const ExploreProbe::Controls& candidates, Control& out) {
    display::Stage* stage = engine.stage().get();
    if (!stage) return false;
    for (DisplayObject* o : candidates) {
        if (!o || o->stage() != stage) continue;
        // A named way out may itself be clear (a screen-wide catcher of "tap anywhere to go on"):
        // touches reach it all the same; what holds it must be shown.
        bool shown = true;
        for (const DisplayObject* p = o; p && shown; p = p->parent())
            shown = p->visible() && (p->alpha() > 0 || p == o) && p->touchable();
        if (!shown) continue;
        // A button may listen on itself or let its parts' touches bubble up to where it listens.
        DisplayObject* target = o;
        while (target && !listens(*target)) target = target->parent();
        if (!target) continue;
        Control c{target};
        if (placeOf(*stage, *target, c.x, c.y)) {
            out = c;
            return true;
        }
    }
    return false;
}

bool within(const DisplayObject* object, const DisplayObject* ancestor) {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

std::string nameOf(const DisplayObject& object) {
    std::string name = platform::cppShortClassName(typeid(object));
    if (!object.name().empty()) name += " \"" + object.name() + "\"";
    return name;
}

std::string folderOfFindings() {
    const char* dir = std::getenv("ZAV_EXPLORE_OUT");
    if (!dir || !*dir) return {};
    std::string d = dir;
    return d.back() == '/' ? d : d + "/";
}

}  // namespace

ExploreProbe::~ExploreProbe() = default;
bool ExploreProbe::touchLocked(Engine&) const { return false; }
bool ExploreProbe::fighting(Engine&) const { return false; }
bool ExploreProbe::atHome(Engine&) const { return true; }
bool ExploreProbe::homeExpected(Engine&) const { return false; }
bool ExploreProbe::leavingBattle(Engine&) const { return false; }
ExploreProbe::Controls ExploreProbe::homeControls(Engine&) const { return {}; }
ExploreProbe::Controls ExploreProbe::closeControls(Engine&) const { return {}; }
ExploreProbe::Controls ExploreProbe::steppingControls(Engine&) const { return {}; }
ExploreProbe::Controls ExploreProbe::leaveControls(Engine&) const { return {}; }
ExploreProbe::Controls ExploreProbe::testerControls(Engine&) const { return {}; }
bool ExploreProbe::escapeLeaves(Engine&) const { return false; }
display::DisplayObject* ExploreProbe::modal(Engine&) const { return nullptr; }
std::string ExploreProbe::fault(Engine&) { return {}; }

namespace {
std::shared_ptr<ExploreProbe>& installed() {
    static std::shared_ptr<ExploreProbe> probe;
    return probe;
}
}  // namespace

void ExploreProbe::install(std::shared_ptr<ExploreProbe> probe) { installed() = std::move(probe); }
ExploreProbe* ExploreProbe::current() { return installed().get(); }

PlayRunner::Outcome PlayRunner::explore(const PlayAction& a, Engine& engine, PlayProbe& probe) {
    ExploreProbe fallback;
    ExploreProbe& ex = ExploreProbe::current() ? *ExploreProbe::current() : fallback;
    Generator random(std::uint64_t(a.seed));
    std::vector<std::string> lines;   // this action's steps as a play script
    int step = 0;
    std::string failure;

    const auto quiet = [&] {
        return probe.pendingRequests(engine) == 0 && !probe.popupAnimating(engine) && !probe.loadingShown(engine) &&
               inFlight() <= mHeld && !ex.fighting(engine) && !ex.touchLocked(engine);
    };
    // The seconds until the next delayed call of the engine's juggler (and the jugglers it
    // advances) or the next timed call that runs once: what a tap set going a moment later (a
    // dialog opened 0.1 s after the tap) is still to come.
    const auto nextCall = [&] {
        double next = platform::utils::msUntilNextTimeout() / 1000.0;
        if (const animation::Juggler* juggler = engine.instanceJuggler()) next = std::min(next, juggler->nextCallDue());
        return next;
    };
    // The controls that end the program, which a run that stays (`explore SEED STEPS stay`) leaves alone.
    const auto leaving = [&](const DisplayObject* o) {
        if (!a.stay) return false;
        const ExploreProbe::Controls out = ex.leaveControls(engine);
        return std::any_of(out.begin(), out.end(), [&](const DisplayObject* l) { return l && within(o, l); });
    };
    const auto reachable = [&] {
        std::vector<Control> controls = tappable(engine);
        if (a.stay) controls.erase(std::remove_if(controls.begin(), controls.end(), [&](const Control& c) { return leaving(c.object); }),
                                   controls.end());
        const ExploreProbe::Controls testers = ex.testerControls(engine);
        if (!testers.empty())
            controls.erase(std::remove_if(controls.begin(), controls.end(),
                                          [&](const Control& c) {
                                              return std::any_of(testers.begin(), testers.end(), [&](const DisplayObject* t) {
                                                  return t && within(c.object, t);
                                              });
                                          }),
                           controls.end());
        return controls;
    };
    // Runs an action of the script's own kinds, noting it; false (with the failure) when it failed.
    const auto act = [&](PlayAction b, const std::string& what) -> bool {
        b.line = a.line;
        try {
            const Outcome o = perform(b, engine, probe);
            lines.push_back(b.source);
            std::fprintf(mOut, "explore: step %d, frame %d: %s%s%s\n", step, mTurns, b.source.c_str(),
                         what.empty() ? "" : ": ", what.c_str());
            if (!o.ok) failure = o.note;
        } catch (const std::exception& e) {
            lines.push_back(b.source);
            failure = std::string("a frame ended in an error: ") + e.what();
        }
        return failure.empty();
    };
    std::weak_ptr<DisplayObject> closer;   // the close or back button just tapped
    const auto tap = [&](const Control& c, const std::string& why) {
        const ExploreProbe::Controls closers = ex.closeControls(engine);
        const ExploreProbe::Controls stepping = ex.steppingControls(engine);
        closer.reset();
        if (std::find(closers.begin(), closers.end(), c.object) != closers.end() &&
            std::find(stepping.begin(), stepping.end(), c.object) == stepping.end())
            closer = c.object->weak_from_this();
        PlayAction b;
        b.kind = PlayAction::Kind::Tap;
        b.x1 = c.x;
        b.y1 = c.y;
        b.source = "tap " + std::to_string(c.x) + " " + std::to_string(c.y);
        return act(b, why + nameOf(*c.object));
    };
    // One frame, where a run that stays has nothing to do but wait.
    const auto frameAction = [] {
        PlayAction b;
        b.kind = PlayAction::Kind::Frames;
        b.count = 1;
        b.source = "frames 1";
        return b;
    };
    const auto escape = [&] {
        PlayAction b;
        b.kind = PlayAction::Kind::Key;
        b.text = "Escape";
        PlayScript::keyByName(b.text, b.keyCode, b.charCode);
        b.source = "key Escape";
        return act(b, "");
    };
    // The frames after an action, until the program is quiet; then the checks.
    const auto settle = [&]() -> bool {
        int frames = 0, still = 0, waited = 0;
        bool battle = false;
        try {
            while (still < kQuietFrames) {
                battle = battle || ex.fighting(engine);
                if (frames >= (battle ? kBattleFrames : kStepFrames)) break;
                if (!frame()) {
                    failure = "the program closed";
                    break;
                }
                ++frames;
                const bool calm = quiet();
                // Quiet but for a delayed call due within what is left of the wait for them: a
                // player waits for it too. The wait is bounded, so a call that re-arms itself (a
                // pulse) or one due much later ends no step.
                if (calm && waited < kCallFrames && nextCall() <= (kCallFrames - waited) / 60.0) {
                    ++waited;
                    still = 0;
                    continue;
                }
                still = calm ? still + 1 : 0;
                // Quiet with nothing to tap yet (a reveal still playing): a player waits.
                if (still == kQuietFrames && reachable().empty()) still = kQuietFrames - 1;
            }
        } catch (const std::exception& e) {
            failure = std::string("a frame ended in an error: ") + e.what();
        }
        if (frames > 0) lines.push_back("frames " + std::to_string(frames));
        if (!failure.empty()) return false;
        if (std::string f = ex.fault(engine); !f.empty()) {
            failure = "the program noticed a fault: " + f;
            return false;
        }
        if (still < kQuietFrames && quiet()) {
            failure = "nothing on the stage can be tapped after " + std::to_string(frames) + " frames";
            return false;
        }
        if (still < kQuietFrames) {
            std::ostringstream s;
            s << "not quiet after " << frames << " frames: ";
            if (ex.fighting(engine)) s << "a battle that started has not ended";
            else if (probe.pendingRequests(engine) > 0 || inFlight() > mHeld) s << "a request is still unanswered";
            else if (probe.popupAnimating(engine)) s << "a pop-up is still growing or shrinking";
            else if (probe.loadingShown(engine)) s << "the loading layer still shows";
            else if (ex.touchLocked(engine)) s << "touches are locked while nothing is pending, animating or fighting";
            else s << "it kept changing";
            failure = s.str();
            return false;
        }
        const std::vector<Control> controls = reachable();
        if (const auto shut = closer.lock()) {
            closer.reset();
            if (std::any_of(controls.begin(), controls.end(), [&](const Control& c) { return c.object == shut.get(); })) {
                failure = "the close or back button " + nameOf(*shut) + " closed nothing";
                return false;
            }
        }
        if (controls.empty()) {
            failure = "nothing on the stage can be tapped";
            return false;
        }
        if (DisplayObject* m = ex.modal(engine)) {
            const bool answered = std::any_of(controls.begin(), controls.end(),
                                              [&](const Control& c) { return within(c.object, m); });
            if (!answered) {
                failure = "the pop-up " + nameOf(*m) + " has no control that closes or answers it";
                return false;
            }
        }
        return true;
    };
    // Close and back buttons and the way home until the home screen shows.
    const auto walkHome = [&]() -> bool {
        const std::string from = describe(engine, probe);
        // The controls of modal pop-ups already tried as their answer: each is tried once, so the
        // walk passes over none of a dialog's ways out (its last control is often an award or an
        // icon, not the way on) and never taps one that left the dialog open again.
        std::vector<std::weak_ptr<DisplayObject>> tried;
        const auto triedAlready = [&](const DisplayObject* o) {
            return std::any_of(tried.begin(), tried.end(), [&](const std::weak_ptr<DisplayObject>& t) {
                const auto held = t.lock();
                return held && held.get() == o;
            });
        };
        // The actions that lead on from a finished battle's end (its overlay, its result, what the
        // result hands out) are the battle ending, which the frames' checks already bound: they do
        // not count against the way home, up to kBattleEndSteps of them. Nor do a dialog's answers,
        // up to kAnswerSteps: a dialog is no dead end before each of its controls was tried.
        int endSteps = 0, answerSteps = 0;
        for (int k = 0; k < kHomeSteps;) {
            if (!ex.homeExpected(engine) || ex.atHome(engine)) return true;
            Control c;
            bool ok;
            DisplayObject* m = ex.modal(engine);
            const bool closes = firstReached(engine, ex.closeControls(engine), c);
            std::vector<Control> answers;
            if (m && !closes && answerSteps < kAnswerSteps)
                for (const Control& t : reachable())
                    if (within(t.object, m) && !triedAlready(t.object)) answers.push_back(t);
            if (!closes && !answers.empty()) ++answerSteps;
            else if (ex.leavingBattle(engine) && endSteps < kBattleEndSteps) ++endSteps;
            else ++k;
            if (closes) ok = tap(c, "home walk, close or back: ");
            // A modal without a close button is answered: its last control not tried yet first,
            // where the way on usually is.
            else if (!answers.empty()) {
                tried.push_back(answers.back().object->weak_from_this());
                ok = tap(answers.back(), "home walk, answer: ");
            }
            else if (firstReached(engine, ex.homeControls(engine), c)) ok = tap(c, "home walk, home: ");
            else if (a.stay && ex.escapeLeaves(engine)) ok = act(frameAction(), "");
            else ok = escape();
            if (!ok || !settle()) return false;
        }
        if (!ex.homeExpected(engine) || ex.atHome(engine)) return true;
        failure = "the home screen was not reached within " + std::to_string(kHomeSteps) +
                  " closes, backs or homes" +
                  (endSteps > 0 ? " after " + std::to_string(endSteps) + " to leave a battle's end" : std::string()) +
                  (answerSteps > 0 ? " and " + std::to_string(answerSteps) + " answers to pop-ups" : std::string()) +
                  " from: " + from;
        return false;
    };

    bool ok = true;
    for (step = 1; step <= a.count; ++step) {
        const unsigned roll = random.below(100);
        if (roll < kHomePercent) {
            if (!(ok = walkHome())) break;
            continue;
        }
        // A run that stays presses no Escape that would end the program: it taps a control instead.
        const bool escapes = !(a.stay && ex.escapeLeaves(engine));
        const std::vector<Control> controls = reachable();
        if (roll < kHomePercent + kBackPercent) {
            Control c;
            if (random.below(2) == 0 && firstReached(engine, ex.closeControls(engine), c))
                ok = tap(c, "close or back: ");
            else if (escapes || controls.empty()) ok = escapes ? escape() : act(frameAction(), "");
            else ok = tap(controls[random.below(unsigned(controls.size()))], "");
        } else {
            if (controls.empty()) ok = escapes ? escape() : act(frameAction(), "");
            else ok = tap(controls[random.below(unsigned(controls.size()))], "");
        }
        if (!(ok = ok && settle())) break;
    }
    if (ok) {
        step = a.count;
        ok = walkHome();
    }
    for (const std::string& l : lines) mReplay.push_back(l);
    if (ok) return {true, std::to_string(a.count) + " steps from seed " + std::to_string(a.seed)};
    // The player left the game (its own way out ends the program): the run ends there, cleanly.
    if (mHost.quitRequested())
        return {true, "the program ended at step " + std::to_string(step) + " of seed " + std::to_string(a.seed) +
                          ", as the player asked"};

    // The finding: what is wrong, the run as a script, and a picture.
    const std::string base = folderOfFindings() + "explore-" + std::to_string(a.seed);
    std::ostringstream script;
    script << "# explore seed " << a.seed << ", step " << step << ": " << failure << "\n";
    for (const std::string& l : mReplay) script << l << "\n";
    std::ofstream(base + ".play") << script.str();
    std::string shotNote;
    try {
        const auto picture = EngineRunner::screenshot(engine, mHost, true);
        platform::display::PngCodec::writeFile(*picture, base + ".png");
        shotNote = "the stage is in " + base + ".png";
    } catch (const std::exception& e) {
        shotNote = std::string("the stage could not be written: ") + e.what();
    }
    std::fprintf(mOut, "explore: seed %d, step %d: FAILED: %s; now: %s\n", a.seed, step, failure.c_str(),
                 describe(engine, probe).c_str());
    std::fprintf(mOut, "explore: the run as a play script (also in %s.play; %s):\n%s", base.c_str(), shotNote.c_str(),
                 script.str().c_str());
    std::fflush(mOut);
    return {false, "seed " + std::to_string(a.seed) + ", step " + std::to_string(step) + ": " + failure};
}

}  // namespace engine::play
