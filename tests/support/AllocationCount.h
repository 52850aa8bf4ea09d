#pragma once
#include <atomic>
#include <cstddef>

// The sanitizer runtime's allocation hooks; absent (null) in a build without it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*))
    __attribute__((weak));

namespace testsupport {

// Counts the process's heap allocations (every malloc and operator new) through the
// sanitizer's hooks, which the tests run under. Available() is false in a build
// without the sanitizer, where a test that needs the count skips.
class AllocationCount {
public:
    static bool Available() {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                      __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
        return installed;
    }
    static std::size_t Now() { return count_.load(std::memory_order_relaxed); }

private:
    static void OnMalloc(const volatile void*, std::size_t) { count_.fetch_add(1, std::memory_order_relaxed); }
    static void OnFree(const volatile void*) {}

    static inline std::atomic<std::size_t> count_{0};
};

}  // namespace testsupport
