#pragma once
// A row of the timed recharge's tier list: the recharge total reached at the tier, the tier's
// reward at the right end and, once claimed, the claimed stamp over the reward.

#include <memory>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::display {
class DisplayObject;
class Sprite;
}  // namespace engine::display
namespace lattice::display { class Scale9Image; }

namespace com::pelvan::game::ui::element {

class ZAV_TextField;

class ItemTimePay : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemTimePay";
    static lattice::controls::renderers::ItemRendererType registerRow();

    void layoutWH() override;
    void init(const platform::Value& _data) override;
    std::shared_ptr<engine::display::Sprite> geted();
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    const std::shared_ptr<ZAV_TextField>& label() const noexcept { return _txt; }
    const std::shared_ptr<engine::display::DisplayObject>& award() const noexcept { return _award; }
    const std::shared_ptr<engine::display::Sprite>& stamp() const noexcept { return _stamp; }

private:
    std::shared_ptr<lattice::display::Scale9Image> _bg;
    std::shared_ptr<ZAV_TextField> _txt;
    std::shared_ptr<engine::display::DisplayObject> _award;
    std::shared_ptr<engine::display::Sprite> _stamp;
};

}  // namespace com::pelvan::game::ui::element
