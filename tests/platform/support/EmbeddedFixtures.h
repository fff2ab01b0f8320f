#pragma once
// A bundle that the embedding helper compiles into the platform tests (tests/CMakeLists.txt): the
// files of tests/data/embedded, four-pixels.png and notes.txt as constants, empty.bin as a variable.

#include <memory>

namespace platform { class AssetBundle; }

namespace zavtest {

std::shared_ptr<platform::AssetBundle> embeddedFixtures();

}  // namespace zavtest
