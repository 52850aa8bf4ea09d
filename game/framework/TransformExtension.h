#pragma once

namespace engine {
class Node;
}

namespace TarnGame {

class TransformExtension {
public:
    // Every child goes at the end of the frame.
    static void DestroyChildren(engine::Node* node);
};

}  // namespace TarnGame
