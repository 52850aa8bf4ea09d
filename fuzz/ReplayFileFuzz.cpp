// Replay files: any bytes are a replay or are refused with a ReplayError that says
// what is wrong; a replay that reads is read again from its own encoding alike.
#include "app/replay/Replay.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const app::Replay replay = app::DecodeReplay(fuzz::Bytes(data, size));
        const app::Replay again = app::DecodeReplay(app::EncodeReplay(replay));
        if (again.frameCount != replay.frameCount || again.inputStream != replay.inputStream) __builtin_trap();
    } catch (const app::ReplayError& e) {
        if (std::string_view(e.what()).empty()) __builtin_trap();
    }
    return 0;
}
