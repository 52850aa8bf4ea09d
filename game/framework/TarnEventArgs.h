#pragma once

namespace TarnGame {

// What a notification carries. Events with data derive from it; those without
// pass the shared empty record.
class TarnEventArgs {
public:
    virtual ~TarnEventArgs() = default;
    static const TarnEventArgs& Empty() {
        static const TarnEventArgs empty;
        return empty;
    }
};

}  // namespace TarnGame
