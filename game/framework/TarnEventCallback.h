#pragma once
#include "engine/core/Life.h"
#include "game/framework/TarnEventArgs.h"

namespace TarnGame {

// A listener: a receiver and a method. Two callbacks are equal when they name
// the same receiver and the same method, so a component can register with one
// callback and unregister with a freshly made one. Calling one allocates nothing.
//
//   auto cb = TarnEventCallback::Of<&FightView::OnCharacterDead>(this);
class TarnEventCallback {
public:
    using Sender = engine::Object*;
    using Thunk = void (*)(void* receiver, Sender sender, const TarnEventArgs& args);
    using Function = void (*)(Sender sender, const TarnEventArgs& args);

    template <auto Method, class T>
    static TarnEventCallback Of(T* receiver) {
        return TarnEventCallback(receiver, &MethodThunk<Method, T>, nullptr);
    }
    // A free function; all callbacks of the same function are equal.
    static TarnEventCallback From(Function function) { return TarnEventCallback(nullptr, &FunctionThunk, function); }

    void operator()(Sender sender, const TarnEventArgs& args) const {
        thunk_(function_ ? reinterpret_cast<void*>(function_) : receiver_, sender, args);
    }
    bool operator==(const TarnEventCallback& other) const {
        return receiver_ == other.receiver_ && thunk_ == other.thunk_ && function_ == other.function_;
    }
    const void* Receiver() const { return receiver_; }

private:
    TarnEventCallback(void* receiver, Thunk thunk, Function function)
        : receiver_(receiver), thunk_(thunk), function_(function) {}

    template <auto Method, class T>
    static void MethodThunk(void* receiver, Sender sender, const TarnEventArgs& args) {
        (static_cast<T*>(receiver)->*Method)(sender, args);
    }
    static void FunctionThunk(void* function, Sender sender, const TarnEventArgs& args) {
        reinterpret_cast<Function>(function)(sender, args);
    }

    void* receiver_;
    Thunk thunk_;
    Function function_;
};

}  // namespace TarnGame
