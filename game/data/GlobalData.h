#pragma once
#include <string>

namespace TarnGame {

class RecordReader;

// One global tuning value; a few are read by their position in the list.
struct GlobalData {
    std::string id;
    float value = 0;
    std::string description;

    void Read(const RecordReader& reader);
};

}  // namespace TarnGame
