#pragma once
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

namespace bench {

// The main of a benchmark program that traces allocations: runs the benchmarks,
// then `summary` (figures over all the runs, when given), then prints the call
// stacks kept under BENCH_ALLOC_TRACE.
inline int RunTraced(int argc, char** argv, void (*summary)() = nullptr) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (summary) summary();
    PrintAllocationSites();
    return 0;
}

}  // namespace bench
