#pragma once
// The wild-area hub ("panel_maze"): a strip of feature tabs along its top and, below it, the panel
// of the chosen feature (the zone boss, the box-and-key treasure, expeditions, the daily sign-in,
// exploration, the equipment-fragment hunt). The tabs listed come from the "wild_area" table, each
// kept or left out by its feature's rule. Each hosted panel is made by its class name through the
// panel registry (a class it does not know leaves the area empty). The
// feature shown last is remembered in GlobalData::s_tempMazeSelect; a new hub opens on it, on the
// daily sign-in when nothing is remembered.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace engine::display { class Image; }

namespace com::pelvan::game::ui::panel {

class PanelMaze : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelMaze";
    static constexpr const char* ENTRY_CLASS = "ItemActivity";
    static constexpr const char* UPDATE_GAME_ACTIVITY_FUN = "update_game_activity_fun";

    static constexpr const char* ACTIVITY_FUN_ID_ZONE_BOSS = "zone_boss";
    static constexpr const char* ACTIVITY_FUN_ID_BOOK_CHIP = "book_chip";
    static constexpr const char* ACTIVITY_FUN_ID_BOX_KEY = "box_key";
    static constexpr const char* ACTIVITY_FUN_ID_EXPEDITION = "expedition";
    static constexpr const char* ACTIVITY_FUN_ID_SIGN = "sign";
    static constexpr const char* ACTIVITY_FUN_ID_EXPEDITION_SELECT = "expedition_select";
    static constexpr const char* ACTIVITY_FUN_ID_EXPLORATION = "exploration";

    // The feature to show once the strip is filled, copied from GlobalData::s_tempMazeSelect.
    static inline platform::Value s_tabbarIndex = platform::Value::null();
    static void resetForTests() { s_tabbarIndex = platform::Value::null(); }

    // One hosted feature: the panel class, its y in the hub, the id remembered for it and whether
    // it shows (true), hides (false) or leaves the strip as it is (unset).
    struct Hosting {
        std::string className;
        double y = 0;
        std::string recordedId;
        int strip = -1;   // 1 shown, 0 hidden, -1 unchanged
    };

    PanelMaze();
    ~PanelMaze() override;

    // The tab picture of a feature id ("" for an id without one).
    static std::string funTexture(const std::string& id);

    // ---- Tab rules, on the given tables (the hub passes the game's own) ----
    // Whether the id gets a tab: `simple` is the simple configuration, `ploy` the event
    // configuration, `user` the player record, `weekday` the server clock's weekday (0 Sunday).
    static bool tabListed(const std::string& id, const platform::Value& simple, const platform::Value& ploy,
                          const platform::Value& user, int weekday);
    // The listed ids of "wild_area", in order (none when it is missing or not an array).
    static platform::Value listedIds(const platform::Value& simple, const platform::Value& ploy,
                                     const platform::Value& user, int weekday);
    // What the hub hosts for the id; empty className for an id it does not host.
    static Hosting hostingFor(const std::string& id, bool bossUnlocked);

    bool checkClose_boss() const;
    bool checkClose_box_key() const;
    bool checkOpen_expedition() const;
    bool checkOpen_exploration() const;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;

    // Selects a feature: {"data": {"id"}} (the strip's event data has the id at the top), null
    // selects the sign-in.
    void changeFun(const platform::Value& _event = platform::Value::null());
    bool setFunUIs(const std::string& _funID);
    void clearPanel();

    // Read by tests.
    const std::shared_ptr<screen::PanelBase>& hostedPanel() const noexcept { return mPanel; }
    const std::string& hostedClass() const noexcept { return mPanelClass; }
    const platform::Value& funCfg() const noexcept { return mFunCfg; }
    bool stripShown() const;

private:
    void showStrip(bool shown);
    static int serverWeekday();

    std::shared_ptr<screen::PanelBase> mPanel;   // at most one hosted panel
    std::string mPanelClass;
    std::shared_ptr<engine::display::Image> mBg_right, mBg_left;
    platform::Value mFunCfg = platform::Value::null();
};

}  // namespace com::pelvan::game::ui::panel
