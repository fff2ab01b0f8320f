// The property bags a control hands to its children (the header's title, the list's renderers,
// the tab bar's tabs, an item renderer's icon and accessory labels) are made empty on first read: reading one changes nothing, so it invalidates
// nothing; a change made through it does.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "lattice/controls/Header.h"
#include "lattice/controls/List.h"
#include "lattice/controls/TabBar.h"
#include "lattice/controls/renderers/DefaultListItemRenderer.h"
#include "lattice/controls/support/UiFixture.h"
#include "lattice/core/PropertyProxy.h"

namespace {

using lattice::core::LatticeControl;
using lattice::core::PropertyProxy;
using Renderer = lattice::controls::renderers::DefaultListItemRenderer;

struct ReadCase {
    const char* name;
    std::function<std::shared_ptr<LatticeControl>()> make;
    std::function<std::shared_ptr<PropertyProxy>(LatticeControl&)> read;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

template <typename C>
std::function<std::shared_ptr<LatticeControl>()> sized() {
    return [] {
        auto control = std::make_shared<C>();
        control->setSize(200, 100);
        return control;
    };
}

const ReadCase kCases[] = {
    {"HeaderTitle", sized<lattice::controls::Header>(),
     [](LatticeControl& c) { return dynamic_cast<lattice::controls::Header&>(c).titleProperties(); }},
    {"ListRenderers", sized<lattice::controls::List>(),
     [](LatticeControl& c) { return dynamic_cast<lattice::controls::List&>(c).itemRendererProperties(); }},
    {"TabBarTabs", sized<lattice::controls::TabBar>(),
     [](LatticeControl& c) { return dynamic_cast<lattice::controls::TabBar&>(c).tabProperties(); }},
    {"RendererIconLabel", sized<Renderer>(),
     [](LatticeControl& c) { return dynamic_cast<Renderer&>(c).iconLabelProperties(); }},
    {"RendererAccessoryLabel", sized<Renderer>(),
     [](LatticeControl& c) { return dynamic_cast<Renderer&>(c).accessoryLabelProperties(); }},
};

struct ChildPropertiesRead : zavtest::UiFixture, testing::WithParamInterface<ReadCase> {};

TEST_P(ChildPropertiesRead, TheFirstReadInvalidatesNothingAndAChangeThroughItDoes) {
    const ReadCase& c = GetParam();
    auto control = c.make();
    show(control);
    ASSERT_FALSE(control->isInvalid());
    const auto proxy = c.read(*control);
    ASSERT_TRUE(proxy);
    EXPECT_FALSE(control->isInvalid());
    EXPECT_EQ(c.read(*control), proxy);   // the same bag from then on
    proxy->setProperty("alpha", 0.5);
    EXPECT_TRUE(control->isInvalid("styles"));
}

INSTANTIATE_TEST_SUITE_P(Controls, ChildPropertiesRead, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

}  // namespace
