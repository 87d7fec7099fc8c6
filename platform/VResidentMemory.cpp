#include "VResidentMemory.h"

#include <cstdlib>  // defines __GLIBC__ with the C library's headers
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace VResidentMemory {

void releaseFreeHeap()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace VResidentMemory
