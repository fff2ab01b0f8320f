#pragma once
// A desktop opener of the test's own in place of the system's: an executable "xdg-open" in a
// scratch folder put first on PATH, which prints on its standard output and error as the real one
// does where it finds no browser ("no method available") and ends with the given status. The
// PATH comes back when it goes.

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "ScratchDir.h"

namespace zavtest {

class FakeOpener {
public:
    explicit FakeOpener(int status) {
        const auto program = dir_ / "xdg-open";
        std::ofstream(program) << "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\"\n"
                                  "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit "
                               << status << "\n";
        ::chmod(program.c_str(), 0755);
        if (const char* path = std::getenv("PATH")) saved_ = path;
        ::setenv("PATH", (dir_.path().string() + ":" + saved_.value_or("/usr/bin:/bin")).c_str(), 1);
    }
    ~FakeOpener() {
        if (saved_) ::setenv("PATH", saved_->c_str(), 1);
        else ::unsetenv("PATH");
    }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

private:
    ScratchDir dir_{"zav-opener"};
    std::optional<std::string> saved_;
};

}  // namespace zavtest
