// The seeded explorer (`explore SEED STEPS`) on small fixture stages: it catches a button that
// locks touches forever and writes the run as a script that brings it back; it taps only what a
// finger could reach, the same steps for the same seed; and it catches a modal pop-up without an
// answer and a screen from which home cannot be reached.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/play/EngineRunner.h"
#include "engine/play/ExploreProbe.h"
#include "engine/play/PlayProbe.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/Listener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "platform/Host.h"
#include "platform/MainLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/net/NetConnection.h"
#include "platform/net/NetSettings.h"
#include "platform/utils/TimerQueue.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using engine::core::Engine;
using engine::play::EngineRunner;
using engine::play::ExploreProbe;
using engine::display::DisplayObject;
using engine::display::Quad;

struct Outcome {
    int code = -1;
    std::string out, err;
};

std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `script` on a stage of its own that `fill` lays out once the engine has started.
Outcome play(const zavtest::ScratchDir& dir, const std::string& script, std::function<void(Engine&)> fill) {
    const fs::path file = dir / "explore.play";
    std::ofstream(file) << script;
    Outcome o;
    EngineRunner::Program program;
    program.start = [fill](platform::Host& host) {
        const auto viewPort = EngineRunner::fittedViewPort(host.stageWidth(), host.stageHeight());
        auto engine = std::make_shared<Engine>(Engine::RootClass::of<engine::display::Sprite>("Sprite"), &host, &viewPort);
        engine->stage()->setStageWidth(EngineRunner::STAGE_WIDTH);
        engine->stage()->setStageHeight(EngineRunner::STAGE_HEIGHT);
        engine->start();
        fill(*engine);
        return engine;
    };
    std::vector<std::string> args = {"zav", "--headless", "--size", "160x240", "--play", file.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    o.code = EngineRunner::run(int(argv.size()), argv.data(), "zav", std::move(program));
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    return o;
}

// A button: a quad that calls `tapped` when a touch ends on it.
std::shared_ptr<Quad> button(double x, double y, double w, double h, std::function<void()> tapped) {
    auto q = std::make_shared<Quad>(w, h, 0x448844);
    q->setX(x);
    q->setY(y);
    Quad* self = q.get();
    q->addEventListener(engine::events::TouchEvent::TOUCH,
                        engine::events::listen([self, tapped](engine::events::TouchEvent* e) {
                            const auto touch = e->getTouch(self);
                            if (touch && touch->phase() == engine::events::TouchPhase::ENDED) tapped();
                        }));
    return q;
}

// What the fixtures tell the explorer.
class FixtureProbe : public ExploreProbe {
public:
    bool locked = false;
    bool home = true;
    bool expectHome = false;
    DisplayObject* modalPop = nullptr;
    Controls homes;
    Controls closers;
    Controls panelClosers;   // close buttons shown whatever the battle does
    Controls leaves;         // controls that end the program
    int endLeft = 0;   // actions left to lead on from a battle's end (negative: it never leads on)
    bool touchLocked(Engine&) const override { return locked; }
    bool atHome(Engine&) const override { return home; }
    bool homeExpected(Engine&) const override { return expectHome; }
    Controls homeControls(Engine&) const override { return homes; }
    DisplayObject* modal(Engine&) const override { return modalPop; }
    bool leavingBattle(Engine&) const override { return endLeft != 0; }
    Controls closeControls(Engine&) const override {
        Controls out = endLeft > 0 ? closers : Controls{};
        out.insert(out.end(), panelClosers.begin(), panelClosers.end());
        return out;
    }
    Controls leaveControls(Engine&) const override { return leaves; }
    Controls testers;        // a test build's own controls
    Controls testerControls(Engine&) const override { return testers; }
    bool escapeEnds = false;   // Escape ends the program
    bool escapeLeaves(Engine&) const override { return escapeEnds; }
};

class PlayExplorerTest : public testing::Test {
protected:
    void SetUp() override {
        probe = std::make_shared<FixtureProbe>();
        ExploreProbe::install(probe);
        setenv("ZAV_EXPLORE_OUT", dir.path().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ZAV_EXPLORE_OUT");
        ExploreProbe::install(nullptr);
        engine::play::PlayProbe::install(nullptr);
        platform::net::NetSettings::resetForTests();
        platform::net::NetConnection::resetForTests();
        platform::MainLoop::resetForTests();
    }
    zavtest::ScratchDir dir{"play-explorer"};
    std::shared_ptr<FixtureProbe> probe;
};

// A screen whose only button locks touches forever: the explorer must find it, say so, and leave
// the run as a script and a picture.
TEST_F(PlayExplorerTest, CatchesAButtonThatLocksTouchesForeverAndWritesTheRunAsAScript) {
    std::shared_ptr<Quad> trap;
    const auto fill = [&](Engine& engine) {
        trap = button(200, 400, 240, 120, [this] { probe->locked = true; });
        engine.stage()->addChild(trap);
    };
    const Outcome o = play(dir, "frames 2\nexplore 5 40\n", fill);
    EXPECT_EQ(o.code, 3) << o.out << o.err;
    EXPECT_NE(o.out.find("explore: seed 5, step "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find(": FAILED: not quiet after 1200 frames: touches are locked while nothing is pending, "
                         "animating or fighting"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("explore: step "), std::string::npos) << o.out;
    // The script: what came before the explorer, then its steps, the last of them the tap on the
    // trap at its middle (320, 460) and the frames that followed it.
    const std::string script = read(dir / "explore-5.play");
    EXPECT_EQ(script.rfind("# explore seed 5, step ", 0), 0u) << script;
    EXPECT_NE(script.find("\nframes 2\n"), std::string::npos) << script;
    EXPECT_NE(script.find("tap 320 460\nframes 1200\n"), std::string::npos) << script;
    EXPECT_EQ(script.size() - script.rfind("tap 320 460\nframes 1200\n"), std::string("tap 320 460\nframes 1200\n").size())
        << script;
    EXPECT_NE(o.out.find(script), std::string::npos) << o.out;
    const auto picture = platform::display::PngCodec::readFile((dir / "explore-5.png").string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 160);

    // The script brings the lock back.
    probe->locked = false;
    fs::copy_file(dir / "explore-5.play", dir / "again.play");
    const Outcome again = play(dir, read(dir / "again.play"), fill);
    EXPECT_EQ(again.code, 0) << again.out << again.err;
    EXPECT_TRUE(probe->locked);
}

// Only what a finger reaches is tapped: not a hidden button, not one under a cover, not one
// outside the stage; both reachable buttons are; one seed gives the same steps every run and
// another seed other steps.
TEST_F(PlayExplorerTest, TapsOnlyReachableControlsAndOneSeedGivesTheSameSteps) {
    std::map<std::string, int> taps;
    const auto fill = [&](Engine& engine) {
        auto add = [&](const std::string& name, double x, double y, double w, double h) {
            auto b = button(x, y, w, h, [&taps, name] { ++taps[name]; });
            b->setName(name);
            engine.stage()->addChild(b);
            return b;
        };
        add("left", 20, 100, 200, 100);
        add("right", 400, 700, 200, 100);
        add("hidden", 20, 400, 200, 100)->setVisible(false);
        add("offstage", 700, 400, 100, 100);
        add("untouchable", 400, 100, 200, 100)->setTouchable(false);
        add("covered", 250, 400, 100, 100);
        auto cover = std::make_shared<Quad>(200, 200, 0x222222);   // takes the touch, listens to none
        cover->setX(200);
        cover->setY(350);
        engine.stage()->addChild(cover);
    };
    const Outcome first = play(dir, "explore 11 60\n", fill);
    ASSERT_EQ(first.code, 0) << first.out << first.err;
    EXPECT_GT(taps["left"], 0);
    EXPECT_GT(taps["right"], 0);
    for (const char* never : {"hidden", "offstage", "untouchable", "covered"}) EXPECT_EQ(taps[never], 0) << never;
    EXPECT_NE(first.out.find("explore 11 60: ok: 60 steps from seed 11"), std::string::npos) << first.out;

    taps.clear();
    const Outcome second = play(dir, "explore 11 60\n", fill);
    EXPECT_EQ(second.out, first.out);
    const Outcome other = play(dir, "explore 12 60\n", fill);
    EXPECT_EQ(other.code, 0) << other.out;
    EXPECT_NE(other.out, first.out);
}

// A modal pop-up must have a control of its own; home must be reachable within a few steps when
// it is expected, and the explorer walks there when it can. The steps that lead on from a finished
// battle's end (here nine taps on its end button) are the battle ending, not the way home; an end
// that never leads on still strands the player. A dialog that keeps the player off home until it is
// closed, whose way out is not its last control (an award icon is), is answered control by control
// until it closes, however many controls it has (leaving home opens it; closing it goes home).
TEST_F(PlayExplorerTest, CatchesAModalWithoutAnAnswerAndAScreenWithoutAWayHome) {
    struct Case {
        const char* name;
        bool modalHasButton;
        int iconsAfterWayOut;  // > 0: the modal's first control closes it, these icons follow it
        bool homeButtonWorks;
        int endActions;        // the first button leaves home into a battle's end of this many taps
        const char* finding;   // null: the run passes
    } cases[] = {
        {"a modal without a control", false, 0, true, 0, "has no control that closes or answers it"},
        {"no way home", true, 0, false, 0, "the home screen was not reached within 6 closes, backs or homes"},
        {"a way home", true, 0, true, 0, nullptr},
        {"a dialog whose last control is an icon", true, 1, true, 0, nullptr},
        {"a dialog with more icons than a walk's steps", true, 8, true, 0, nullptr},
        {"a way home after a long battle's end", true, 0, true, 9, nullptr},
        {"a battle's end that never leads on", true, 0, true, -1,
         "the home screen was not reached within 6 closes, backs or homes after 12 to leave a battle's end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe = std::make_shared<FixtureProbe>();
        ExploreProbe::install(probe);
        probe->expectHome = true;
        std::shared_ptr<engine::display::Sprite> pop;
        std::vector<Quad*> endButtons;
        const auto fill = [&](Engine& engine) {
            // The end's steps: one button each, stacked, each gone once tapped (the top-most first).
            endButtons.clear();
            probe->closers.clear();
            for (int i = 0; i < 9; ++i) {
                auto end = button(400, 100, 200, 100, [&, i] {
                    endButtons[i]->setVisible(false);
                    if (probe->endLeft > 0) --probe->endLeft;
                });
                end->setVisible(false);
                endButtons.push_back(end.get());
                probe->closers.insert(probe->closers.begin(), end.get());
                engine.stage()->addChild(end);
            }
            engine.stage()->addChild(button(20, 100, 200, 100, [&] {
                probe->home = false;
                probe->endLeft = c.endActions;
                for (int i = 0; i < int(endButtons.size()); ++i) endButtons[i]->setVisible(i < c.endActions);
                if (c.iconsAfterWayOut > 0) {
                    pop->setVisible(true);
                    probe->modalPop = pop.get();
                }
            }));
            auto homeButton = button(20, 800, 200, 100, [&] {
                const bool dialogOpen = c.iconsAfterWayOut > 0 && probe->modalPop;
                if (c.homeButtonWorks && probe->endLeft == 0 && !dialogOpen) probe->home = true;
            });
            probe->homes = {homeButton.get()};
            engine.stage()->addChild(homeButton);
            pop = std::make_shared<engine::display::Sprite>();
            pop->addChild(std::make_shared<Quad>(200, 100, 0x884444));
            pop->setX(400);
            pop->setY(400);
            if (c.modalHasButton)
                pop->addChild(button(0, 0, 40, 40, [&] {
                    if (c.iconsAfterWayOut == 0) return;
                    pop->setVisible(false);
                    probe->modalPop = nullptr;
                    probe->home = true;
                }));
            for (int i = 1; i <= c.iconsAfterWayOut; ++i) pop->addChild(button(i % 4 * 50, i / 4 * 50, 40, 40, [] {}));
            engine.stage()->addChild(pop);
            // A dialog with a way out shows once home is left; the others show from the start.
            pop->setVisible(c.iconsAfterWayOut == 0);
            probe->modalPop = c.iconsAfterWayOut == 0 ? pop.get() : nullptr;
        };
        const Outcome o = play(dir, "explore 3 50\n", fill);
        if (!c.finding) {
            EXPECT_EQ(o.code, 0) << o.out << o.err;
            EXPECT_TRUE(probe->home);
        } else {
            EXPECT_EQ(o.code, 3) << o.out << o.err;
            EXPECT_NE(o.out.find(c.finding), std::string::npos) << o.out;
        }
    }
}

// What a tap sets going a moment later is waited for: a panel whose close button closes it 0.25 s
// after the tap (a delayed call on the engine's juggler, or a timed call of the main loop) has not
// "closed nothing". A call that re-arms itself without end (a pulse) and one due long after a
// step's frames hold no step up: the run passes, every step of it.
TEST_F(PlayExplorerTest, WaitsForWhatATapSetsGoingAMomentLater) {
    enum class Later { Juggler, Timeout, Pulse, FarOff };
    const struct Case {
        const char* name;
        Later later;
    } cases[] = {
        {"closed by a delayed call", Later::Juggler},
        {"closed by a timed call", Later::Timeout},
        {"closed at once, a pulse re-arming itself", Later::Pulse},
        {"closed at once, a call due in 30 s", Later::FarOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe = std::make_shared<FixtureProbe>();
        ExploreProbe::install(probe);
        std::shared_ptr<Quad> close;
        int closes = 0;
        std::shared_ptr<std::function<void()>> pulse = std::make_shared<std::function<void()>>();
        const auto fill = [&](Engine& engine) {
            engine::animation::Juggler* juggler = engine.instanceJuggler();
            *pulse = [juggler, weak = std::weak_ptr<std::function<void()>>(pulse)] {
                if (const auto again = weak.lock()) juggler->delayCall(engine::utils::Callback(*again), 0.2);
            };
            close = button(200, 400, 240, 120, [&, juggler] {
                ++closes;
                Quad* shut = close.get();
                const auto hide = [shut] { shut->setVisible(false); };
                switch (c.later) {
                    case Later::Juggler: juggler->delayCall(engine::utils::Callback(std::function<void()>(hide)), 0.25); break;
                    case Later::Timeout: platform::utils::setTimeout(hide, 250); break;
                    case Later::Pulse:
                        hide();
                        (*pulse)();
                        break;
                    case Later::FarOff:
                        hide();
                        juggler->delayCall(engine::utils::Callback(std::function<void()>([] {})), 30);
                        break;
                }
            });
            probe->panelClosers = {close.get()};
            engine.stage()->addChild(close);
            engine.stage()->addChild(button(20, 100, 200, 100, [&] { close->setVisible(true); }));
        };
        const Outcome o = play(dir, "explore 3 30\n", fill);
        EXPECT_EQ(o.code, 0) << o.out << o.err;
        EXPECT_NE(o.out.find("explore 3 30: ok: 30 steps from seed 3"), std::string::npos) << o.out;
        EXPECT_GT(closes, 2);
    }
}

// The controls that end the program, and Escape where it ends it: a run ends where the player takes
// one, and passes; a run that stays (`explore SEED STEPS stay`) never taps one nor presses that
// Escape, and runs every step.
TEST_F(PlayExplorerTest, StaysInTheProgramWhenAskedTo) {
    int leaveTaps = 0, otherTaps = 0;
    probe->escapeEnds = true;
    const auto fill = [&](Engine& engine) {
        platform::Host* host = engine.nativeStage();
        host->addEventListener([host](platform::NativeEvent& event) {
            if (event.type == platform::NativeEvent::Type::KeyDown && event.keyCode == 27) host->requestQuit();
        });
        auto leave = button(20, 100, 200, 100, [&leaveTaps, host] {
            ++leaveTaps;
            host->requestQuit();
        });
        probe->leaves = {leave.get()};
        engine.stage()->addChild(leave);
        engine.stage()->addChild(button(400, 700, 200, 100, [&otherTaps] { ++otherTaps; }));
    };
    const Outcome left = play(dir, "explore 3 200\n", fill);
    EXPECT_EQ(left.code, 0) << left.out << left.err;
    EXPECT_NE(left.out.find("as the player asked"), std::string::npos) << left.out;

    leaveTaps = otherTaps = 0;
    const Outcome stayed = play(dir, "explore 3 200 stay\n", fill);
    EXPECT_EQ(stayed.code, 0) << stayed.out << stayed.err;
    EXPECT_EQ(leaveTaps, 0);
    EXPECT_GT(otherTaps, 150);
    EXPECT_EQ(stayed.out.find("key Escape"), std::string::npos) << stayed.out;
    EXPECT_NE(stayed.out.find("explore 3 200 stay: ok: 200 steps from seed 3"), std::string::npos) << stayed.out;
}

// A test build's own controls (a test battle that never ends by itself behind one) are never
// tapped: the explorer plays as a player, whose build has none.
TEST_F(PlayExplorerTest, LeavesATestBuildsOwnControlsAlone) {
    int testerTaps = 0, otherTaps = 0;
    const auto fill = [&](Engine& engine) {
        auto tester = button(20, 100, 200, 100, [&testerTaps] { ++testerTaps; });
        probe->testers = {tester.get()};
        engine.stage()->addChild(tester);
        engine.stage()->addChild(button(400, 700, 200, 100, [&otherTaps] { ++otherTaps; }));
    };
    const Outcome run = play(dir, "explore 3 200\n", fill);
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(testerTaps, 0);
    EXPECT_GT(otherTaps, 150);
}

}  // namespace
