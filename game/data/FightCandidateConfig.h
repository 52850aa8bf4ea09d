#pragma once
#include <string>
#include <vector>

namespace TarnGame {

class RecordReader;

// The player's summon-bar line-up, kept in the preference store as a text array.
class FightCandidateConfig {
public:
    std::string pKey = "FightCandidateConfigKey";
    std::vector<std::string> fightCandidateList;

    // Restores the line-up; a first launch stores and uses ["100"].
    void Init();
    const std::vector<std::string>& FightCandidateList() const { return fightCandidateList; }
    // Replaces the line-up and stores it at once.
    void SetFightCandidateList(std::vector<std::string> list);

    void Read(const RecordReader& reader);
};

}  // namespace TarnGame
