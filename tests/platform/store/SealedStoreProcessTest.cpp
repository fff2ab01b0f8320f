// The store across processes: values written by one process are read by the next, and a process
// killed in the middle of a burst of writes leaves a store that opens with every committed value.

#include "platform/store/SealedStore.h"

#include "platform/store/TestStoreDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using platform::store::SealedStore;
using platform::store::StoreSettings;

namespace {

SealedStore::Bytes valueFor(int i) {
    std::string s = "value-" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), '#');
    return SealedStore::Bytes(s.begin(), s.end());
}

// Runs `body` in a child process; returns its exit status (0 when body returned true).
template <class F>
int inChild(F&& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        bool ok = false;
        try {
            ok = body();
        } catch (...) {
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(SealedStoreProcessTest, ValuesPersistAcrossProcesses) {
    testing_store::TestStoreDir dir;
    const auto settings = StoreSettings::inDirectory(dir.path());

    ASSERT_EQ(inChild([&] {
        SealedStore store(settings);
        store.setItem("written by the first run", valueFor(7));
        store.setItem("removed later", valueFor(8));
        return true;
    }), 0);

    std::string id;
    {
        SealedStore store(settings);
        EXPECT_EQ(store.getItem("written by the first run"), valueFor(7));
        store.removeItem("removed later");
        store.setItem("written by the second run", valueFor(9));
        id = store.installId();
    }

    EXPECT_EQ(inChild([&] {
        SealedStore store(settings);
        return store.getItem("written by the first run") == valueFor(7) &&
               !store.getItem("removed later").has_value() &&
               store.getItem("written by the second run") == valueFor(9) && store.installId() == id;
    }), 0);
}

TEST(SealedStoreProcessTest, KilledWriterLosesNoCommittedValue) {
    testing_store::TestStoreDir dir;
    const auto settings = StoreSettings::inDirectory(dir.path());
    { SealedStore(settings).setItem("before", valueFor(1)); }

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        SealedStore store(settings);
        for (int i = 0;; ++i) {
            store.setItem("burst_" + std::to_string(i), valueFor(i));
            store.setItem("counter", valueFor(i));
            if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(1);   // i is committed
        }
    }
    ::close(fds[1]);
    // Let the writer commit a good number of values, then kill it wherever it is.
    int lastCommitted = -1, got = 0;
    while (lastCommitted < 60 && ::read(fds[0], &got, sizeof got) == sizeof got) lastCommitted = got;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    while (::read(fds[0], &got, sizeof got) == sizeof got) lastCommitted = got;
    ::close(fds[0]);
    ASSERT_GE(lastCommitted, 60);

    std::vector<std::string> warnings;
    SealedStore store(settings);
    store.setWarningHandler([&](const std::string& m) { warnings.push_back(m); });
    EXPECT_EQ(store.getItem("before"), valueFor(1));
    for (int i = 0; i <= lastCommitted; ++i) EXPECT_EQ(store.getItem("burst_" + std::to_string(i)), valueFor(i)) << i;
    // The counter holds the last committed value or the one being written when the writer died.
    auto counter = store.getItem("counter");
    ASSERT_TRUE(counter.has_value());
    EXPECT_TRUE(*counter == valueFor(lastCommitted) || *counter == valueFor(lastCommitted + 1));
    // A write cut short is absent or whole, never damaged.
    auto next = store.getItem("burst_" + std::to_string(lastCommitted + 1));
    EXPECT_TRUE(!next || *next == valueFor(lastCommitted + 1));
    EXPECT_TRUE(warnings.empty());
    store.setItem("after", valueFor(2));
    EXPECT_EQ(store.getItem("after"), valueFor(2));
}

}  // namespace
