// The layout check of the walkthrough's shots (ShotLayoutCheck.h) on small stages built here: each
// fault it looks for is found and named by its two objects, and what a player reads and taps
// without trouble is not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ShotLayoutCheck.h"
#include "engine/play/PlayShotLayout.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "platform/display/BitmapData.h"
#include "platform/store/TestStoreDir.h"

namespace {

using engine::display::DisplayObject;
using engine::display::Quad;
using engine::display::Sprite;
using engine::display::Stage;
using platform::geom::Rectangle;

// `luminance` reads just the low 24 bits, so the alpha byte 0xFF plays no part in a contrast.
// White on this dark comes to about 13:1, far above the 3:1 limit, so a text drawn in the default
// colours gives no contrast finding.
constexpr std::uint32_t kDark = 0xFF203040, kWhite = 0xFFFFFFFF;

// A stand-in for a text: a quad named "text:<words>", its whole quad the glyphs' box, drawn in
// the picture as a bar of `ink` across its middle.
struct Scene {
    // Members initialise in declaration order, and `root` and `screen` are made by calls that use
    // the ones before them: `stage`, then `root`, then `screen` must stay in this order.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 100);
    platform::display::BitmapData shot{200, 100, false, kDark};
    // Does not own the dialog; a case that sets it leaves the display tree to keep that object
    // until `check` has run.
    const DisplayObject* modal = nullptr;
    // The program's root on the stage, and its layers: a screen, and what opens over it.
    std::shared_ptr<Sprite> root = sprite(*stage);
    std::shared_ptr<Sprite> screen = sprite(*root);

    // The quad joins its parent before its bounds are taken, so that `box` comes out in stage
    // points. Painting happens at once: a later text's paper covers what an earlier one drew
    // there. The bar must stay under half of the box, as the median pixel counts as the
    // background: a 60 by 12 text has 720 pixels, 116 of them ink.
    std::shared_ptr<Quad> text(engine::display::DisplayObjectContainer& parent, const std::string& words, double x, double y, double w, double h,
                               std::uint32_t ink = kWhite, std::uint32_t paper = kDark) {
        auto q = std::make_shared<Quad>(w, h);
        q->setName("text:" + words);
        q->setX(x), q->setY(y);
        parent.addChild(q);
        const Rectangle box = q->getBounds(stage.get());
        shot.fillRect(box, paper);
        shot.fillRect(Rectangle(box.x + 1, box.y + box.height / 2 - 1, box.width - 2, 2), ink);
        return q;
    }
    std::shared_ptr<Sprite> sprite(engine::display::DisplayObjectContainer& parent, double x = 0, double y = 0) {
        auto s = std::make_shared<Sprite>();
        s->setX(x), s->setY(y);
        parent.addChild(s);
        return s;
    }
    // Goes on the stage but is never painted into `shot`, so a text under it keeps its full
    // contrast in the pixels.
    std::shared_ptr<Quad> quad(engine::display::DisplayObjectContainer& parent, const std::string& name, double x, double y, double w, double h) {
        auto q = std::make_shared<Quad>(w, h, 0x808080);
        q->setName(name);
        q->setX(x), q->setY(y);
        parent.addChild(q);
        return q;
    }
    // The listener does nothing when called. It sits on the sprite, not on the face, and a finding
    // is expected to carry the sprite's name.
    std::shared_ptr<Sprite> button(engine::display::DisplayObjectContainer& parent, const std::string& name, double x, double y) {
        auto b = sprite(parent, x, y);
        b->setName(name);
        auto face = std::make_shared<Quad>(60, 30);
        face->setName("face");
        b->addChild(face);
        b->addEventListener(engine::events::TouchEvent::TOUCH, engine::events::listen([](engine::events::TouchEvent*) {}));
        return b;
    }

