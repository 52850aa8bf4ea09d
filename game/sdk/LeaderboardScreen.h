#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/sdk/GameServicesClient.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace TarnGame {

// The game services' leaderboard screen: rank, player and score of the best
// entries, the local player's row marked (and added below when it ranks lower).
//
// Template fields: rows (the node the rows go under), rowTemplate (an inactive
// row with Rank, Name and Score labels), emptyLabel (shown when nobody has a
// score), closeButton, localColor (the local player's row tint).
class LeaderboardScreen : public engine::ComponentT<LeaderboardScreen> {
public:
    void Show(const std::string& leaderboardId, const std::vector<LeaderboardEntry>& entries, std::int32_t shownRows);
    void Close();

    const std::string& LeaderboardId() const { return leaderboardId_; }
    // The row nodes shown, top first.
    const std::vector<engine::Ref<engine::Node>>& Rows() const { return rows_; }

    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Node> rows;
    engine::Ref<engine::Node> rowTemplate;
    engine::Ref<engine::Node> emptyLabel;
    engine::Ref<engine::Button> closeButton;
    glm::vec4 localColor{1.0f, 0.85f, 0.3f, 1.0f};

private:
    void AddRow(std::size_t rank, const LeaderboardEntry& entry);

    std::string leaderboardId_;
    std::vector<engine::Ref<engine::Node>> rows_;
};

}  // namespace TarnGame
