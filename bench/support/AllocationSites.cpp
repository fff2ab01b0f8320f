/*
 * Attributes heap allocations to places in the project's code. While recording is on,
 * recordAllocation() unwinds the stack and counts it in a pending table; keep() folds that table
 * into the kept one and drop() discards it. report() stops recording, keeps what is pending, has
 * addr2line name the addresses and prints the sites ranked by count. The tables are plain static
 * memory without a lock, so keep(), drop() and report() belong on the thread that called start(),
 * the one thread whose allocations are counted.
 */
#include "support/AllocationSites.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#ifndef ZAV_SOURCE_DIR
#define ZAV_SOURCE_DIR ""
#endif

namespace bench {

namespace {

constexpr int kDepth = 40;                 // frames kept per stack
constexpr int kSkip = 2;                   // recordAllocation and operator new
constexpr std::size_t kSlots = 1u << 14;   // distinct stacks kept

struct Stack {
    std::uint64_t hash = 0;
    int depth = 0;
    void* frames[kDepth] = {};
    long long count = 0;
};

// Zero-initialised storage: recording allocates nothing. New stacks go to the pending table first;
// keep() adds them to the kept one, drop() forgets them.
Stack gTable[kSlots];
Stack gPending[kSlots];
// Indexes of the occupied pending slots, so keep() and drop() visit those instead of scanning the
// whole table. A slot is listed once, when it turns from empty to used, so kSlots entries suffice.
std::uint32_t gPendingSlots[kSlots];
std::size_t gPendingUsed = 0;
long long gPendingCount = 0;
std::atomic<long long> gRecorded{0};
std::atomic<long long> gOverflow{0};
thread_local bool tRecorder = false;  // the thread that called start()
thread_local bool tInside = false;    // inside the recorder: an allocation of its own is not recorded

// The slot of the stack in the table (made when new), or null when the table has no room.
Stack* slotOf(Stack* table, std::uint64_t h, void* const* frames, int depth, bool& made) {
    // The mask works as a modulo because kSlots is a power of two. Probing moves to the next slot
    // and wraps from the last to slot 0; after 64 tries the caller gets null, which bounds the
    // cost of one allocation in a crowded table.
    std::size_t slot = h & (kSlots - 1);
    made = false;
    for (std::size_t probe = 0; probe < 64; ++probe, slot = (slot + 1) & (kSlots - 1)) {
        Stack& s = table[slot];
        if (s.hash == 0) {
            s.hash = h;
            s.depth = depth;
            std::copy(frames, frames + depth, s.frames);
            made = true;
            if (table == gPending) gPendingSlots[gPendingUsed++] = static_cast<std::uint32_t>(slot);
            return &s;
        }
        // The frames are compared too, since two different stacks can share a hash and must not
        // have their counts merged.
        if (s.hash == h && s.depth == depth && std::equal(frames, frames + depth, s.frames)) return &s;
    }
    return nullptr;
}

std::uint64_t hashOf(void* const* frames, int n) {
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < n; ++i) {
        h ^= reinterpret_cast<std::uintptr_t>(frames[i]);
        h *= 1099511628211ull;
    }
    // Zero marks a free slot in the tables, so a hash that comes out as 0 is turned into 1.
    return h ? h : 1;
}

struct Frame {
    std::string function;
    std::string file;  // below the source root when inside it
    int line = 0;
    bool project = false;
};

// The function name without its parameter list (lambdas and the anonymous namespace kept).
std::string shortName(const std::string& name) {
    // A parenthesis inside braces or template arguments does not end the name. The angle count may
    // fall below zero, as with the arrow in "P::operator->() const", and the test for <= 0 still
    // cuts there, giving "P::operator->".
    int braces = 0, angles = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '{') ++braces;
        else if (c == '}') --braces;
        else if (c == '<') ++angles;
        else if (c == '>') --angles;
        else if (c == '(' && braces == 0 && angles <= 0) {
            if (name.compare(i, 21, "(anonymous namespace)") == 0) {
                i += 20;
                continue;
            }
            // The first pair of parentheses belongs to the operator's name: "F::operator()(int)
            // const" skips them and is cut at the second pair, giving "F::operator()".
            if (i >= 8 && name.compare(i - 8, 10, "operator()") == 0) {
                ++i;
                continue;
            }
            return name.substr(0, i);
        }
    }
    return name;
}

