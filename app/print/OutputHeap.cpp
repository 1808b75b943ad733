/*
 * Raises glibc's mmap and trim thresholds for the whole process exactly once, however many jobs or
 * threads call it.
 */
#include "OutputHeap.h"

#include <malloc.h>
#include <mutex>

namespace {

constexpr int kMmapThreshold = 16 * 1024 * 1024;
constexpr int kTrimThreshold = 32 * 1024 * 1024;

} // namespace

void OutputHeap::keepLargeBuffers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
        mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    });
}
