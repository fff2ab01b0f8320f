#pragma once
// An environment variable set (or unset) while the object lives, as it was afterwards.

#include <cstdlib>
#include <optional>
#include <string>

namespace zavtest {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : mName(name) {
        if (const char* was = std::getenv(name)) mSaved = was;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (mSaved) ::setenv(mName, mSaved->c_str(), 1);
        else ::unsetenv(mName);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* mName;
    std::optional<std::string> mSaved;
};

}  // namespace zavtest
