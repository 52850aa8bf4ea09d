// Input scripts: any text is a script or is refused whole with a content error.
#include "engine/platform/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ExpectContentErrorAtMost([&] { engine::InputScript::Parse(fuzz::Bytes(data, size), "fuzz.json"); });
    return 0;
}
