#pragma once
// One entry of the help hub: a single wide button labelled with the entry's title that, when
// pressed, plays the button sound and performs the entry's action. The action is chosen by the
// entry's name alone (actions(), in the order names are matched); an unknown name does nothing
// more than the sound.
//
// The forum entry opens the channel's forum address of the client configuration ("pf_bbs_url" ->
// channel code) only when it is a web address the desktop opener takes (https, or http of a
// loopback host); any other value counts as no address: text 90046 and nothing opened.
//
// The password entry opens the own-account pop-up in its change-password mode; the row keeps the
// newest one and disposes it when it leaves the stage.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::game::ui::screen { class PanelLogin; }

namespace com::pelvan::game::ui::element {

class ZAV_Scale9Button;

class ItemHelp : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemHelp";
    static constexpr int BUTTON_WIDTH = 230;
    static constexpr int BUTTON_HEIGHT = 80;
    // The caption of the quit question's button that leaves the program (off iOS).
    static constexpr int LEAVE_GAME_TEXT = 20250;

    // The calls the entries make outside the row; tests replace them to record.
    struct Calls {
        std::function<void(const std::string& id)> showPanel;
        std::function<void(const std::string& path)> popPanelHelp;
        std::function<void(int code, std::function<void()> fallback)> extPF_bbs;
        std::function<void(bool url)> popAppleComment;
        std::function<void()> extStatus;
        std::function<void()> changeLogin;
        std::function<void(int code)> getOtherSysHelp;
        std::function<void(int index, const std::string& text)> pfShare;
        std::function<void()> faceBook;
        std::function<void()> outApp;
        std::function<void()> extPF_quit;
        std::function<void()> quitGame;
    };
    static Calls& calls();
    static void resetForTests();

    using Action = std::function<void(ItemHelp&)>;
    // Entry name -> action, in the order the names are matched.
    static const std::vector<std::pair<std::string, Action>>& actions();

    ItemHelp();
    ~ItemHelp() override;

    // Registers the class with the row registry (once) and answers its renderer type.
    static lattice::controls::renderers::ItemRendererType rowType();

    // The forum address of the current channel in the client configuration, as text ("" for none).
    static std::string forumAddress();

    std::shared_ptr<ZAV_Scale9Button> mBtn;
    // The own-account pop-up this row opened for a password change, or null.
    std::shared_ptr<screen::PanelLogin> mPanelLogin;

    void init(const Value& _data) override;
    void layoutWH() override;
    void onTRIGGERED(engine::events::Event* _event) override;
    virtual void btn_Triggered(engine::events::Event* _event);
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void clearChildren() override;

    void forum();
    void quitDialog();
    void changePassword();
};

}  // namespace com::pelvan::game::ui::element
