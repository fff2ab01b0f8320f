// The environment CTest gives every test arrives whole: the device store and settings go to folders
// of the build, one per test process; audio goes to the dummy driver; and (sanitizer builds)
// LeakSanitizer reads its settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/SourcePaths.h"

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

TEST(TestEnvironmentTest, EveryVariableOfTheTestEnvironmentIsSet) {
    // Run by hand, outside CTest, the binary gets none of them.
    if (env("MESA_SHADER_CACHE_DISABLE").empty()) GTEST_SKIP() << "not run by CTest";
    EXPECT_EQ(env("LIBGL_ALWAYS_SOFTWARE"), "1");
    EXPECT_EQ(env("SDL_AUDIODRIVER"), "dummy");
    // Each test process has folders of its own below the build's test home.
    const std::string home = zavtest::binaryDir() + "/test-home";
    EXPECT_EQ(env("ZAV_TEST_HOME"), home);
    const std::string own = home + "/p" + std::to_string(::getpid()) + "/";
    EXPECT_EQ(env("XDG_DATA_HOME"), own + "data");
    EXPECT_EQ(env("XDG_CONFIG_HOME"), own + "config");
    EXPECT_TRUE(std::filesystem::is_directory(own + "data"));
    EXPECT_TRUE(std::filesystem::is_directory(own + "config"));
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_NE(env("LSAN_OPTIONS").find("tests/lsan.supp"), std::string::npos);
    EXPECT_NE(env("ASAN_OPTIONS").find("intercept_tls_get_addr=0"), std::string::npos);
#endif
}

}  // namespace
