#include <gtest/gtest.h>

#include "lattice/controls/support/ListFixture.h"
#include "lattice/layout/VerticalLayout.h"

namespace {

using lattice::controls::List;
using zavtest::records;

struct ListTest : zavtest::ListFixture {};

TEST_F(ListTest, ANewListHasItsDefaults) {
    List fresh;
    EXPECT_EQ(fresh.selectedIndex(), -1);
    ASSERT_TRUE(fresh.selectedIndices());
    EXPECT_TRUE(fresh.selectedIndices()->empty());
    EXPECT_TRUE(fresh.isSelectable());
    EXPECT_FALSE(fresh.allowMultipleSelection());
    ASSERT_TRUE(fresh.itemRendererType());
    EXPECT_EQ(fresh.itemRendererType()->name(), List::DEFAULT_ITEM_RENDERER_NAME);
    EXPECT_EQ(fresh.itemRendererType(),
              lattice::controls::renderers::ItemRendererRegistry::type(std::string(List::DEFAULT_ITEM_RENDERER_NAME)));
}

TEST_F(ListTest, TheFirstValidationMakesTheViewPortAndAVirtualVerticalLayout) {
    list->setDataProvider(records(20));
    showList();
    auto* vertical = dynamic_cast<lattice::layout::VerticalLayout*>(list->layout().get());
    ASSERT_TRUE(vertical);
    EXPECT_TRUE(vertical->useVirtualLayout());
    EXPECT_EQ(vertical->gap(), 0);
    EXPECT_EQ(vertical->paddingTop(), 0);
    EXPECT_EQ(vertical->horizontalAlign(), "justify");
    EXPECT_EQ(vertical->verticalAlign(), "top");
    EXPECT_TRUE(vertical->manageVisibility());
    EXPECT_EQ(list->verticalScrollPolicy(), "on");
    ASSERT_TRUE(list->dataViewPort());
    EXPECT_EQ(list->dataViewPort()->owner(), list.get());
    EXPECT_EQ(list->viewPort(), std::static_pointer_cast<lattice::controls::supportClasses::IViewPort>(list->dataViewPort()));
    // 200 high, rows of 40: five rows in view, and the layout's one row of margin.
    EXPECT_LE(rows().size(), 6u);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(row(i)) << i;
        EXPECT_EQ(row(i)->y(), i * 40);
        EXPECT_EQ(row(i)->width(), 100);
    }
}

}  // namespace
