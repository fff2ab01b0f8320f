#pragma once
// A fresh folder of one test's own under the temporary folder, removed with everything in it when
// the test ends (also when an assertion ends it early). Several checkouts run their tests at once
// on one machine, so a test never writes a fixed name into the shared temporary folder.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace zavtest {

class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix = "zav-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A path for a file named `name` inside the folder.
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace zavtest
