// A skeleton and a sprite atlas of the kind its image attachments name: each is
// read or refused with a content error, never more.
#include "engine/render/SpriteAtlas.h"
#include "fuzz/FuzzSupport.h"
#include "skeleton/SkeletonJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::SilenceLog(), true);
    (void)quiet;
    const std::optional<nlohmann::json> root = fuzz::Json(data, size);
    if (!root) return 0;
    fuzz::ExpectContentErrorAtMost([&] { skeleton::ReadSkeletonJson(*root, "Skeleton/Fuzz.json"); });
    fuzz::ExpectContentErrorAtMost([&] { engine::SpriteAtlas::FromJson(*root, "Sprites/Fuzz.json"); });
    return 0;
}
