// Language tables: any text is a table or is refused with a content error.
#include "fuzz/FuzzSupport.h"
#include "game/framework/SaveHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ExpectContentErrorAtMost([&] { TarnGame::SaveHelper::ReadData(std::string(fuzz::Bytes(data, size)), false); });
    return 0;
}
