// The device store's notices: a fault met before the pop-up layer exists waits for it and shows
// once, with the name the store gives; the words name a folder, or the name a file is kept under,
// the home folder written "~".

#include "com/pelvan/game/GameFixture.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/StoreNotices.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/utils/LocalStore.h"
#include "platform/store/StoreFault.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::StoreNotices;
using platform::store::StoreFault;
using testing_game::GameTest;

class StoreNoticesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GlobalData::s_mGameClassObject = game;
        StoreNotices::install();
        if (const char* home = std::getenv("HOME")) savedHome = home;
        ::setenv("HOME", "/home/player/", 1);   // the store's folder is not below it
    }
    void TearDown() override {
        if (savedHome) ::setenv("HOME", savedHome->c_str(), 1);
        else ::unsetenv("HOME");
        StoreNotices::resetForTests();
        GlobalData::s_mGameClassObject.reset();
        GameTest::TearDown();
    }
    std::optional<std::string> savedHome;
};

TEST_F(StoreNoticesTest, ADamagedDatabaseFoundAtTheStartIsToldOnceThePopUpLayerIsThere) {
    com::pelvan::utils::LocalStore::setItemStr("k", "v");
    platform::store::EncryptedLocalStore::close();
    std::ofstream(storeDir.path() + "/store.db", std::ios::binary | std::ios::trunc) << std::string(8192, 'x');

    EXPECT_EQ(com::pelvan::utils::LocalStore::getItemStr("k"), "");
    EXPECT_TRUE(dialogs.empty()) << "no pop-up layer yet";
    EXPECT_EQ(StoreNotices::waiting(), 1u);
    game->mLayoutUIPop = std::make_shared<com::pelvan::game::ui::stage::LayoutUIPop>();
    StoreNotices::showWaiting();
    StoreNotices::showWaiting();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, com::pelvan::game::global::text(90010));
    EXPECT_EQ(dialogs[0].button, com::pelvan::game::global::text(20021));
    EXPECT_NE(dialogs[0].text.find(storeDir.path() + "/store.db.damaged-"), std::string::npos) << dialogs[0].text;
    // Once the layer is there, a later fault is told at once.
    com::pelvan::utils::LocalStore::setItemStr("k", "v");
    EXPECT_EQ(dialogs.size(), 1u) << "the store works again: nothing to tell";
    game->mLayoutUIPop.reset();
}

TEST_F(StoreNoticesTest, TheWordsNameTheFolderOrTheKeptFileWithTheHomeFolderShort) {
    struct Case {
        StoreFault fault;
        int id;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {{StoreFault::Kind::NoSpace, "/home/player/.local/share/zav-varanta/store.db", "", ""}, 99201,
         "~/.local/share/zav-varanta"},
        {{StoreFault::Kind::ReadOnly, "/srv/zav/config/store.key", "", ""}, 99202, "/srv/zav/config"},
        {{StoreFault::Kind::Unusable, "/home/playerb/zav/store.db", "", ""}, 99203, "/home/playerb/zav"},
        {{StoreFault::Kind::KeySetAside, "/home/player/.config/zav-varanta/store.key",
          "/home/player/.config/zav-varanta/store.key.damaged-20260301T120000Z", ""},
         99204, "~/.config/zav-varanta/store.key.damaged-20260301T120000Z"},
        {{StoreFault::Kind::DatabaseSetAside, "/a/store.db", "/a/store.db.damaged-20260301T120000Z", ""}, 99205,
         "/a/store.db.damaged-20260301T120000Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(StoreNotices::textOf(c.fault), com::pelvan::game::global::text(c.id, c.shown));
}

}  // namespace