std::uintptr_t mainBase() {
    std::uintptr_t base = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            *static_cast<std::uintptr_t*>(out) = info->dlpi_addr;
            return 1;  // the first entry is the program itself
        },
        &base);
    return base;
}

// Frames of each address (innermost first, inlined frames expanded) through addr2line, grouped by
// the object that holds the address.
std::map<void*, std::vector<Frame>> symbolize(const std::vector<void*>& addresses) {
    std::map<std::string, std::vector<std::pair<void*, std::uintptr_t>>> byObject;
    const std::uintptr_t programBase = mainBase();
    // The program's own path: "/proc/self/exe" would name addr2line itself in its process.
    char self[4096] = {};
    // readlink() does not terminate the string, so the length it returns sets the end of the path.
    const ssize_t selfLength = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string program = selfLength > 0 ? std::string(self, std::size_t(selfLength)) : std::string();
    for (void* a : addresses) {
        Dl_info info{};
        // A return address points after the call: look up the call itself.
        void* call = static_cast<char*>(a) - 1;
        // An address that no loaded object covers is left out of the result, and report() passes
        // over such frames.
        if (!dladdr(call, &info) || !info.dli_fbase) continue;
        const auto base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
        const std::string object = base == programBase || !info.dli_fname || !*info.dli_fname
                                       ? program
                                       : std::string(info.dli_fname);
        // The entry keeps the original return address as its key, because report() looks frames up
        // by it; the offset of the call is what addr2line needs.
        byObject[object].push_back({a, reinterpret_cast<std::uintptr_t>(call) - base});
    }
    const std::string root = ZAV_SOURCE_DIR;
    std::map<void*, std::vector<Frame>> out;
    char listName[] = "/tmp/zav-alloc-sites-XXXXXX";
    const int fd = mkstemp(listName);
    // Without the list file nothing can be named: the map stays empty and report() puts all stacks
    // under the entry for code outside the project.
    if (fd < 0) return out;
    close(fd);
    for (auto& [object, entries] : byObject) {
        {
            // The inner block closes the stream, so the offsets are on disk before addr2line opens
            // the list. Truncating replaces the list of the previous object.
            std::ofstream list(listName, std::ios::trunc);
            for (const auto& [address, offset] : entries) list << std::hex << "0x" << offset << "\n";
        }
        // The options fix the output the loop below parses: one address line per input, then a
        // pair of lines, function and file:line, for the frame and for each function it was
        // inlined into.
        const std::string command = "addr2line -a -C -f -i -e '" + object + "' < " + listName;
        std::FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) continue;
        std::size_t index = 0;
        std::vector<Frame>* frames = nullptr;
        std::string function;
        bool wantFunction = true;
        char buffer[8192];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            std::string text(buffer);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            if (text.rfind("0x", 0) == 0 && wantFunction) {
                // Address lines come in the order of the list, so a running index ties them back
                // to entries. The pointer stays valid while out grows, because map nodes do not
                // move.
                frames = index < entries.size() ? &out[entries[index].first] : nullptr;
                ++index;
                continue;
            }
            if (wantFunction) {
                function = text;
                wantFunction = false;
                continue;
            }
            wantFunction = true;
            if (!frames) continue;
            Frame f;
            f.function = shortName(function);
            std::string file = text;
            // A line such as "/src/a.cpp:12 (discriminator 3)" is first cut to "/src/a.cpp:12",
            // then split at its last colon into the file and 12. An unknown line, "?", becomes 0.
            const auto discriminator = file.find(" (discriminator");
            if (discriminator != std::string::npos) file.resize(discriminator);
            const auto colon = file.rfind(':');
            if (colon != std::string::npos) {
                f.line = std::atoi(file.c_str() + colon + 1);
                file.resize(colon);
            }
            // Resolving ".." parts comes before the prefix test: with the root "/src/zav",
            // "/src/zav/build/../a.cpp" becomes "/src/zav/a.cpp" and then "a.cpp". The slash added
            // to the root keeps "/src/zav2" from matching.
            file = std::filesystem::path(file).lexically_normal().string();
            if (!root.empty() && file.rfind(root + "/", 0) == 0) {
                file = file.substr(root.size() + 1);
                // The benchmarks' support code does not count as project code, so the site falls
                // on the code being measured.
                f.project = file.rfind("bench/support/", 0) != 0;
            }
            f.file = file;
            frames->push_back(std::move(f));
        }
        pclose(pipe);
    }
    std::remove(listName);
    return out;
}

