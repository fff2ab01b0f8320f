// The folder a window names for the input method's compose table cache: the user's own, below his
// cache folder, closed to others; none where the variable is set already, for the superuser, or
// where no folder of his own can be had.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ComposeTableCache.h"

namespace fs = std::filesystem;

namespace {

class ComposeTableCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("zav-compose-cache-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

struct stat statOf(const fs::path& p) {
    struct stat st{};
    ::stat(p.c_str(), &st);
    return st;
}

// Makes the folder (and those above it) as the user's, with that mode; the superuser can hand it to
// another user.
void premade(const fs::path& folder, unsigned owner, unsigned mode) {
    fs::create_directories(folder);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.c_str(), owner, owner), 0);
    }
    ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
}

}  // namespace

// Run by a user, the folder is made; run by the superuser (as in CI), the folder is made first and
// handed to another user, whose call then names it.
TEST_F(ComposeTableCacheTest, APrivateFolderBelowTheUsersCacheUnlessSetAlreadyOrTheSuperusersOrNowhere) {
    const unsigned me = ::geteuid();
    const unsigned user = me != 0 ? me : 65534;
    const std::string cacheHome = (root / "cache").string(), home = (root / "home").string();
    const std::string belowCache = cacheHome + "/zav-varanta/compose", belowHome = home + "/.cache/zav-varanta/compose";
    struct Case {
        const char* name;
        const char* given;
        unsigned uid;
        const char* cacheHome;
        const char* home;
        std::optional<unsigned> premadeMode;  // the folder is there before, the user's, with this mode
        std::string expected;
    };
    const std::optional<unsigned> asItComes = me == 0 ? std::optional<unsigned>(0700) : std::nullopt;
    const Case cases[] = {
        {"the cache folder the user names", nullptr, user, cacheHome.c_str(), home.c_str(), asItComes, belowCache},
        {"a relative cache folder: the one below HOME", nullptr, user, "cache", home.c_str(), asItComes, belowHome},
        {"no cache folder: the one below HOME", nullptr, user, nullptr, home.c_str(), asItComes, belowHome},
        {"his folder open to others is closed", nullptr, user, cacheHome.c_str(), nullptr, 0777, belowCache},
        {"set already", "/somewhere", user, cacheHome.c_str(), home.c_str(), std::nullopt, ""},
        {"the superuser", nullptr, 0, cacheHome.c_str(), home.c_str(), std::nullopt, ""},
        {"no absolute folder at all", nullptr, user, "cache", "home", std::nullopt, ""},
        {"a folder that cannot be made", nullptr, user, "/proc/zav-no-such", nullptr, std::nullopt, ""},
        {"a folder of another user's", nullptr, user + 1, cacheHome.c_str(), nullptr, 0700, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "cache");
        fs::remove_all(root / "home");
        if (c.premadeMode) {
            const fs::path at = c.cacheHome && c.cacheHome[0] == '/' ? belowCache : belowHome;
            premade(at, user, *c.premadeMode);
        }
        const std::string folder = platform::composeTableCacheFolder(c.given, c.uid, c.cacheHome, c.home);
        EXPECT_EQ(folder, c.expected);
        if (c.expected.empty()) continue;
        const struct stat st = statOf(c.expected);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, c.uid);
    }
}
