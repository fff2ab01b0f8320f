#pragma once
// List tests: a list of test rows (100 wide, 40 high) on the 400 x 300 stage of a recording
// engine, records made from numbers ({id, color}), and a record of the list's events.

#include <memory>
#include <string>
#include <vector>

#include "lattice/controls/List.h"
#include "lattice/controls/support/TestItemRenderer.h"
#include "lattice/controls/support/UiFixture.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "lattice/core/ExclusiveTouch.h"
#include "lattice/data/ListCollection.h"
#include "lattice/events/LatticeEventType.h"
#include "lattice/system/DeviceCapabilities.h"

namespace zavtest {

// count records {id: i, color: ...} in an array collection.
inline std::shared_ptr<lattice::data::ListCollection> records(int count) {
    platform::Value items = platform::Value::newArray();
    for (int i = 0; i < count; ++i)
        items.push(platform::Value::newObject(
            {{"id", i}, {"color", static_cast<double>(0x204060 + (i % 8) * 0x181008)}}));
    return std::make_shared<lattice::data::ListCollection>(items);
}

struct ListFixture : UiFixture {
    std::shared_ptr<lattice::controls::List> list = std::make_shared<lattice::controls::List>();

    ListFixture() {
        TestItemRenderer::resetCounts();
        TestItemRenderer::rowHeight = 40;
        list->setItemRendererType(TestItemRenderer::type());
    }
    ~ListFixture() override {
        list->dispose();
        lattice::core::ExclusiveTouch::resetForTests();
        lattice::system::DeviceCapabilities::resetForTests();
    }

    lattice::controls::supportClasses::ListDataViewPort& viewPort() { return *list->dataViewPort(); }
    // The list on the stage, width x height, validated.
    void showList(double width = 100, double height = 200) {
        list->setSize(width, height);
        show(list);
    }
    // The active renderers by index, as test rows.
    std::vector<TestItemRenderer*> rows() {
        std::vector<TestItemRenderer*> out;
        for (const auto& r : viewPort().activeRenderers()) out.push_back(dynamic_cast<TestItemRenderer*>(r.get()));
        return out;
    }
    TestItemRenderer* row(int index) {
        return dynamic_cast<TestItemRenderer*>(viewPort().rendererForIndex(index).get());
    }
    void recordList() {
        for (auto type : {engine::events::Event::CHANGE, lattice::events::LatticeEventType::RENDERER_ADD,
                          lattice::events::LatticeEventType::RENDERER_REMOVE})
            record(*list, type);
    }
};

}  // namespace zavtest
