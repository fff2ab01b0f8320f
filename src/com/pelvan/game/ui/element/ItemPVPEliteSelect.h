#pragma once
// A row of the audition list: how one audition fight went ("extreme_aud_*" with the fight's
// number and the opponent's name) and a replay button. The replay asks "user.get_combat_playback"
// for the fight and hands the reply to the battle scene ("stage_game", "loadExtreme"). A report
// without a playback id has no button; one older than the configuration's `reload_time` has a
// disabled button whose tap explains (90284 for a bye, else 90283).
#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::game::ui::element {

class ZAV_Button;

class ItemPVPEliteSelect : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemPVPEliteSelect";
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemPVPEliteSelect();
    ~ItemPVPEliteSelect() override;

    void init(const Value& _data) override;
    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    virtual void onTRIGGERED_btns(engine::events::Event* _event);
    static void reSend(const Value& _re);

    // The text id of a report ("" when the report matches no case) and its placeholders.
    static std::string textId(const Value& report);
    // The row's words: the text with `turn` and `uname` (escaped) filled.
    static std::string rowText(const Value& report);

    const std::shared_ptr<ZAV_Button>& replayButton() const noexcept { return look_btn; }
    const std::string& info() const noexcept { return _info; }
    const std::string& words() const noexcept { return mWords; }

private:
    Value item_data = Value::null();
    std::shared_ptr<ZAV_Button> look_btn;
    std::string _info;
    std::string mWords;
};

}  // namespace com::pelvan::game::ui::element
