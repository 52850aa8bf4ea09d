#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Asset;
}

namespace TarnGame {

// Templates read ahead of their first use and held, with the sprites, skeletons
// and skeleton images their components name, so that making a copy later reads
// no file and the periodic release of unused assets leaves them in memory.
class HeldAssets {
public:
    // Each path is read once; a template that does not load is left to the code that instantiates it.
    void Template(const std::string& path);
    void Sprite(const std::string& path);
    void Clear();
    std::size_t Count() const { return held_.size(); }

private:
    std::set<std::string, std::less<>> templates_;
    std::vector<std::shared_ptr<engine::Asset>> held_;
};

}  // namespace TarnGame
