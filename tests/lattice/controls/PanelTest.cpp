// The panel: header and footer from factories, their room above and below the content, the
// panel's measured size, resizes while measuring, property bags and focus extras.
#include "lattice/controls/Panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "lattice/controls/Header.h"
#include "lattice/controls/supportClasses/IViewPort.h"
#include "lattice/controls/support/UiFixture.h"

namespace {

using engine::display::Quad;
using lattice::controls::Header;
using lattice::controls::Panel;

// A header or footer of a natural size; an explicit width wins.
class Part : public lattice::core::LatticeControl {
public:
    Part(double width, double height) : naturalWidth(width), naturalHeight(height) {}
    double naturalWidth, naturalHeight;
    // Marks the size invalid after changing the natural height, so draw() reports the new height
    // at the next validation. A test has to run a frame before it checks positions.
    void grow(double height) {
        naturalHeight = height;
        invalidate(INVALIDATION_FLAG_SIZE);
    }

protected:
    void draw() override { setSizeInternal(naturalWidth, naturalHeight, false); }
};

// The parts are members, so the factories hand the panel the same objects that the tests later
// grow and inspect.
struct PanelTest : zavtest::UiFixture {
    std::shared_ptr<Panel> panel = std::make_shared<Panel>();
    std::shared_ptr<Part> header = std::make_shared<Part>(320, 40);
    std::shared_ptr<Part> footer = std::make_shared<Part>(400, 30);

    void useParts(bool withFooter) {
        panel->setHeaderFactory([this] { return header; });
        if (withFooter) panel->setFooterFactory([this] { return footer; });
    }
};

TEST_F(PanelTest, WithoutFactoriesThePanelHasAHeaderAndNoFooter) {
    panel->setPaddingBottom(3);
    show(panel);
    auto made = std::dynamic_pointer_cast<Header>(panel->headerControl());
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->styleNameList().contains("lattice-panel-header"));
    EXPECT_EQ(panel->footerControl(), nullptr);
    EXPECT_EQ(panel->focusExtrasBefore().size(), 1u);
    EXPECT_TRUE(panel->focusExtrasAfter().empty());

    // A new header name makes the panel build another header by the next frame instead of renaming
    // the old one. The old header is still held by made, so its missing parent can be checked.
    panel->setCustomHeaderName("my-header");
    frame();
    EXPECT_NE(panel->headerControl(), made);
    EXPECT_TRUE(panel->headerControl()->styleNameList().contains("my-header"));
    EXPECT_FALSE(panel->headerControl()->styleNameList().contains("lattice-panel-header"));
    EXPECT_EQ(made->parent(), nullptr);
}

TEST_F(PanelTest, MeasuresTheWidestPartAndStacksHeaderContentAndFooter) {
    useParts(false);
    panel->addChild(std::make_shared<Quad>(200, 100));
    show(panel);
    // The header's 320 beats the content's 200 and sets the width until the 400 wide footer
    // arrives.
    EXPECT_EQ(panel->width(), 320);
    panel->setFooterFactory([this] { return footer; });
    frame();
    EXPECT_EQ(panel->width(), 400);
    // Header 40 + content 100 + footer 30 = 170, so the footer starts at 40 + 100 = 140. The
    // header is widened from its natural 320 to the panel's 400.
    EXPECT_EQ(panel->height(), 170);
    auto* viewPort = dynamic_cast<engine::display::DisplayObject*>(panel->viewPort().get());
    ASSERT_NE(viewPort, nullptr);
    EXPECT_EQ(viewPort->y(), 40);
    EXPECT_EQ(footer->y(), 140);
    EXPECT_EQ(header->y(), 0);
    EXPECT_EQ(header->width(), 400);
    EXPECT_EQ(footer->width(), 400);
    EXPECT_EQ(panel->focusExtrasAfter().size(), 1u);
}

TEST_F(PanelTest, AHeaderResizeCountsOnlyOutsideMeasuringAndLayout) {
    useParts(true);
    panel->addChild(std::make_shared<Quad>(200, 100));
    show(panel);
    // Resizes of the parts during measuring and layout must leave the panel valid once shown. A
    // later one, such as grow(60), has to cause a new layout.
    EXPECT_FALSE(panel->isInvalid());
    header->grow(60);
    frame();
    // 60 + 100 + 30 = 190, with the footer at 60 + 100 = 160.
    EXPECT_EQ(panel->height(), 190);
    EXPECT_EQ(footer->y(), 160);
    EXPECT_FALSE(panel->isInvalid());
}

TEST_F(PanelTest, PropertiesReachHeaderAndFooterAndWaitForAFooter) {
    useParts(false);
    panel->setHeaderProperties(platform::Value::newObject({{"alpha", 0.5}}));
    // Set before a footer exists: the bag keeps the value until the factory below supplies one.
    panel->footerProperties()->setProperty("alpha", 0.25);
    show(panel);
    EXPECT_EQ(header->alpha(), 0.5);
    panel->headerProperties()->setProperty("alpha", 0.75);
    // A change inside the bag is enough to invalidate the panel's styles; no setter of the panel
    // is called again.
    EXPECT_TRUE(panel->isInvalid(Panel::INVALIDATION_FLAG_STYLES));
    frame();
    EXPECT_EQ(header->alpha(), 0.75);
    panel->setFooterFactory([this] { return footer; });
    frame();
    EXPECT_EQ(footer->alpha(), 0.25);
}

}  // namespace
