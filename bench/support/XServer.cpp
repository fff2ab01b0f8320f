/*
 * Runs Xvfb as a child process and learns its display number through a pipe. The constructor
 * blocks until the server writes that number or the pipe closes. After that the pid drives
 * everything: cpu() reads the process's times from /proc, and the destructor ends it and waits for
 * it. If the pipe or the spawn fails, pid_ is -1 and both do nothing.
 */
#include "support/XServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/ClientRun.h"

extern char** environ;

namespace bench {

XServer::XServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "640x960x24", "-nolisten", "tcp",
                                     "-noreset"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child keeps only the write end, whose number it was given as an argument.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy left open, the read below would never see the end of the pipe if the server
    // exited without writing.
    close(fds[1]);
    if (spawned != 0) {
        // A failed spawn leaves the pid unspecified, and cpu() and the destructor test it.
        pid_ = -1;
        close(fds[0]);
        return;
    }
    bench::pinToCore(pid_, bench::gatewayCore());
    // The server writes its display's number when it is ready.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
}

XServer::~XServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

double XServer::cpu() const {
    if (pid_ <= 0) return 0;
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(in, line);
    // The second field is the program's name in parentheses and may itself hold spaces or
    // parentheses, so counting starts after the last one.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    double ticks = 0;
    // In "71 (Xvfb) S 1 ..." the first field read is "S", number 3, hence the start at 3.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());  // utime, stime
    return ticks / double(sysconf(_SC_CLK_TCK));
}

std::string windowDisplay(std::unique_ptr<XServer>& server) {
    const char* named = std::getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as none.
    if (named && *named) return named;
    server = std::make_unique<XServer>();
    return server->display();
}

}  // namespace bench
