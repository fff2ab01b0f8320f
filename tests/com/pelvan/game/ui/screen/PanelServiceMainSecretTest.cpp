// The own account's password travels in "user.login" as the channel's second credential: it is
// kept in memory for the login, never in a console line or a trace line of the request and its
// reply, and the reply stores the server's session, not the password.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/ui/screen/PanelServiceMain.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"
#include "platform/utils/Trace.h"

namespace {

using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::ui::screen::PanelServiceMain;
using platform::Value;

// Distinctive enough that a plain text search for it in log lines and store files does not match
// by chance.
constexpr const char* kPassword = "Zq81-secret-pw";

class LoginSecret : public testing_net::DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        // The store writes into this test's own directory, which is the tree the test searches at
        // its end.
        platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(dir.path()));
        // Each line is copied into a string, because the view need not stay valid after the
        // handler returns.
        platform::utils::setTraceHandler([this](std::string_view line) { traces.emplace_back(line); });
        GlobalLocalStore::s_pf_type_curr = "tvun";
        SendAndSelect::s_MACID = "install-00aa11bb";
        GlobalData::s_mServiceID = "1-02";
        // With the second loading unfinished, the hand-over that the reply starts keeps waiting,
        // so no screen change mixes into this test.
        GlobalData::s_load2Status = 0;
    }
    void TearDown() override {
        // The login reply leaves a hand-over waiting, so it is stopped before the state around it
        // is reset.
        PanelServiceMain::stopHandOver();
        // The handler captures this fixture and appends to its traces, so it must be detached
        // before the fixture is destroyed.
        platform::utils::setTraceHandler({});
        GlobalLocalStore::resetForTests();
        platform::store::EncryptedLocalStore::resetForTests();
        DispatcherTest::TearDown();
    }
    testing_store::TestStoreDir dir;
    std::vector<std::string> traces;
};

TEST_F(LoginSecret, ThePasswordIsSentButNeitherLoggedNorStored) {
    // For "tvun" the token travels as session_key and the uid as sessionid, so the account name
    // goes into the first and the password into the second.
    GlobalLocalStore::s_pf_token_curr = "player@example.com";
    GlobalLocalStore::s_pf_uid_curr = kPassword;
    PanelServiceMain::sendLoginService();
    ASSERT_EQ(transport->calls.size(), 1u);
    const Value& params = transport->calls[0].envelope["params"];
    EXPECT_EQ(transport->calls[0].envelope["method"].toString(), "user.login");
    EXPECT_EQ(params["session_key"].toString(), "player@example.com");
    EXPECT_EQ(params["sessionid"].toString(), kPassword);
    EXPECT_EQ(params["pf"].toString(), "tvun");
    EXPECT_EQ(params["mac"].toString(), "install-00aa11bb");
    EXPECT_EQ(GlobalLocalStore::s_login_SendData["sessionid"].toString(), kPassword) << "kept in memory";

    // A second press while the login is pending sends nothing new.
    PanelServiceMain::sendLoginService();
    EXPECT_EQ(transport->calls.size(), 1u);

    // The reply's session differs from the password that was sent under the same field name, so
    // the next two checks show which of the two was kept.
    answer(0, 0, Value::newObject({{"uid", "10001"}, {"sessionid", "srv-session-9"}, {"name", ""}}));
    EXPECT_EQ(SendAndSelect::s_sessionid, "srv-session-9");
    EXPECT_EQ(GlobalLocalStore::getSessionId(), "srv-session-9");

    // Without this minimum, the loop over the console lines would also pass if nothing had been
    // logged.
    EXPECT_GE(consoleLines().size(), 2u) << "the console shows the request and its reply";
    for (const auto& line : consoleLines()) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    for (const auto& line : traces) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    // The search runs after the reply has stored its session and before TearDown resets the store.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(kPassword), std::string::npos) << entry.path();
    }
}

}  // namespace
