#pragma once
// A row of the arena ranking, by its record's "status":
//   above 0  a title header: emblem, banner and the rank range of that title;
//   below 0  the player's own row: name, level, rank, title emblem and a refresh button;
//   0        an opponent (a player, or a robot whose id holds "r"): up to three heroes, name,
//            level, rank, the arena points of the rank, a medal for ranks 1 to 3 and one button
//            (fight, view the team, or the robot notice).
// The fight and view buttons store the record in GlobalData::s_pvp_rival first. The row writes
// "isRobot" and, for a robot, the configuration's team as "data_base" into the record.
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"
#include "com/pelvan/game/ui/shape/HeroCard.h"

namespace com::pelvan::game::ui::element {

class ZAV_Scale9Button;

class ItemPVP : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemPVP";
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemPVP();
    ~ItemPVP() override;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;
    virtual void onTRIGGERED_btns(engine::events::Event* _event);

    // What a robot id names in the robot configuration: its level and team, or nothing (the id
    // logged once) when the group or the index has no entry.
    struct RobotEntry {
        int level = 0;
        Value team;
    };
    static std::optional<RobotEntry> robotEntry(const std::string& id);

    // Read by tests.
    const std::shared_ptr<ZAV_Scale9Button>& button() const noexcept { return mBtn_pk; }
    bool isNoticeRow() const noexcept { return mNotice; }
    std::size_t heroCount() const noexcept { return mHeroes.size(); }
    bool hasMedal() const noexcept { return mHasMedal; }

protected:
    std::shared_ptr<ZAV_Scale9Button> mBtn_pk;
    std::shared_ptr<engine::display::Image> mImg_title;
    std::shared_ptr<engine::display::Sprite> mBox_avatars;
    std::shared_ptr<engine::display::Sprite> mBox_UIs;
    std::vector<shape::HeroCard> mHeroes;
    bool mNotice = false;
    bool mHasMedal = false;

private:
    void initTitle(const Value& _data);
    void initPlayer(Value _data);
    void clearRow();
};

}  // namespace com::pelvan::game::ui::element
