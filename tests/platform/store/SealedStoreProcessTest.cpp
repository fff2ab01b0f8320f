// The store across processes: values written by one process are read by the next, a process
// killed in the middle of a burst of writes leaves a store that opens with every committed value,
// and processes started together on a fresh folder make one store between them, none taking the
// database another is making for one that lost what it held.

#include "platform/store/SealedStore.h"

#include "platform/store/TestStoreDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <vector>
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

// The writer is stopped inside a write transaction (after its write, before its commit) and killed
// there: every committed value is present and the cut write is absent, never damaged. The cut write is
// larger than the page cache, so its pages are already in the journal when the kill lands.
TEST(SealedStoreProcessTest, KilledInsideATransactionKeepsEveryCommittedValueAndNoneOfTheCutOne) {
    testing_store::TestStoreDir dir;
    const auto settings = StoreSettings::inDirectory(dir.path());
    { SealedStore(settings).setItem("before", valueFor(1)); }
    constexpr int kCommitted = 40;
    const SealedStore::Bytes cut(std::size_t(6) << 20, 0x5a);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        SealedStore store(settings);
        bool stopInside = false;
        store.setBeforeCommitHookForTests([&] {
            if (!stopInside) return;
            const int inside = -1;
            if (::write(fds[1], &inside, sizeof inside) != sizeof inside) ::_exit(1);
            for (;;) ::pause();   // the parent kills it here
        });
        for (int i = 0; i < kCommitted; ++i) {
            store.setItem("burst_" + std::to_string(i), valueFor(i));
            store.setItem("counter", valueFor(i));
            if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(1);   // i is committed
        }
        stopInside = true;
        store.setItem("counter", cut);
        ::_exit(2);   // never reached
    }
    ::close(fds[1]);
    int lastCommitted = -1, got = 0;
    bool inside = false;
    while (::read(fds[0], &got, sizeof got) == sizeof got) {
        if (got == -1) {
            inside = true;
            break;
        }
        lastCommitted = got;
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fds[0]);
    ASSERT_TRUE(inside) << "the writer ended before its last transaction";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(lastCommitted, kCommitted - 1);
    std::error_code ec;
    EXPECT_GT(std::filesystem::file_size(settings.databasePath() + "-wal", ec), cut.size() / 2)
        << "the cut write's pages reached the journal";

    std::vector<std::string> warnings;
    SealedStore store(settings, [&](const std::string& m) { warnings.push_back(m); });
    EXPECT_EQ(store.getItem("before"), valueFor(1));
    for (int i = 0; i < kCommitted; ++i) EXPECT_EQ(store.getItem("burst_" + std::to_string(i)), valueFor(i)) << i;
    EXPECT_EQ(store.getItem("counter"), valueFor(kCommitted - 1)) << "the uncommitted value is absent";
    EXPECT_TRUE(warnings.empty());
    store.setItem("after", valueFor(2));
    EXPECT_EQ(store.getItem("after"), valueFor(2));
}

// Several processes start at once on a fresh folder, again and again: each opens the store
// without a word of an empty or damaged database, writes its value, and every value is there
// afterwards under one key. No half-made database is left beside it.
TEST(SealedStoreProcessTest, ProcessesStartedTogetherOnAFreshFolderMakeOneStore) {
    constexpr int kRounds = 40, kProcesses = 6;
    for (int round = 0; round < kRounds; ++round) {
        testing_store::TestStoreDir dir;
        const auto settings = StoreSettings::inDirectory(dir.path() + "/fresh");
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> children;
        for (int p = 0; p < kProcesses; ++p) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(gate[1]);
                char go = 0;
                if (::read(gate[0], &go, 1) != 0) ::_exit(3);   // all start when the gate closes
                bool told = false;
                try {
                    SealedStore store(settings, [&](const std::string&) { told = true; },
                                      [&](const platform::store::StoreFault&) { told = true; });
                    store.setItem("process " + std::to_string(p), valueFor(p));
                } catch (...) {
                    ::_exit(2);
                }
                ::_exit(told ? 1 : 0);
            }
            children.push_back(pid);
        }
        ::close(gate[0]);
        ::close(gate[1]);
        for (const pid_t pid : children) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFEXITED(status)) << "round " << round;
            EXPECT_EQ(WEXITSTATUS(status), 0) << "round " << round << ": 1 is a fault told, 2 a failure";
        }
        SealedStore store(settings);
        for (int p = 0; p < kProcesses; ++p)
            EXPECT_EQ(store.getItem("process " + std::to_string(p)), valueFor(p)) << "round " << round;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/fresh"))
            EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << entry.path();
        if (HasFailure()) break;
    }
}

}  // namespace
