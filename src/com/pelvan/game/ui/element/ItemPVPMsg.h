#pragma once
// A row of the arena's battle reports (its frame stretched to the row's 580 units): the report in the words of its text ("mtype") with the
// report's values, and a replay button. The replay asks "user.get_combat_playback" for the fight
// and hands the reply to the battle scene ("stage_game", "loadPVP"). A report without a replay id,
// or older than the configuration's "reload_time", draws its button disabled and explains it.
#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }

namespace com::pelvan::game::ui::element {

class ZAV_Button;

class ItemPVPMsg : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemPVPMsg";
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemPVPMsg();
    ~ItemPVPMsg() override;

    void init(const Value& _data) override;
    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    virtual void onTRIGGERED_btns(engine::events::Event* _event);
    // The reply: to the battle scene.
    static void reSend(const Value& _re);

    // The report's sentence, its players' values escaped: what the row shows (read by tests).
    static std::string reportText(const Value& record);
    const std::shared_ptr<ZAV_Button>& replayButton() const noexcept { return mBtn_load; }

private:
    std::string cpb_id;
    std::shared_ptr<ZAV_Button> mBtn_load;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt;
};

}  // namespace com::pelvan::game::ui::element
