#pragma once
// One switch of the settings pop-up: the music switch (row id 0) or the sound switch (any other
// id). The row shows its title and a button that names what a press does: "setting_off" while the
// switch is on, 20120 while it is off (20121, the close buttons' word, would read "Close" on a
// switch); a press flips the switch at once and stores both switches on the device
// ({"music": 0|1, "sound": 0|1}). A tap on the row itself does nothing.

#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::game::ui::element {

class ItemHelpSetting : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemHelpSetting";

    ItemHelpSetting();
    ~ItemHelpSetting() override;

    static lattice::controls::renderers::ItemRendererType rowType();

    // Whether the switch of a row id is on.
    static bool isOn(std::int32_t id);
    // Flips the switch of the row id, stores both switches and answers the new state.
    static bool flip(std::int32_t id);
    // The button's label for a switch in the state `on`.
    static std::string switchLabel(bool on);

    void init(const Value& _data) override;
    void layoutWH() override;
    void onTRIGGERED(engine::events::Event* _event) override;
    virtual void onTRIGGERED_btns(engine::events::Event* _event);
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
};

}  // namespace com::pelvan::game::ui::element
