#pragma once
#include <atomic>
#include <memory>
#include <mutex>

namespace TarnGame {

// The one process-wide instance of T, made on first use and kept until the
// process ends. T may keep its constructor private and befriend Singleton<T>.
template <class T>
class Singleton {
public:
    static T& Instance() {
        T* instance = _instance.load(std::memory_order_acquire);
        if (instance) return *instance;
        std::lock_guard<std::mutex> lock(syslock);
        instance = _instance.load(std::memory_order_relaxed);
        if (!instance) {
            Storage().reset(new T());
            instance = Storage().get();
            _instance.store(instance, std::memory_order_release);
        }
        return *instance;
    }

private:
    static std::unique_ptr<T>& Storage() {
        static std::unique_ptr<T> storage;
        return storage;
    }
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex syslock;
};

}  // namespace TarnGame
