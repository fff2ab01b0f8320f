// Links of the native text field: a press that ends on the text of an "event:" link dispatches
// "link" with the rest of the address; anywhere else, or another kind of address, nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/NativeEvent.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/support/EventQueueHost.h"

using platform::NativeEvent;
using platform::text::TextField;
using platform::text::TextFormat;

namespace {

struct TextFieldLinks : testing::Test {
    zavtest::EventQueueHost host{400, 200};
    std::shared_ptr<platform::display::Sprite> box = std::make_shared<platform::display::Sprite>();
    std::shared_ptr<TextField> field = std::make_shared<TextField>();
    std::vector<std::string> links;

    TextFieldLinks() {
        field->setDefaultTextFormat(TextFormat("DejaVu Sans", 20, 0xFFFFFF));
        field->setWidth(380);
        field->setHeight(60);
        field->setSelectable(false);
        // "open " then the link "Shop" then " or " then a web link "Site".
        field->setHtmlText("open <a href=\"event:shop:3\">Shop</a> or <a href=\"http://x.test\">Site</a>");
        field->addEventListener("link", [this](platform::events::Event& e) { links.push_back(e.text); });
        box->setX(10);
        box->setY(30);
        box->addChild(field);
        host.stageRoot().addChild(box);
    }
    // The stage point at the middle of the character at index.
    std::pair<double, double> at(int index) {
        const auto r = field->getCharBoundaries(index);
        EXPECT_TRUE(r.has_value());
        return {10 + r->x + r->width / 2, 30 + r->y + r->height / 2};
    }
    void release(NativeEvent e) {
        host.inject(e);
        host.dispatchEvents();
    }
};

TEST_F(TextFieldLinks, APressEndingOnAnEventLinkDispatchesItsText) {
    const auto [x, y] = at(6);  // the "h" of "Shop"
    EXPECT_EQ(field->linkAt(x - 10, y - 30), "event:shop:3");
    release(NativeEvent::mouse(NativeEvent::Type::MouseDown, x, y));
    EXPECT_TRUE(links.empty());  // not on the press
    release(NativeEvent::mouse(NativeEvent::Type::MouseUp, x, y));
    EXPECT_EQ(links, (std::vector<std::string>{"shop:3"}));
}

TEST_F(TextFieldLinks, PlainTextOtherAddressesAndPointsBesideTheTextGiveNothing) {
    const auto [px, py] = at(1);    // "p" of "open"
    const auto [sx, sy] = at(15);   // "i" of "Site"
    EXPECT_EQ(field->linkAt(sx - 10, sy - 30), "http://x.test");
    release(NativeEvent::mouse(NativeEvent::Type::MouseUp, px, py));
    release(NativeEvent::mouse(NativeEvent::Type::MouseUp, sx, sy));
    release(NativeEvent::mouse(NativeEvent::Type::MouseUp, 370, py));  // right of the line
    release(NativeEvent::mouse(NativeEvent::Type::MouseUp, px, 80));     // below it, inside the box
    EXPECT_TRUE(links.empty());
    EXPECT_EQ(field->linkAt(-1, 5), "");
}

TEST_F(TextFieldLinks, TouchesEndingOnALinkCountOnceAndAHiddenFieldTakesNone) {
    const auto [x, y] = at(7);
    // A secondary touch point; the primary one arrives as the mouse where there is a pointer.
    release(NativeEvent::touch(NativeEvent::Type::TouchEnd, 2, x, y, false));
    release(NativeEvent::touch(NativeEvent::Type::TouchEnd, 1, x, y, true));
    EXPECT_EQ(links, (std::vector<std::string>{"shop:3"}));
    box->visible = false;
    release(NativeEvent::mouse(NativeEvent::Type::MouseUp, x, y));
    EXPECT_EQ(links.size(), 1u);
}

TEST_F(TextFieldLinks, AScaledContainerMapsThePointIntoTheField) {
    box->setScaleX(2);
    box->setScaleY(2);
    const auto r = field->getCharBoundaries(6);
    ASSERT_TRUE(r.has_value());
    release(NativeEvent::mouse(NativeEvent::Type::MouseUp, 10 + 2 * (r->x + r->width / 2), 30 + 2 * (r->y + r->height / 2)));
    EXPECT_EQ(links, (std::vector<std::string>{"shop:3"}));
}

// A link scrolled out of its container's window used to fire on a tap where it would be.
TEST_F(TextFieldLinks, ALinkOutsideTheContainersScrollWindowTakesNoTap) {
    field->setMultiline(true);
    field->setHtmlText("line one<br><a href=\"event:down\">Down</a>");
    const auto r = field->getCharBoundaries(10);  // the "o" of "Down", on the second line
    ASSERT_TRUE(r.has_value());
    const double lineHeight = r->height;
    ASSERT_GT(r->y, lineHeight / 2);
    // The window shows the first line only: the link lies below it.
    box->setScrollRect(platform::geom::Rectangle(0, 0, 380, lineHeight));
    const double x = 10 + r->x + r->width / 2;
    release(NativeEvent::mouse(NativeEvent::Type::MouseUp, x, 30 + r->y + r->height / 2));
    release(NativeEvent::touch(NativeEvent::Type::TouchEnd, 2, x, 30 + r->y + r->height / 2, false));
    EXPECT_TRUE(links.empty());
    // Scrolled by one line, the link shows at the top of the window and takes the tap there.
    box->setScrollRect(platform::geom::Rectangle(0, lineHeight, 380, lineHeight));
    release(NativeEvent::mouse(NativeEvent::Type::MouseUp, x, 30 + r->y - lineHeight + r->height / 2));
    EXPECT_EQ(links, (std::vector<std::string>{"down"}));
}

}  // namespace
