// The device store's notices: a fault met before the pop-up layer exists waits for it and shows
// once, with the name the store gives; the words name a folder, or the name a file is kept under,
// the home folder written "~".

#include "com/pelvan/game/GameFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/StoreNotices.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/LocalStore.h"
#include "com/pelvan/utils/Tools.h"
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
    std::string shown = dialogs[0].text;   // as the notice breaks it into lines
    shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
    EXPECT_NE(shown.find(storeDir.path() + "/store.db.damaged-"), std::string::npos) << dialogs[0].text;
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
        {{StoreFault::Kind::DatabaseEmpty, "/home/player/.local/share/zav-varanta/store.db", "", ""}, 99206,
         "~/.local/share/zav-varanta/store.db"},
        {{StoreFault::Kind::KeyMissing, "/a/store.db", "/a/store.db.old-key-20260301T120000Z", ""}, 99207,
         "/a/store.db.old-key-20260301T120000Z"},
        {{StoreFault::Kind::KeyMismatch, "/a/store.db", "/a/store.db.other-key-20260301T120000Z", ""}, 99208,
         "/a/store.db.other-key-20260301T120000Z"},
        {{StoreFault::Kind::EntriesDropped, "/a/store.db", "", ""}, 99209, "/a/store.db"},
    };
    for (const auto& c : cases) EXPECT_EQ(StoreNotices::textOf(c.fault), com::pelvan::game::global::text(c.id, c.shown));
}

// Every notice as the alert shows it, with folder paths long enough to need breaking: lines within
// the alert's width, broken between words or after a '/' of a path, never inside a word, no line
// starting with a stop; the alert's own line breaker keeps these lines as they are.
TEST_F(StoreNoticesTest, NoticesBreakBetweenWordsAndAtTheFoldersOfAPath) {
    // The English edition's alert breaks lines by words.
    struct English {
        bool was = com::pelvan::global::MainConfig::s_isEnglish;
        English() { com::pelvan::global::MainConfig::s_isEnglish = true; }
        ~English() { com::pelvan::global::MainConfig::s_isEnglish = was; }
    } english;
    const std::string data = "/var/lib/games/shared-installs/zav-varanta-second-copy/data";
    const std::string config = "/var/lib/games/shared-installs/zav-varanta-second-copy/config";
    const std::string stamp = "20260301T120000Z";
    const std::vector<StoreFault> faults = {
        {StoreFault::Kind::NoSpace, data + "/store.db", "", ""},
        {StoreFault::Kind::ReadOnly, data, "", ""},
        {StoreFault::Kind::Unusable, data + "/store.db", "", ""},
        {StoreFault::Kind::KeySetAside, config + "/store.key", config + "/store.key.damaged-" + stamp, ""},
        {StoreFault::Kind::DatabaseSetAside, data + "/store.db", data + "/store.db.damaged-" + stamp, ""},
        {StoreFault::Kind::DatabaseEmpty, data + "/store.db", "", ""},
        {StoreFault::Kind::KeyMissing, data + "/store.db", data + "/store.db.old-key-" + stamp, ""},
        {StoreFault::Kind::KeyMismatch, data + "/store.db", data + "/store.db.other-key-" + stamp, ""},
        {StoreFault::Kind::EntriesDropped, data + "/store.db", "", ""},
        {StoreFault::Kind::ReadOnly, "/home/player/" + std::string(60, 'x') + "/store.db", "", ""},   // a folder name longer than a line
    };
    // The visible text of the alert's markup, one entry per line.
    const auto linesOf = [](const std::string& html) {
        std::vector<std::string> lines(1);
        for (std::size_t i = 0; i < html.size(); ++i) {
            if (html[i] == '<') i = html.find('>', i);
            else if (html[i] == '\n') lines.emplace_back();
            else lines.back() += html[i];
        }
        return lines;
    };
    for (const auto& fault : faults) {
        const std::string words = StoreNotices::textOf(fault);
        SCOPED_TRACE(words);
        const std::string broken = StoreNotices::brokenAtWords(words);
        // Each break stands for a space of the words, or follows a '/'.
        std::string joined;
        for (std::size_t i = 0; i < broken.size(); ++i) {
            if (broken[i] != '\n') joined += broken[i];
            else if (i == 0 || broken[i - 1] != '/') joined += ' ';
        }
        EXPECT_EQ(joined, words);
        const std::string html = com::pelvan::utils::Tools::formatLineX(broken, nullptr, 21, 20, false, "left");
        const auto lines = linesOf(html);
        EXPECT_EQ(lines.size(), std::size_t(std::count(broken.begin(), broken.end(), '\n')) + 1)
            << "the alert breaks no line of its own: " << html;
        for (const auto& line : lines) {
            if (line.find(std::string(60, 'x')) == std::string::npos) {
                EXPECT_LE(line.size(), StoreNotices::kLineUnits) << line;
            }
            ASSERT_FALSE(line.empty());
            EXPECT_EQ(std::string(".,;:!?").find(line[0]), std::string::npos) << "a line starts with a stop: " << line;
        }
    }
    // A folder name longer than a line stays whole, on a line of its own.
    const auto lines = linesOf(StoreNotices::brokenAtWords(StoreNotices::textOf(faults.back())));
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find(std::string(60, 'x')) != std::string::npos; }),
              lines.end());
}

}  // namespace
