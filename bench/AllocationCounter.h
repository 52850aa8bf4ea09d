#pragma once
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

// The replaced operators pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts heap allocations of the whole program, for benchmarks that check a
// path allocates nothing. Include it in exactly one benchmark source file.
namespace bench {
inline std::atomic<std::size_t> g_allocations{0};
inline std::size_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }

// Where allocations come from: with BENCH_ALLOC_TRACE set in the environment, the
// call stacks of the allocations between TraceAllocations(true) and (false) are
// kept (the first few thousand) and PrintAllocationSites() writes them to stderr,
// one line of addresses each, for addr2line or gdb to name, after a line with its size.
struct AllocationTrace {
    static constexpr int kDepth = 14;
    static constexpr int kKept = 4096;
    void* frames[kKept][kDepth];
    int depth[kKept];
    std::size_t size[kKept];
    int kept = 0;
};
inline AllocationTrace g_trace;
inline std::atomic<bool> g_tracing{false};
inline thread_local bool t_inTrace = false;

inline void TraceAllocations(bool on) {
    static const bool wanted = std::getenv("BENCH_ALLOC_TRACE") != nullptr;
    g_tracing.store(on && wanted, std::memory_order_relaxed);
}
inline void Record(std::size_t size) {
    if (!g_tracing.load(std::memory_order_relaxed) || t_inTrace || g_trace.kept >= AllocationTrace::kKept) return;
    t_inTrace = true;
    const int at = g_trace.kept++;
    g_trace.size[at] = size;
    g_trace.depth[at] = backtrace(g_trace.frames[at], AllocationTrace::kDepth);
    t_inTrace = false;
}
inline void PrintAllocationSites() {
    for (int i = 0; i < g_trace.kept; ++i) {
        char line[48];
        const int length = std::snprintf(line, sizeof line, "size %zu\n", g_trace.size[i]);
        ssize_t written = write(STDERR_FILENO, line, static_cast<std::size_t>(length));
        (void)written;
        backtrace_symbols_fd(g_trace.frames[i], g_trace.depth[i], STDERR_FILENO);
        ssize_t ignored = write(STDERR_FILENO, "--\n", 3);
        (void)ignored;
    }
}
}  // namespace bench

void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    bench::Record(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
