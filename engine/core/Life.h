#pragma once
#include <memory>

namespace engine {

// Shared liveness flag of an engine object; weak references read it.
struct Life {
    bool alive = true;
};

// Base of every object that weak references may point at (nodes, components).
class Object {
public:
    Object() : life_(std::make_shared<Life>()) {}
    // A copy is a new object with a life of its own.
    Object(const Object&) : life_(std::make_shared<Life>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<Life>& LifeToken() const { return life_; }

private:
    std::shared_ptr<Life> life_;
};

}  // namespace engine