std::string describe(const Frame& f) { return f.function + "  " + f.file + ":" + std::to_string(f.line); }

}  // namespace

void detail::recordAllocation(std::size_t) noexcept {
    // Other threads also get here while the global flag is on and leave at once. tInside stops the
    // recursion that an allocation made by the unwinding would start.
    if (!tRecorder || tInside) return;
    tInside = true;
    void* frames[kDepth + kSkip];
    const int n = backtrace(frames, kDepth + kSkip);
    // Both values are clamped for a short unwind: with n = 1 kept points past that frame and depth
    // is 0, while a full n = 42 leaves 40 frames.
    void* const* kept = frames + std::min(n, kSkip);
    const int depth = std::max(0, n - kSkip);
    bool made = false;
    if (Stack* s = slotOf(gPending, hashOf(kept, depth), kept, depth, made)) ++s->count;
    else gOverflow.fetch_add(1, std::memory_order_relaxed);
    // Counted whether or not the stack found a slot, so the total in the report includes the
    // overflow.
    ++gPendingCount;
    tInside = false;
}

void AllocationSites::keep() noexcept {
    for (std::size_t i = 0; i < gPendingUsed; ++i) {
        Stack& p = gPending[gPendingSlots[i]];
        bool made = false;
        if (Stack* s = slotOf(gTable, p.hash, p.frames, p.depth, made)) s->count += p.count;
        else gOverflow.fetch_add(p.count, std::memory_order_relaxed);
        // Emptying the slot makes it free for the next recording; p.hash and p.frames must have
        // been merged before this.
        p = Stack{};
    }
    gPendingUsed = 0;
    gRecorded.fetch_add(gPendingCount, std::memory_order_relaxed);
    gPendingCount = 0;
}

void AllocationSites::drop() noexcept {
    for (std::size_t i = 0; i < gPendingUsed; ++i) gPending[gPendingSlots[i]] = Stack{};
    gPendingUsed = 0;
    gPendingCount = 0;
}

void AllocationSites::pause() noexcept { detail::gRecordSites.store(false, std::memory_order_relaxed); }

// Stores the thread's own mark rather than true, so a resume after stop() leaves recording off.
void AllocationSites::resume() noexcept { detail::gRecordSites.store(tRecorder, std::memory_order_relaxed); }

void AllocationSites::start() {
    // Recording goes off before the tables are cleared, so no allocation is written into them
    // meanwhile.
    stop();
    drop();
    for (auto& s : gTable) s = Stack{};
    gRecorded = 0;
    gOverflow = 0;
    // The first unwind loads the unwinder, which allocates: do it before recording.
    void* warm[4];
    backtrace(warm, 4);
    tRecorder = true;
    detail::gRecordSites.store(true, std::memory_order_relaxed);
}

void AllocationSites::stop() noexcept {
    detail::gRecordSites.store(false, std::memory_order_relaxed);
    tRecorder = false;
}

