#pragma once
// Rows of one kind in a scrolling list on the test stage, in the task and gift rows' world:
//
//   struct MyRows : testing_taskrow::RowListFixture {
//       MyRows() { setRows(records, [] { return std::make_shared<ItemSoulExchange>(); }); }  // 600 x 300
//   };
//
// show(list) puts it on the stage; down/move/up drag it as a finger would.

#include <memory>
#include <optional>

#include "com/pelvan/game/ui/element/TaskRowFixture.h"
#include "lattice/controls/List.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"
#include "lattice/controls/support/UiFixture.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "lattice/core/ExclusiveTouch.h"
#include "lattice/data/ListCollection.h"

namespace testing_taskrow {

struct RowListFixture : zavtest::UiFixture {
    std::optional<TaskRowWorld> world;
    std::shared_ptr<lattice::controls::List> list = std::make_shared<lattice::controls::List>();

    RowListFixture() {
        GlobalData::resetForTests();
        world.emplace();
    }
    ~RowListFixture() override {
        rec.stage->removeChildren(0, -1, true);
        lattice::core::ExclusiveTouch::resetForTests();
        world.reset();
        GlobalData::resetForTests();
    }
    // The list, 600 x 300, shows `records` with rows that `make` makes.
    template <class Make>
    void setRows(const Value& records, Make make) {
        list->setItemRendererFactory(lattice::controls::renderers::makeItemRendererFactory(std::move(make)));
        list->setDataProvider(std::make_shared<lattice::data::ListCollection>(records));
        list->setSize(600, 300);
    }
    template <class Row>
    Row* row(int index) {
        return dynamic_cast<Row*>(list->dataViewPort()->rendererForIndex(index).get());
    }
};

}  // namespace testing_taskrow
