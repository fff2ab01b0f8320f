#pragma once
// One row of the destiny list: the card of a hero of the main team beside a frame with the lines
// of its destiny bonuses, and the leader mark on the row of team position 0. Its item is a view
// entry of the hero's record with "id" (the instance id) and "indexID_s" (the team position). The
// row's height follows its text: the measured text height plus 30, at least 115.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::display { class ScrollScreenForTxt; }
namespace engine::display { class Image; }

namespace com::pelvan::game::ui::element {

class ItemDestinyTeam : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemDestinyTeam";
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemDestinyTeam();
    ~ItemDestinyTeam() override;

    void init(const Value& value) override;
    void layoutWH() override;
    // `h`: the measured height of the destiny text.
    virtual void fitToText(double h);
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // The row height for a measured text height.
    static double rowHeightFor(double textHeight);

    std::shared_ptr<com::pelvan::display::ScrollScreenForTxt> mTxt_destiny;
    std::shared_ptr<engine::display::Image> _teamLeader;
};

}  // namespace com::pelvan::game::ui::element
