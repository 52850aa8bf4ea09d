#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Content that contradicts itself: an id a table lacks, a template without a
// required child, a malformed file. The message names the file or table and the place.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
