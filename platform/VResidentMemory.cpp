#include "VResidentMemory.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <strings.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <limits.h>
#include <sys/mman.h>
#endif

namespace VResidentMemory {

namespace {

bool isFontFile(const char* path)
{
    const size_t length = std::strlen(path);
    for (const char* suffix : {".ttf", ".ttc", ".otf", ".otc", ".pfb", ".pfa"}) {
        const size_t n = std::strlen(suffix);
        if (length > n && strncasecmp(path + length - n, suffix, n) == 0)
            return true;
    }
    return false;
}

}  // namespace

void releaseFontPages()
{
#ifdef __linux__
    FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return;
    char line[PATH_MAX + 128];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long start = 0;
        unsigned long end = 0;
        char perms[5] = {};
        int pathAt = 0;
        if (std::sscanf(line, "%lx-%lx %4s %*s %*s %*s %n", &start, &end, perms, &pathAt) < 3 ||
            pathAt == 0 || line[pathAt] != '/')
            continue;
        line[std::strcspn(line, "\n")] = '\0';
        // Only pages never written: a read-only mapping's come from the file.
        if (std::strcmp(perms, "r--p") != 0 && std::strcmp(perms, "r--s") != 0)
            continue;
        // Reclaimed, not discarded: should the range have been remapped by
        // another thread since the list was read, nothing it holds is lost.
        if (isFontFile(line + pathAt))
            madvise(reinterpret_cast<void*>(start), end - start, MADV_PAGEOUT);
    }
    std::fclose(maps);
#endif
}

void releaseAfterSettling()
{
    releaseFontPages();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace VResidentMemory
