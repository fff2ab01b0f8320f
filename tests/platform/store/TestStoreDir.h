#pragma once
// A fresh temporary directory for one test's device store, removed again afterwards, so no test
// touches the real user's store.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_store {

class TestStoreDir {
public:
    TestStoreDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zav-store-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TestStoreDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TestStoreDir(const TestStoreDir&) = delete;
    TestStoreDir& operator=(const TestStoreDir&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace testing_store
