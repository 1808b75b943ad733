// Reports, as "<available> <pool threads>", the workers a job would start in
// this process: the count the pools ask for and the threads a render pool of
// many labels really starts with it.
#include "JobWorkers.h"
#include "OrderedRenderPool.h"

#include <cstdio>

int main()
{
    OrderedRenderPool<int> pool(OrderedRenderPool<int>::idealWorkers(), 1, 1000, [] {
        return OrderedRenderPool<int>::Renderer([](int label) { return label; });
    });
    std::printf("%d %d\n", JobWorkers::available(), pool.workerCount());
    pool.cancel();
    return 0;
}
