// Channel switches: own accounts by channel group, platform and "self_login" (the channel-account
// groups win), the gift-code entry, static login tokens, server ids inside channel server ids, the
// server area icons and the underlined help link.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/text/TextField.h"
#include "platform/Json.h"
#include "platform/text/TextField.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::global::GlobalStaticConst;
using platform::Json;
using platform::Value;

class ChannelsTest : public ::testing::Test {
protected:
    ~ChannelsTest() override {
        GlobalData::resetForTests();
        GlobalLocalStore::s_pf_type_curr = "local";
        GlobalLocalStore::s_pf_token_curr.clear();
        GlobalStaticConst::s_isIOS = false;
    }
};

TEST_F(ChannelsTest, OwnAccounts) {
    struct Case {
        const char* channel;
        bool ios;
        const char* client;   // the client configuration
        bool own;
    };
    const Case cases[] = {
        {"local", false, "{}", true},
        {"local", false, R"({"self_login": 1})", true},
        {"tvdx", true, "{}", true},
        {"tvpp", true, R"({"self_login": 1})", false},    // channel accounts on iOS win
        {"tvpp", false, R"({"self_login": 1})", true},    // elsewhere "self_login" decides
        {"tvpp", false, "{}", false},
        {"tvios", false, "{}", false},                     // own accounts on iOS only
        {"tvios", true, "{}", true},
        {"wexun", true, R"({"self_login": 0})", true},
        {"hobios", true, R"({"self_login": 1})", false},  // channel accounts everywhere
        {"tvdk", false, R"({"self_login": 1})", false},
        {"unlisted", false, "{}", false},
        {"unlisted", false, R"({"self_login": 2})", true},
        {"unlisted", false, R"({"self_login": 0})", false},
        {"unlisted", false, R"({"self_login": "0"})", false},
        {"unlisted", false, R"({"self_login": null})", false},
        {"Local", false, "{}", false},                     // codes are compared exactly
    };
    for (const Case& c : cases) {
        GlobalLocalStore::s_pf_type_curr = c.channel;
        GlobalStaticConst::s_isIOS = c.ios;
        GlobalData::s_mConfig_client = Json::parse(c.client);
        EXPECT_EQ(GlobalFunction::check_usePelvanID(), c.own) << c.channel << " " << c.ios << " " << c.client;
    }
    GlobalData::s_mConfig_client = Value::null();
    GlobalLocalStore::s_pf_type_curr = "unlisted";
    EXPECT_FALSE(GlobalFunction::check_usePelvanID());
}

TEST_F(ChannelsTest, GiftCodeEntry) {
    for (const auto& [client, offered] : std::vector<std::pair<const char*, bool>>{
             {"{}", false}, {R"({"award_code": 0})", false}, {R"({"award_code": "0"})", false},
             {R"({"award_code": null})", false}, {R"({"award_code": 1})", true}, {R"({"award_code": "1"})", true}}) {
        GlobalData::s_mConfig_client = Json::parse(client);
        EXPECT_EQ(GlobalFunction::check_awardCode(), offered) << client;
    }
}

TEST_F(ChannelsTest, StaticLoginTokens) {
    for (const auto& [token, isStatic] : std::vector<std::pair<std::string, bool>>{
             {std::string(31, 'k'), false}, {std::string(32, 'k'), true}, {std::string(40, 'k'), true}, {"", false}}) {
        GlobalLocalStore::s_pf_token_curr = token;
        EXPECT_EQ(GlobalFunction::check_loginUidIsStatic(), isStatic) << token.size();
    }
}

TEST_F(ChannelsTest, ServersFromTheChannelSignIn) {
    for (const char* channel : {"hobios", "hobad"}) {
        GlobalLocalStore::s_pf_type_curr = channel;
        EXPECT_FALSE(GlobalFunction::check_pf_usePelvanService()) << channel;
        EXPECT_EQ(GlobalFunction::get_pf_selfServierID("hob_1zav7").toString(), "7");
        EXPECT_EQ(GlobalFunction::get_pf_selfServierID("hzav12zav3").toString(), "12");
        EXPECT_EQ(GlobalFunction::get_pf_selfServierID("").toString(), "");
        EXPECT_TRUE(GlobalFunction::get_pf_selfServierID("hob_1").isNull());
    }
    GlobalLocalStore::s_pf_type_curr = "tvios";
    EXPECT_TRUE(GlobalFunction::check_pf_usePelvanService());
    EXPECT_EQ(GlobalFunction::get_pf_selfServierID("s12").toString(), "s12");
}

TEST_F(ChannelsTest, AreaIcons) {
    for (const auto& [area, name] : std::vector<std::pair<int, const char*>>{
             {1, "UI_service_icon_0000"}, {2, "UI_service_icon_0001"}, {4, "UI_service_icon_0003"},
             {11, "UI_service_icon_00010"}, {999, "UI_service_icon_0003"}}) {
        EXPECT_EQ(GlobalFunction::getServiceIconUIname(area), name) << area;
    }
}

TEST(ChannelsHelpLink, UnderlinedByTheTextWidth) {
    platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
    zavtest::HeadlessEngine gpu{64, 64};
    const auto link = GlobalFunction::get_HelpLink("Help");
    ASSERT_EQ(link.ui->numChildren(), 2);
    const auto line = std::dynamic_pointer_cast<engine::display::Quad>(link.ui->getChildAt(0));
    const auto label = std::dynamic_pointer_cast<com::pelvan::game::ui::element::ZAV_TextField>(link.ui->getChildAt(1));
    ASSERT_TRUE(line && label);
    EXPECT_GT(link.w, 10);
    EXPECT_EQ(link.w, label->textBounds().width);
    EXPECT_EQ(line->width(), static_cast<int>(link.w));
    EXPECT_EQ(line->height(), 2);
    EXPECT_EQ(line->color(), 0xFFFFFFu);
    EXPECT_EQ(line->x(), 3);
    EXPECT_EQ(line->y(), 25);
    EXPECT_EQ(label->text(), "Help");
    EXPECT_EQ(label->textfield()->width(), 140);
    EXPECT_EQ(label->textfield()->fontSize(), 18);
    EXPECT_EQ(label->textfield()->color(), 0xFFFFFFu);
    EXPECT_TRUE(label->textfield()->touchable());

    const auto empty = GlobalFunction::get_HelpLink("");
    EXPECT_EQ(empty.w, 0);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::display::Quad>(empty.ui->getChildAt(0))->width(), 1);
}

}  // namespace
