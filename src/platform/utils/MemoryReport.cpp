/*
 * Walks /proc/self/smaps line by line and adds up resident memory by kind. A mapping's header line
 * sets the current kind, and the Rss line that follows is added to the total and to that kind's
 * sum, so the four sums together equal rssKb. The allocator's figure is taken separately.
 */
#include "platform/utils/MemoryReport.h"

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace platform::utils {

namespace {

enum class Kind { Code, Fonts, Heap, Other };

bool endsWith(const std::string& s, const char* tail) {
    const std::size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The order of the tests matters: the first one catches the empty path, so path[0] is valid
// further down, and a .ttf file under /build/ counts as a font, not as code.
Kind kindOf(const std::string& path) {
    if (path.empty() || path == "[heap]" || path == "[stack]" || path.rfind("[anon", 0) == 0) return Kind::Heap;
    if (path.find("/fonts/") != std::string::npos || path.find("fontconfig") != std::string::npos ||
        endsWith(path, ".ttf") || endsWith(path, ".otf") || endsWith(path, ".ttc") || endsWith(path, ".cache-8") ||
        endsWith(path, ".cache-9"))
        return Kind::Fonts;
    if (path[0] == '/' && (path.find(".so") != std::string::npos || path.find("/bin/") != std::string::npos ||
                           path.find("/build/") != std::string::npos))
        return Kind::Code;
    return Kind::Other;
}

}  // namespace

MemoryReport MemoryReport::read() {
    MemoryReport r;
    std::FILE* f = std::fopen("/proc/self/smaps", "r");
    if (f) {
        char line[4096];
        Kind kind = Kind::Other;
        while (std::fgets(line, sizeof line, f)) {
            unsigned long long kb = 0;
            if (std::sscanf(line, "Rss: %llu kB", &kb) == 1) {
                r.rssKb += kb;
                switch (kind) {
                    case Kind::Code: r.codeKb += kb; break;
                    case Kind::Fonts: r.fontsKb += kb; break;
                    case Kind::Heap: r.heapKb += kb; break;
                    case Kind::Other: r.otherKb += kb; break;
                }
                continue;
            }
            // A mapping's header: "start-end perms offset dev inode [path]"; field lines start
            // with a capitalised name and a colon.
            const char* dash = std::strchr(line, '-');
            const char* space = std::strchr(line, ' ');
            // In a header the dash of the address range comes before the first space, as in
            // "7f10-7f20 r-xp"; other lines are skipped and leave kind as it was.
            if (!dash || !space || dash > space) continue;
            int fieldsSeen = 0;
            const char* p = line;
            while (*p && fieldsSeen < 5) {
                while (*p && *p != ' ') ++p;
                while (*p == ' ') ++p;
                ++fieldsSeen;
            }
            // A mapping without a path leaves this empty once trimmed, which kindOf counts as
            // heap; a path containing spaces is kept whole.
            std::string path(p);
            while (!path.empty() && (path.back() == '\n' || path.back() == ' ')) path.pop_back();
            kind = kindOf(path);
        }
        std::fclose(f);
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 m = mallinfo2();
    r.mallocInUseKb = (m.uordblks + m.hblkhd) / 1024;
#endif
    return r;
}

}  // namespace platform::utils
