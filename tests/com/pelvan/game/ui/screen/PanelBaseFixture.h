#pragma once
// Panel tests: panels on the 400 x 300 stage of a recording engine (manual clock), an asset
// manager with plain pictures registered by name (addPicture), a recording pop-up host, and a
// list row that records its slide-outs.

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/screen/ISlideOutItem.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/global/MainConfig.h"
#include "engine/display/Quad.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "engine/utils/PropertyTable.h"
#include "lattice/controls/support/ListFixture.h"

namespace paneltest {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::screen::PanelBase;
using com::pelvan::game::ui::screen::PanelPopHost;

// A list row that records the slide-outs it was asked for.
class SlidingRow : public zavtest::TestItemRenderer, public com::pelvan::game::ui::screen::ISlideOutItem {
public:
    static inline int slides = 0;
    static lattice::controls::renderers::ItemRendererType type() {
        return lattice::controls::renderers::ItemRendererRegistry::registerType(
            "tests.SlidingRow", [] { return std::make_shared<SlidingRow>(); });
    }
    void tweenXout(bool, bool) override { ++slides; }
};

// A label that takes a text format (any value) by name, for the tabs' labels.
class FormatLabel : public zavtest::FakeLabel {
public:
    platform::Value textFormat;
    const engine::utils::PropertyTable& propertyTable() const override {
        using F = FormatLabel;
        static const engine::utils::PropertyTable table =
            engine::utils::PropertyTable(&FakeLabel::propertyTable())
                .addValue<F>("textFormat", [](F& f, const platform::Value& v) { f.textFormat = v; });
        return table;
    }
};

// A panel that counts its builds and holds a full-stage quad so that it takes touches.
class CountingPanel : public PanelBase {
public:
    int builds = 0;
    void initializeHandler(engine::events::Event* e) override {
        PanelBase::initializeHandler(e);
        ++builds;
    }
};

struct PanelFixture : zavtest::UiFixture {
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::vector<int> closed;
    std::shared_ptr<CountingPanel> panel = std::make_shared<CountingPanel>();

    PanelFixture() {
        GlobalData::resetForTests();
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_assetManager = assets;
        PanelPopHost::resetForTests();
        PanelPopHost::get().closePopForPanel = [this](int id, PanelPopHost::Done) { closed.push_back(id); };
        SlidingRow::slides = 0;
    }
    ~PanelFixture() override {
        panel->removeFromParent(true);
        panel.reset();
        GlobalData::s_assetManager.reset();
        GlobalFunction::resetForTests();
        PanelPopHost::resetForTests();
        GlobalData::resetForTests();
        com::pelvan::global::MainConfig::s_isEnglish = false;
    }

    void addPicture(const std::string& name, double w, double h, std::uint32_t color = 0xFF808080) {
        assets->addTexture(name, engine::textures::Texture::fromColor(w, h, color));
    }
    // A panel with a full-stage quad, shown on the stage.
    void showPanel() {
        panel->addChild(std::make_shared<engine::display::Quad>(400, 300, 0x000000));
        show(panel);
    }
};

}  // namespace paneltest
