#pragma once
// The draw result screen ("center_casino_result"): the heroes of the last draw in rows of five
// under the drawn pool's title, over the hero background, with the player's balance in that
// pool's currency; draw again in the same pool; back leads to the draw hub. It is filled from
// GlobalData's last draw (s_typeCasinoResult, s_tempCasinoResult) when "update_casino_result"
// arrives. No flow of the game opens it yet: a caller shows the id after a successful draw and
// then raises the event.

#include "com/pelvan/game/ui/panel/PanelCasinoB.h"

namespace com::pelvan::game::ui::panel {

class PanelCasinoResult : public PanelCasinoB {
public:
    static constexpr const char* TYPE_CASINO_COIN = "coin";
    static constexpr const char* TYPE_CASINO_SCORE = "score";

    PanelCasinoResult();
    ~PanelCasinoResult() override;

    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onBTN_NAME_BACK() override;
    void delList() override;
    void setList() override;
    void addList() override;
    void formatTxtInfo() override;
    void onTRIGGERED_btns(engine::events::Event* _event) override;
    void pressBar(const std::string& buttonName) override;
    virtual void setInfo();

    const std::shared_ptr<engine::display::Sprite>& listBox() const { return mList_box; }
    const std::string& title() const { return mTitle; }

private:
    std::shared_ptr<engine::display::Sprite> mList_box;
    std::string mTitle;
};

}  // namespace com::pelvan::game::ui::panel
