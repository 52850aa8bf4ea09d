#pragma once
#include <string>
#include <string_view>

namespace TarnGame {

// A kind of view: the resource path of its template, and the name every node made
// from it carries (the path's last segment).
class UIType {
public:
    explicit UIType(std::string path);

    std::string Path;
    std::string Name;

    // "path : {Path} name : {Name}".
    std::string ToString() const;
};

}  // namespace TarnGame
