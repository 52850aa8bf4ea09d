/*
 * Derives a view's name from its template path.
 */
#include "game/ui/UIType.h"

namespace TarnGame {

UIType::UIType(std::string path) : Path(std::move(path)) {
    const std::size_t slash = Path.rfind('/');
    // "ui/Shop" gives "Shop"; a trailing slash gives an empty name.
    Name = slash == std::string::npos ? Path : Path.substr(slash + 1);
}

std::string UIType::ToString() const { return "path : " + Path + " name : " + Name; }

}  // namespace TarnGame
