#pragma once
// The standard list screen: a header bar with the screen's title and an optional back button, a
// tiled list under the header, and empty hooks for tab bars. Dozens of screens derive from it and
// replace the list building (setList, addList) and the build (initializeHandler).
//
// Shown as a screen of its own it is the hero roster: the player's heroes as "ItemAvatar" tiles,
// sorted by star and level (both descending), then by id (as text, ignoring case), with the hero
// count under the list. The roster lists view entries (a copy of each hero record with "id",
// "star" and "lv" added): the player's own hero records are left as they are.
//
// The screen tears itself down and disposes itself when it leaves the stage; the router makes a
// new one each time.

#include <limits>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace com::pelvan::game::ui::screen {

class PanelCenterMainAvatar : public PanelBase {
public:
    static constexpr const char* BTN_NAME_BACK = "btn_name_back";
    static constexpr const char* BTN_NAME_APPEND = "btn_name_append";
    static constexpr const char* STATUS_NORMAL = "status_normal";
    static constexpr const char* STATUS_AVATAR_INFO = "status_avatar_info";
    // The row class of the roster.
    static constexpr const char* ROW_CLASS = "ItemAvatar";

    PanelCenterMainAvatar();
    ~PanelCenterMainAvatar() override;

    // Where descendants lay their list out; nothing here reads them.
    double mListY = std::numeric_limits<double>::quiet_NaN();
    double mListH = std::numeric_limits<double>::quiet_NaN();

    // ---- Overrides ----
    // The base's build, then status "status_normal" and the header with text 20006, no back button.
    void initializeHandler(engine::events::Event* _event) override;
    // setList, addList, then the tutorial "A" one step on.
    void update() override;
    // Tears the whole screen down and disposes it (the base's clean-up then finds nothing).
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    // "status_normal": the home screen; "status_avatar_info": closes the in-screen overlay.
    void onBTN_NAME_BACK() override;

    // ---- Own operations ----
    virtual void refresh();
    // The header bar (a title button, left-aligned on the default picture) and, with `_canBack`,
    // the back button at its right end. A second call adds a second header.
    virtual void setHeaderFun(const std::string& _title = "", const std::string& _headUI = "", bool _canBack = false);
    virtual void changeStr_header(const std::string& _str);
    virtual void changeStr_append(const std::string& _str);
    virtual void changeTexture_append(const std::string& _ui = "");
    // The header buttons' listener: by the button's name, the back or the append hook.
    virtual void onTRIGGERED(engine::events::Event* _event);
    virtual void tabBar_CREATION_COMPLETE(const platform::Value& _target);
    virtual void tabBar_changeHandler(engine::events::Event* e);
    virtual void tabBar_changeHandler_false(std::int32_t _id);
    // Empties the list's records and rows and disposes the list.
    virtual void delList();
    // A new empty tiled list under the header (stage width - 20 wide, centre height - 281 high, at
    // y 160).
    virtual void setList();
    // The list's height: centre height - 121 - `_num`; nothing without a list.
    virtual void setListHeight(double _num = 0);
    virtual void setPopListHeight(double _num = 0);
    // The roster (see above).
    virtual void addList();
    virtual void clearList();

    // The roster's entries, sorted: the player's own hero records, each given its "id" (its key),
    // "star" and "lv".
    static platform::Value rosterEntries();

protected:
    // The hubs' strip of feature buttons in place of the list: a horizontal list at x 40, stage
    // width - 95 wide and `height` high, its buttons centred, overlapping by 10 and standing
    // `paddingBottom` above its foot; added empty.
    void makeFeatureStrip(double height, double paddingBottom);
};

}  // namespace com::pelvan::game::ui::screen
