#pragma once
// The hero handbook ("center_help_avatar"), reached from the help hub: every hero kind of the
// hero table with a handbook place (a "sortIndex" of 0 or more) as a grid of cards in tabs of
// kinds, with a running number that continues across the kind tabs, and the player's handbook
// score, which counts every listed kind whatever tab is shown. Opening and every tab change fetch
// the store ("user.get_avatar_store": per template, how often the player obtained it; missing or
// negative: never). A reply without a store counts as an empty one: nothing obtained, score 0.
//
// The rows are the hero table's own entries, given "id", "sortNum" and "numberIndex", which stay
// on the entries.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "platform/Value.h"

namespace engine::display { class Sprite; }
namespace com::pelvan::game::ui::element { class ZAV_IconText; }

namespace com::pelvan::game::ui::panel {

class PanelHelpAvatar : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelHelpAvatar";
    static constexpr const char* ROW_CLASS = "ItemHelpAvatar";

    PanelHelpAvatar();
    ~PanelHelpAvatar() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onBTN_NAME_BACK() override;
    void tabBar_CREATION_COMPLETE(const platform::Value& _target) override;
    void tabBar_changeHandler(engine::events::Event* e) override;
    void addList() override;

    virtual void reFun(const platform::Value& _re);
    virtual void clearScoreBox();

    // ---- Rules without the screen ----
    // The reply's record part: the store into GlobalData::s_avatarStoreObj, an empty one when the
    // reply has none.
    static void applyStore(const platform::Value& _re);
    // The handbook of a tab: its entries in order with their numbers, the five kind counts
    // (GlobalData::s_avatarsTypeNumArr) and the score, from the store (an object by template id;
    // anything else counts as empty).
    struct Book {
        platform::Value entries = platform::Value::newArray();
        platform::Value counts = platform::Value::newArray({0, 0, 0, 0, 0});
        double score = 0;
    };
    static Book book(const platform::Value& _store, int _tabIndex);
    // The kind a tab lists (checkSearchTypeByType): without the builders' tab the fourth tab lists
    // kind 4.
    static int kindOfTab(int _tabIndex);
    // The number before a tab's first entry.
    static int getTypeNum(const platform::Value& _counts, int _tabIndex);
    static void countTypeNumArr(platform::Value& _counts, const std::string& _id);
    static double countTypeScore(const platform::Value& _store, const std::string& _id);
    // Whether the kind shows its card: obtained (a store number of 0 or more) or every kind shown.
    static bool isObtained(const platform::Value& _store, const std::string& _id);

    std::shared_ptr<engine::display::Sprite> mBox_score;
    std::shared_ptr<element::ZAV_IconText> _txt;
    double mScore = 0;
};

}  // namespace com::pelvan::game::ui::panel