    // The view is as large as the stage, so one stage point is one pixel of `shot`.
    std::vector<zavtest::LayoutFinding> check() {
        const auto layout = engine::play::collectShotLayout(
            *stage, Rectangle(0, 0, 200, 100), modal, [](DisplayObject& o, std::string& words, Rectangle& box) {
                // `rfind` from position 0 matches a prefix only; any other object is declined as a
                // text.
                if (o.name().rfind("text:", 0) != 0) return false;
                words = o.name().substr(5);
                // The box is given in the object's own coordinates, not the stage's.
                box = Rectangle(0, 0, o.getBounds(&o).width, o.getBounds(&o).height);
                return true;
            });
        return zavtest::checkShotLayout(layout, &shot);
    }
};

// `found` is compared whole and in order, so an empty list means that a single finding fails the
// case.
struct Case {
    const char* what;
    std::function<void(Scene&)> build;
    // Each finding as "kind: first's name / second's name" (names only, the classes aside).
    std::vector<std::string> found;
};

// "Button#revive < Sprite" gives "revive". An empty label stays empty, which is why a cut ends in
// " / ", and a label with no name gives "?". A name stops at its first space, so the texts
// expected in a finding are single words.
std::string nameIn(const std::string& label) {
    const auto hash = label.find('#');
    if (hash == std::string::npos) return label.empty() ? "" : "?";
    const auto end = label.find_first_of(" ", hash);
    return label.substr(hash + 1, end == std::string::npos ? std::string::npos : end - hash - 1);
}

TEST(ShotLayoutCheck, FindsEachFaultOnASmallStage) {
    const std::vector<Case> cases = {
        {"two texts crossing",
         [](Scene& s) {
             // The boxes cross by 20 points across (50 to 70) and 7 down (15 to 22), both over the
             // slack of 1.5.
             s.text(*s.screen, "Rewards", 10, 10, 60, 12);
             s.text(*s.screen, "Stones", 50, 15, 60, 12);
         },
         {"overlap: text:Rewards / text:Stones"}},
        {"a text standing out of the stage's right edge",
         [](Scene& s) { s.text(*s.screen, "Tip", 170, 10, 50, 12); },
         {"cut: text:Tip / "}},
        {"a text standing out of its list's clip",
         [](Scene& s) {
             // On the stage the clip ends at y 50 and the text runs from 42 to 54, so 4 points are
             // cut. Its ink, at 47 to 49, stays inside, which keeps a low contrast from being
             // found as well.
             auto list = s.sprite(*s.screen, 20, 20);
             const Rectangle clip(0, 0, 100, 30);
             list->setClipRect(&clip);
             s.text(*list, "Sender", 10, 22, 60, 12);
         },
         {"cut: text:Sender / "}},
        {"dark grey on dark teal",
         [](Scene& s) { s.text(*s.screen, "Gift", 10, 10, 60, 14, 0xFF303838, 0xFF1E4848); },
         {"low contrast: text:Gift / "}},
        {"a text under a solid panel added after it",
         [](Scene& s) {
             s.text(*s.screen, "Leadership", 10, 10, 60, 12);
             // Since the panel is not in the pixels, this finding depends on its record being
             // marked "opaque". It shares the text's layer; on another layer the text would count
             // as hidden and be skipped.
             s.quad(*s.screen, "tip", 0, 0, 100, 40);
         },
         {"under picture: text:Leadership / tip"}},
        {"a button whose price icon takes its taps",
         [](Scene& s) {
             // The button spans 20 to 80 by 20 to 50, and the icon lies over its centre without
             // being its child.
             s.button(*s.screen, "revive", 20, 20);
             s.quad(*s.screen, "coin", 35, 25, 30, 20);
         },
         {"covered control: revive / coin"}},
        // What is sound.
        {"a text and its shadow drawn a point apart",
         [](Scene& s) {
             // The centres differ by one point each way, within the four allowed for a copy, and
             // the words are equal; different words here would be an overlap.
             s.text(*s.screen, "Victory", 10, 10, 60, 12);
             s.text(*s.screen, "Victory", 11, 11, 60, 12);
         },
         {}},
        {"two texts a point apart",
         [](Scene& s) {
             s.text(*s.screen, "Marks:", 10, 10, 60, 12);
             s.text(*s.screen, "Hint", 10, 23, 60, 12);
         },
         {}},
        {"a button with its own icon and word, and a faint untouchable sparkle over it",
         [](Scene& s) {
             auto b = s.button(*s.screen, "fight", 20, 20);
             s.quad(*b, "icon", 5, 5, 20, 20);
             s.text(*b, "Fight", 28, 8, 30, 14);
             // Added after the word and over all of it, so an opaque sparkle would be found as
             // "under picture".
             auto sparkle = s.quad(*s.screen, "sparkle", 20, 20, 60, 30);
             sparkle->setTouchable(false);
             sparkle->setAlpha(0.4);
         },
         {}},
        {"the home screen behind a modal dialog",
         [](Scene& s) {
             auto& home = s.screen;
             s.text(*home, "Leadership", 10, 10, 60, 12);
             s.button(*home, "draw", 10, 40);
             // Hung on the root, not on the screen, to be a layer of its own. "Leadership" crosses
             // the dialog's text, and no overlap is found because a panel of another layer covers
             // it.
             auto dialog = s.sprite(*s.root);
             s.quad(*dialog, "panel", 0, 0, 120, 60);
             s.text(*dialog, "Quit the game?", 20, 12, 80, 12);
             s.modal = dialog.get();
         },
         {}},
        {"a pop-up's panel over the screen's texts and buttons, not modal",
         [](Scene& s) {
             s.text(*s.screen, "Atk 294", 10, 10, 60, 12);
             s.button(*s.screen, "train", 30, 20);
             auto pop = s.sprite(*s.root);
             s.quad(*pop, "panel", 0, 0, 120, 60);
             s.text(*pop, "A result is waiting", 20, 12, 90, 12);
         },
         {}},
        {"a clear layer over the whole stage keeping touches off while a reward flies, and a row "
         "scrolled out of its list",
         [](Scene& s) {
             auto list = s.sprite(*s.screen, 0, 0);
             const Rectangle clip(0, 0, 200, 40);
             list->setClipRect(&clip);
             // Starts at y 45, wholly below the clip's end at 40.
             s.button(*list, "row", 10, 45);
             s.button(*s.screen, "home", 10, 60);
             s.quad(*s.root, "blocker", 0, 0, 200, 100)->setAlpha(0);
         },
         {}},
        {"the home screen behind a full-screen layer that is not a pop-up",
         [](Scene& s) {
             auto& home = s.screen;
             s.text(*home, "Leadership", 10, 10, 60, 12);
             s.button(*home, "draw", 10, 40);
             auto reveal = s.sprite(*s.root);
             // The two texts cross by 50 by 10 points, so the empty result rests on what
             // `collectShotLayout` records for a shade that is only partly clear.
             s.quad(*reveal, "shade", 0, 0, 200, 100)->setAlpha(0.6);
             s.text(*reveal, "New hero!", 20, 12, 80, 12);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, since texts paint into the shot and objects stay on the
        // stage.
        Scene s;
        c.build(s);
        std::vector<std::string> found;
        for (const auto& f : s.check()) found.push_back(f.kind + ": " + nameIn(f.first) + " / " + nameIn(f.second));
        EXPECT_EQ(found, c.found);
    }
}

TEST(ShotLayoutCheck, ContrastRatio) {
    // Black against white is (1 + 0.05) / (0 + 0.05) = 21, the largest ratio there is.
    EXPECT_NEAR(zavtest::contrastRatio(0x000000, 0xFFFFFF), 21.0, 0.01);
    EXPECT_NEAR(zavtest::contrastRatio(0x777777, 0x777777), 1.0, 0.001);
    EXPECT_NEAR(zavtest::contrastRatio(0x767676, 0xFFFFFF), 4.54, 0.01);
}

TEST(ShotLayoutCheck, LayoutFileReadsBackAndRefusesABrokenOne) {
    testing_store::TestStoreDir dir;
    const std::string shot = (std::filesystem::path(dir.path()) / "a.png").string();
    engine::play::ShotLayout layout;
    layout.stageWidth = 640, layout.stageHeight = 960, layout.view = Rectangle(0, 0, 640, 960);
    // The width of 30.5 shows whether a fraction survives the file.
    layout.records.push_back({"control", 3, Rectangle(1, 2, 30.5, 40), Rectangle(0, 0, 640, 960), "0.2",
                              "Button#revive < Sprite", "Image#coin < Sprite"});
    ASSERT_TRUE(engine::play::writeShotLayout(shot, layout));
    engine::play::ShotLayout back;
    std::string error;
    ASSERT_TRUE(engine::play::readShotLayout(shot + ".layout", back, error)) << error;
    // Must stop the test on failure, as the next lines index the first record.
    ASSERT_EQ(back.records.size(), 1u);
    EXPECT_EQ(back.records[0].box.width, 30.5);
    EXPECT_EQ(back.records[0].layer, "0.2");
    EXPECT_EQ(back.records[0].extra, "Image#coin < Sprite");
    {
        // The temporary stream closes at the end of this statement, so the short line is on disk
        // before the file is read again.
        std::ofstream(shot + ".layout", std::ios::app) << "text\t1\t2\n";
    }
    EXPECT_FALSE(engine::play::readShotLayout(shot + ".layout", back, error));
    // The error must give the number of the bad line, here the third.
    EXPECT_NE(error.find(":3:"), std::string::npos) << error;
    EXPECT_FALSE(engine::play::readShotLayout(shot + ".none", back, error));
}

}  // namespace
