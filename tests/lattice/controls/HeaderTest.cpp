/*
 * Checks how a header measures itself, places its title and items, adds room for a status bar and
 * swaps its skins. Each test sets properties, calls show() or frame() to have them validated, then
 * reads sizes and positions back. Text comes from a fake label with fixed metrics, 10 wide per
 * character and 20 high, so the expected numbers can be worked out by hand. The simulated host and
 * the device capabilities stand in for the operating system, its display state and the screen's
 * dpi.
 */
#include "lattice/controls/Header.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "lattice/controls/support/UiFixture.h"
#include "lattice/core/ITextRenderer.h"
#include "lattice/core/PropertyProxy.h"
#include "lattice/core/TokenList.h"
#include "lattice/system/DeviceCapabilities.h"

namespace {

using engine::display::Quad;
using lattice::controls::Header;
using Items = Header::Items;

// A component item of a fixed size that counts its disposals.
class Item : public zavtest::FakeLabel {
public:
    Item(double w, double h) {
        setSize(w, h);
    }
    int disposals = 0;
    // Counts first and then forwards, so the label is still disposed as usual.
    void dispose() override {
        ++disposals;
        FakeLabel::dispose();
    }
};

struct HeaderFixture : zavtest::UiFixture {
    std::shared_ptr<Header> header = std::make_shared<Header>();
    // The dpi set by some tests is static state that outlives the fixture; without this reset it
    // would carry over into later tests.
    ~HeaderFixture() override { lattice::system::DeviceCapabilities::resetForTests(); }
    // Dereferences the title renderer, so the tests call it only after show(header).
    engine::display::DisplayObject& title() {
        return dynamic_cast<engine::display::DisplayObject&>(*header->titleTextRenderer());
    }
};

TEST_F(HeaderFixture, MeasuresItemsTitleGapsAndPaddings) {
    header->setPadding(10);
    header->setGap(5);
    const Items left{std::make_shared<Quad>(30, 30)};
    const Items right{std::make_shared<Quad>(40, 30)};
    header->setLeftItems(&left);
    header->setRightItems(&right);
    header->setTitle("abcdefghij");   // 100 x 20
    show(header);
    // 20 of padding, 30 + 40 of items, 100 of title and 20 of gaps make 210. The height is the
    // tallest child, 30, plus 20 of padding.
    EXPECT_DOUBLE_EQ(header->actualWidth(), 20 + 70 + 10 + 100 + 5 + 5);
    EXPECT_DOUBLE_EQ(header->actualHeight(), 50);
    EXPECT_EQ(header->getChildIndex(left[0].get()) >= 0, true);
    EXPECT_DOUBLE_EQ(left[0]->x(), 10);
    EXPECT_DOUBLE_EQ(right[0]->x(), 210 - 10 - 40);
    EXPECT_DOUBLE_EQ(title().x(), 55);   // centred: 10 + (190 - 100) / 2
    // Centred vertically in the 30 between the paddings: 10 + (30 - 20) / 2.
    EXPECT_DOUBLE_EQ(title().y(), 15);

    auto two = std::make_shared<Header>();
    two->setGap(5);
    const Items pair{std::make_shared<Quad>(30, 10), std::make_shared<Quad>(30, 10)};
    two->setLeftItems(&pair);
    show(two);
    // 30 + 5 + 30: without a title, the gap counts only between the two items.
    EXPECT_DOUBLE_EQ(two->actualWidth(), 65);
}

TEST_F(HeaderFixture, TheTitleHidesWhenEmptyOrWhenCentreItemsTakeTheCentre) {
    show(header);
    EXPECT_FALSE(title().visible());
    header->setTitle("abc");
    frame();
    EXPECT_TRUE(title().visible());
    // A list that is set but empty still claims the centre, so it hides the title just as real
    // centre items would.
    const Items none;
    header->setCenterItems(&none);
    frame();
    EXPECT_FALSE(title().visible());
    // The title now leaves the centre, and the same centre list no longer hides it.
    header->setTitleAlign("preferLeft");
    frame();
    EXPECT_TRUE(title().visible());
}

TEST_F(HeaderFixture, TitlePlacement) {
    // Eight characters are 80 wide: (320 - 80) / 2 = 120, clear of the left items that end at 100.
    // Fifteen are 150 wide and would start at 85, over those items, so the title is centred in the
    // free part instead: 100 + (220 - 150) / 2 = 135.
    struct Row {
        const char* what;
        std::string title;
        std::string align;
        bool leftItems;
        double padding;   // left and right
        double x;
    } rows[] = {
        {"centred on the bar", "abcdefgh", "center", true, 0, 120},
        {"centred between the groups when it would overlap", "abcdefghijklmno", "center", true, 0, 135},
        {"preferLeft without left items", "abcdefgh", "preferLeft", false, 7, 7},
        {"preferLeft with left items: as centred", "abcdefgh", "preferLeft", true, 0, 120},
        {"preferRight without right items", "abcdefgh", "preferRight", true, 7, 320 - 7 - 80},
    };
    for (const Row& row : rows) {
        auto bar = std::make_shared<Header>();
        bar->setWidth(320);
        // With no title gap, the free part starts exactly at the edge of the left items, as the
        // expected positions assume.
        bar->setTitleGap(0);
        const Items left{std::make_shared<Quad>(100, 20)};
        if (row.leftItems) bar->setLeftItems(&left);
        bar->setTitle(row.title);
        bar->setTitleAlign(row.align);
        bar->setPaddingLeft(row.padding);
        bar->setPaddingRight(row.padding);
        show(bar);
        auto& t = dynamic_cast<engine::display::DisplayObject&>(*bar->titleTextRenderer());
        EXPECT_DOUBLE_EQ(t.x(), row.x) << row.what;
        bar->removeFromParent(true);
    }
}

TEST_F(HeaderFixture, StatusBarPadding) {
    // These headers have no title, items or skin, so the measured height is the status bar padding
    // alone. It scales with the dpi: 40 at 326, 20 at 163.
    struct Row {
        const char* what;
        std::string os;
        int dpi;
        std::string displayState;
        bool on;
        double height;
    } rows[] = {
        {"8.1 at dpi 326", "iPhone OS 8.1 iPad4,1", 326, "normal", true, 40},
        {"8.1 at dpi 163", "iPhone OS 8.1 iPhone3,1", 163, "normal", true, 20},
        {"6.1", "iPhone OS 6.1 iPhone5,1", 326, "normal", true, 0},
        {"full screen", "iPhone OS 8.1 iPad4,1", 326, "fullScreen", true, 0},
        {"another system", "Linux 6.1.0", 326, "normal", true, 0},
        {"switched off", "iPhone OS 8.1 iPad4,1", 326, "normal", false, 0},
        {"the system of this desktop", "", 326, "normal", true, 0},
    };
    for (const Row& row : rows) {
        rec.host.setOs(row.os);
        rec.host.setDisplayState(row.displayState);
        // Delivers the display state change before the next bar is built.
        rec.host.dispatchEvents();
        lattice::system::DeviceCapabilities::setDpi(row.dpi);
        auto bar = std::make_shared<Header>();
        bar->setUseExtraPaddingForOSStatusBar(row.on);
        show(bar);
        EXPECT_DOUBLE_EQ(bar->actualHeight(), row.height) << row.what;
        bar->removeFromParent(true);
    }
}

TEST_F(HeaderFixture, MinHeightIsRaisedBeforeTheStatusBarAndFullScreenRemeasures) {
    rec.host.setOs("iPhone OS 8.1 iPad4,1");
    lattice::system::DeviceCapabilities::setDpi(326);
    header->setUseExtraPaddingForOSStatusBar(true);
    header->setMinHeight(30);
    header->setTitle("ab");   // 20 high
    show(header);
    // The title's 20 is raised to the minimum of 30, then 40 is added for the status bar. The
    // other order would give 60.
    EXPECT_DOUBLE_EQ(header->actualHeight(), 70);
    rec.host.setDisplayState("fullScreen");
    rec.host.dispatchEvents();
    // The change of display state only marks the size invalid; the new height appears after the
    // next frame.
    EXPECT_TRUE(header->isInvalid("size"));
    frame();
    EXPECT_DOUBLE_EQ(header->actualHeight(), 30);   // 20, raised to the minimum by the component
}

TEST_F(HeaderFixture, ReplacedItemsAreRemovedNotDisposed) {
    auto old = std::make_shared<Item>(30, 20);
    const Items first{old};
    header->setLeftItems(&first);
    show(header);
    EXPECT_TRUE(old->styleNameList().contains("lattice-header-item"));
    EXPECT_EQ(old->parent(), header.get());
    auto replacement = std::make_shared<Item>(20, 20);
    const Items second{replacement};
    header->setLeftItems(&second);
    // The setter takes the old item out at once, while the replacement becomes a child only in the
    // next frame. Disposal of a replaced item stays with the caller, and it loses the header's
    // style name so that it can be used elsewhere.
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(old->disposals, 0);
    EXPECT_FALSE(old->styleNameList().contains("lattice-header-item"));
    frame();
    EXPECT_EQ(replacement->parent(), header.get());
    EXPECT_DOUBLE_EQ(header->actualWidth(), 20);
    replacement->setSize(50, 20);   // an item's resize measures the header again
    frame();
    EXPECT_DOUBLE_EQ(header->actualWidth(), 50);
    EXPECT_EQ(*header->leftItems(), second);
    header->setPadding(8);
    EXPECT_EQ(header->padding(), 8);
    EXPECT_EQ(header->paddingLeft(), 8);
}

TEST_F(HeaderFixture, BackgroundAndDisabledSkin) {
    auto normal = std::make_shared<Quad>(50, 44);
    auto disabled = std::make_shared<Quad>(10, 10);
    header->setBackgroundSkin(normal);
    show(header);
    EXPECT_DOUBLE_EQ(header->actualHeight(), 44);   // the first skin's size is a floor
    EXPECT_EQ(header->currentBackgroundSkin(), normal);
    header->setIsEnabled(false);
    frame();
    EXPECT_EQ(header->currentBackgroundSkin(), normal);   // no disabled skin: the normal one stays
    header->setBackgroundDisabledSkin(disabled);
    frame();
    EXPECT_EQ(header->currentBackgroundSkin(), disabled);
    EXPECT_FALSE(normal->visible());
    EXPECT_TRUE(disabled->visible());
    // The disabled skin is 10 wide by itself and is stretched to the header, which keeps the 50
    // taken from the first skin.
    EXPECT_DOUBLE_EQ(disabled->width(), 50);

    // A change made through the bag reaches the title renderer at the next validation.
    header->titleProperties()->setProperty("color", "gold");
    frame();
    EXPECT_EQ(dynamic_cast<zavtest::FakeLabel&>(title()).color.toString(), "gold");
}

}  // namespace
