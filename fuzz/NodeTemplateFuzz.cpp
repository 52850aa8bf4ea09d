// Templates: a damaged node tree is built or refused with a content error naming
// the file and the place, and what is built can be cloned.
#include "engine/core/Node.h"
#include "engine/resources/Instantiate.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::SilenceLog(), true);
    (void)quiet;
    const std::optional<nlohmann::json> root = fuzz::Json(data, size);
    if (!root) return 0;
    // Building the shipped templates an input names is the costly part: one
    // engine serves every input, and its cache keeps what they load.
    static std::unique_ptr<engine::Engine> engine = fuzz::FreshEngine(true);
    fuzz::ExpectContentErrorAtMost([&] {
        std::unique_ptr<engine::Node> tree = engine::BuildTree(*root, "Prefab/Fuzz.json");
        if (tree) std::unique_ptr<engine::Node> copy = engine::CloneTree(*tree);
    });
    return 0;
}
