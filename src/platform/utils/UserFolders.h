#pragma once
// The user's own folders, by the desktop's base folder rules: a variable such as XDG_DATA_HOME or
// XDG_CACHE_HOME names the folder where it holds an absolute path, else a fixed folder below the
// user's home stands for it.

#include <string>

namespace platform::utils {

// HOME where it is an absolute path, else the user's home in the password database; empty when
// neither names one.
std::string userHome();

// value where it is an absolute path, else home + "/" + fallbackBelowHome where home is one;
// empty when neither is.
std::string xdgBaseFolder(const char* value, const std::string& home, const char* fallbackBelowHome);

}  // namespace platform::utils
