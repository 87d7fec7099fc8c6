#include "VResidentMemory.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <strings.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <cstdint>
#include <link.h>
#include <limits.h>
#include <sys/mman.h>
#include <unistd.h>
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

#ifdef __linux__
struct ProgramFiles
{
    char directory[PATH_MAX] = {};  // with its trailing '/'
    size_t directoryLength = 0;
    uintptr_t pageSize = 0;
};

// The object is the program (no name) or a library in the program's directory.
bool isProgramFile(const char* name, const ProgramFiles& program)
{
    if (!name || !*name)
        return true;
    return std::strncmp(name, program.directory, program.directoryLength) == 0 &&
           !std::strchr(name + program.directoryLength, '/');
}

int releaseObject(dl_phdr_info* info, size_t, void* data)
{
    const auto& program = *static_cast<const ProgramFiles*>(data);
    if (!isProgramFile(info->dlpi_name, program))
        return 0;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        // The relocated read-only data lies in the writable segment.
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) || segment.p_filesz == 0)
            continue;
        const uintptr_t from = info->dlpi_addr + segment.p_vaddr;
        // Whole pages of the segment only.
        const uintptr_t start = (from + program.pageSize - 1) & ~(program.pageSize - 1);
        const uintptr_t end = (from + segment.p_filesz) & ~(program.pageSize - 1);
        if (end > start)
            madvise(reinterpret_cast<void*>(start), end - start, MADV_PAGEOUT);
    }
    return 0;
}
#endif

}  // namespace

void releaseProgramPages()
{
#ifdef __linux__
    ProgramFiles program;
    const ssize_t length = readlink("/proc/self/exe", program.directory, sizeof program.directory - 1);
    if (length <= 0 || size_t(length) >= sizeof program.directory - 1)
        return;
    program.directory[length] = '\0';
    char* slash = std::strrchr(program.directory, '/');
    if (!slash)
        return;
    slash[1] = '\0';
    program.directoryLength = size_t(slash + 1 - program.directory);
    program.pageSize = uintptr_t(sysconf(_SC_PAGESIZE));
    dl_iterate_phdr(releaseObject, &program);
#endif
}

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
    releaseProgramPages();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace VResidentMemory
