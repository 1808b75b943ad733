#include "JobWorkers.h"

#include <QThread>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <sched.h>

namespace {

// The CPUs of the affinity mask; 0 when it cannot be read. The set grows for
// machines with more CPUs than the default mask holds.
int affinityCpus()
{
    for (int cpus = CPU_SETSIZE; cpus <= 1 << 16; cpus *= 2) {
        const size_t size = CPU_ALLOC_SIZE(cpus);
        std::unique_ptr<cpu_set_t, void (*)(cpu_set_t *)> set(CPU_ALLOC(cpus), [](cpu_set_t *s) { CPU_FREE(s); });
        if (!set)
            return 0;
        CPU_ZERO_S(size, set.get());
        if (sched_getaffinity(0, size, set.get()) == 0)
            return CPU_COUNT_S(size, set.get());
        if (errno != EINVAL)
            return 0;
    }
    return 0;
}

} // namespace

int JobWorkers::available()
{
    const int cpus = affinityCpus();
    return std::max(1, cpus > 0 ? cpus : QThread::idealThreadCount());
}