long long AllocationSites::recorded() noexcept { return gRecorded.load(std::memory_order_relaxed); }

void AllocationSites::report(std::FILE* out, double per, const char* unit, int top) {
    stop();
    keep();
    std::vector<const Stack*> stacks;
    std::vector<void*> addresses;
    for (const auto& s : gTable) {
        if (s.hash == 0) continue;
        stacks.push_back(&s);
        addresses.insert(addresses.end(), s.frames, s.frames + s.depth);
    }
    // Stacks share most of their outer callers, so duplicates are removed and addr2line is asked
    // once per address.
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    const auto symbols = symbolize(addresses);

    // Site: the innermost project frame; callers: the next project frames in other functions.
    struct Site {
        long long count = 0;
        std::map<std::string, long long> callers;
    };
    std::map<std::string, Site> sites;
    for (const Stack* s : stacks) {
        std::vector<const Frame*> project;
        for (int i = 0; i < s->depth; ++i) {
            const auto found = symbols.find(s->frames[i]);
            if (found == symbols.end()) continue;
            for (const Frame& f : found->second)
                if (f.project) project.push_back(&f);
        }
        std::string key = project.empty() ? std::string("(outside the project's code)") : describe(*project[0]);
        std::string chain;
        int links = 0;
        std::string last = project.empty() ? std::string() : project[0]->function;
        // Neighbouring frames of one function, as in recursion, collapse into one link: the
        // functions a, b, b, c give the site a and the chain "b < c". At most three links are
        // kept, which also groups stacks that differ further out.
        for (std::size_t i = 1; i < project.size() && links < 3; ++i) {
            if (project[i]->function == last) continue;
            last = project[i]->function;
            chain += (links ? " < " : "") + describe(*project[i]);
            ++links;
        }
        Site& site = sites[key];
        site.count += s->count;
        site.callers[chain] += s->count;
    }
    std::vector<std::pair<std::string, const Site*>> ranked;
    for (const auto& [key, site] : sites) ranked.emplace_back(key, &site);
    std::sort(ranked.begin(), ranked.end(),
              [](const auto& a, const auto& b) { return a.second->count > b.second->count; });
    const long long total = recorded();
    // The figures are divided by per, which must not be zero: 300 allocations over 100 frames
    // print as 3.00 per frame.
    std::fprintf(out, "\nheap allocations by site: %.2f per %s (%lld recorded over %.0f %ss", double(total) / per,
                 unit, total, per, unit);
    if (gOverflow > 0) std::fprintf(out, "; %lld of them in stacks the table had no room for", gOverflow.load());
    std::fprintf(out, ")\n");
    int shown = 0;
    for (const auto& [key, site] : ranked) {
        if (shown++ >= top) break;
        std::fprintf(out, "%9.2f %5.1f%%  %s\n", double(site->count) / per,
                     total ? 100.0 * double(site->count) / double(total) : 0.0, key.c_str());
        std::vector<std::pair<std::string, long long>> callers(site->callers.begin(), site->callers.end());
        std::sort(callers.begin(), callers.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        for (std::size_t i = 0; i < callers.size() && i < 3; ++i) {
            // An empty chain stands for stacks with no other project function above the site;
            // their count is already in the site's line.
            if (callers[i].first.empty()) continue;
            std::fprintf(out, "%9.2f         < %s\n", double(callers[i].second) / per, callers[i].first.c_str());
        }
    }
    std::fflush(out);
}

int takeAllocationSitesOption(int& argc, char** argv) {
    int top = 0;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // When the option is repeated the last one wins. A number below 1 or unreadable text gives
        // 1, because 0 tells the caller that the option is absent.
        if (std::strcmp(a, "--alloc-sites") == 0) top = 25;
        else if (std::strncmp(a, "--alloc-sites=", 14) == 0) top = std::max(1, std::atoi(a + 14));
        else continue;
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        // The next argument has slid into position i, so the index steps back to examine it too.
        --i;
    }
    return top;
}

}  // namespace bench
