#pragma once

// How many threads a job's workers may use: the CPUs this process is allowed
// to run on (its affinity mask, as taskset or a container's CPU set leave it),
// not the machine's; at least one.
class JobWorkers
{
public:
    static int available();
};
