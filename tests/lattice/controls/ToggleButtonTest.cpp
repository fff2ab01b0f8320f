#include "lattice/controls/ToggleButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "lattice/controls/support/UiFixture.h"
#include "lattice/core/PropertyProxy.h"
#include "lattice/events/LatticeEventType.h"
#include "lattice/skins/IStyleProvider.h"

namespace {

using engine::display::Quad;
using lattice::controls::Button;
using lattice::controls::ToggleButton;

struct ToggleFixture : zavtest::UiFixture {
    std::shared_ptr<ToggleButton> toggle = std::make_shared<ToggleButton>();
    ToggleFixture() {
        toggle->setSize(100, 40);
        record(*toggle, engine::events::Event::TRIGGERED, [this] { return std::to_string(toggle->isSelected()); });
        record(*toggle, engine::events::Event::CHANGE, [this] { return std::to_string(toggle->isSelected()); });
        record(*toggle, lattice::events::LatticeEventType::LONG_PRESS);
    }
};

TEST_F(ToggleFixture, ATapTriggersThenToggles) {
    show(toggle);
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_TRUE(toggle->isToggle());
    tap(50, 20);
    EXPECT_EQ(events, (std::vector<std::string>{"triggered:0", "change:1"}));
    tap(50, 20);
    EXPECT_EQ(events, (std::vector<std::string>{"triggered:0", "change:1", "triggered:1", "change:0"}));

    events.clear();
    toggle->setIsSelected(true);
    toggle->setIsToggle(false);
    tap(50, 20);
    EXPECT_EQ(events, (std::vector<std::string>{"change:1", "triggered:1"}));
    EXPECT_TRUE(toggle->isSelected());   // turning isToggle off kept the selection

    events.clear();
    frame();
    toggle->setIsSelected(true);   // the value held: nothing
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(toggle->isInvalid());
}

TEST_F(ToggleFixture, IsOneComponentForCastsToTheComponentContracts) {
    engine::display::DisplayObject* object = toggle.get();
    EXPECT_EQ(dynamic_cast<lattice::core::IValidating*>(object), static_cast<lattice::core::IValidating*>(toggle.get()));
    EXPECT_NE(dynamic_cast<lattice::core::ILatticeControl*>(object), nullptr);
    EXPECT_NE(dynamic_cast<lattice::core::IToggle*>(object), nullptr);
}

TEST_F(ToggleFixture, ALongPressDoesNotToggle) {
    toggle->setIsLongPressEnabled(true);
    show(toggle);
    down(50, 20);
    frame(600);
    up(50, 20);
    EXPECT_EQ(events, std::vector<std::string>{"longPress"});
    EXPECT_FALSE(toggle->isSelected());
}

TEST_F(ToggleFixture, TheSelectedSideFallsBackToTheSelectedDefaultThenTheDefault) {
    auto defaultSkin = std::make_shared<Quad>(10, 10);
    auto selectedUp = std::make_shared<Quad>(10, 10);
    auto down = std::make_shared<Quad>(10, 10);
    auto defaultSelected = std::make_shared<Quad>(10, 10);
    struct Row {
        const char* what;
        bool selected;
        const char* state;
        std::shared_ptr<Quad> expected;
    };
    toggle->setDefaultSkin(defaultSkin);
    toggle->setSelectedUpSkin(selectedUp);
    show(toggle);
    const Row onlyDefaults[] = {
        {"unselected up", false, "up", defaultSkin},        {"unselected down", false, "down", defaultSkin},
        {"selected up", true, "up", selectedUp},            {"selected down", true, "down", defaultSkin},
        {"selected hover", true, "hover", defaultSkin},     {"selected disabled", true, "disabled", defaultSkin},
    };
    for (const Row& row : onlyDefaults) {
        toggle->setIsSelected(row.selected);
        toggle->setCurrentState(row.state);
        frame();
        EXPECT_EQ(toggle->currentSkin(), row.expected) << row.what;
    }
    toggle->setDownSkin(down);
    toggle->setDefaultSelectedSkin(defaultSelected);
    const Row withSelectedDefault[] = {
        {"selected down: never the unselected down", true, "down", defaultSelected},
        {"unselected down", false, "down", down},
        {"selected up", true, "up", selectedUp},
    };
    for (const Row& row : withSelectedDefault) {
        toggle->setIsSelected(row.selected);
        toggle->setCurrentState(row.state);
        frame();
        EXPECT_EQ(toggle->currentSkin(), row.expected) << row.what;
    }
}

TEST_F(ToggleFixture, SelectedLabelPropertiesAreNotMergedWithTheDefaults) {
    toggle->defaultLabelProperties()->setProperty("color", "plain");
    toggle->defaultSelectedLabelProperties()->setProperty("color", "selected");
    toggle->setIsSelected(true);
    show(toggle);
    auto& label = dynamic_cast<zavtest::FakeLabel&>(*toggle->labelTextRenderer());
    EXPECT_EQ(label.color.toString(), "selected");
    toggle->selectedUpLabelProperties();   // an empty proxy for selected "up" from now on
    label.color = "kept";
    toggle->invalidate("styles");
    frame();
    EXPECT_EQ(label.color.toString(), "kept");
}

class NamedProvider : public lattice::skins::IStyleProvider {
public:
    void applyStyles(lattice::core::ILatticeControl*) override {}
};

TEST(ToggleButtonStyle, FallsBackToTheButtonStyleProvider) {
    struct Probe : ToggleButton {
        std::shared_ptr<lattice::skins::IStyleProvider> provider() const { return defaultStyleProvider(); }
    };
    auto buttons = std::make_shared<NamedProvider>();
    auto toggles = std::make_shared<NamedProvider>();
    Button::styleProvider = buttons;
    EXPECT_EQ(Probe().provider(), buttons);
    ToggleButton::styleProvider = toggles;
    EXPECT_EQ(Probe().provider(), toggles);
    Button::styleProvider = nullptr;
    ToggleButton::styleProvider = nullptr;
}

}  // namespace
