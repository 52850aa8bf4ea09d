/*
 * Builds the visible rows of a leaderboard by cloning a template row for each displayed entry.
 * Read takes the references from the template's JSON and RemapRefs passes each one through the
 * remap; Show depends on them being set. Entries must arrive sorted best first, because a row's
 * rank is simply its position in the vector. References are tested before use, so a template that
 * lacks one only loses that part of the screen.
 */
#include "game/sdk/LeaderboardScreen.h"

#include "engine/core/Node.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace TarnGame {
namespace {

void SetLabel(engine::Node* row, const char* child, const std::string& text) {
    engine::Node* node = row->Find(child);
    if (engine::Text* label = node ? node->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

}  // namespace

void LeaderboardScreen::Show(const std::string& leaderboardId, const std::vector<LeaderboardEntry>& entries,
                             std::int32_t shownRows) {
    leaderboardId_ = leaderboardId;
    if (engine::Button* button = closeButton.Get()) {
        // The listener holds a Ref instead of a bare this, so a click that arrives after the
        // screen is gone does nothing.
        engine::Ref<LeaderboardScreen> self(this);
        button->onClick.Add([self] {
            if (self) self->Close();
        });
    }
    // The limit is raised to at least 1 before the cast, since a negative value would become a
    // huge size_t. With 25 entries and shownRows 10, ten rows are made; with 4 entries, four.
    const std::size_t shown = std::min(entries.size(), static_cast<std::size_t>(std::max(shownRows, 1)));
    bool localShown = false;
    for (std::size_t i = 0; i < shown; ++i) {
        AddRow(i + 1, entries[i]);
        localShown = localShown || entries[i].local;
    }
    // The extra row keeps its true rank: with ten rows shown and the local player at index 14, it
    // reads 15.
    for (std::size_t i = shown; i < entries.size() && !localShown; ++i)
        if (entries[i].local) {
            AddRow(i + 1, entries[i]);
            localShown = true;
        }
    if (engine::Node* empty = emptyLabel.Get()) empty->SetActive(entries.empty());
}

void LeaderboardScreen::AddRow(std::size_t rank, const LeaderboardEntry& entry) {
    engine::Node* original = rowTemplate.Get();
    engine::Node* parent = rows.Get();
    if (!original || !parent) return;
    engine::Node* row = engine::Instantiate(*original, parent);
    row->SetName("Row" + std::to_string(rank));
    row->SetActive(true);
    SetLabel(row, "Rank", std::to_string(rank));
    SetLabel(row, "Name", entry.player);
    SetLabel(row, "Score", std::to_string(entry.score));
    if (entry.local)
        if (engine::Image* background = row->GetComponent<engine::Image>()) background->SetColor(localColor);
    rows_.emplace_back(row);
}

void LeaderboardScreen::Close() { engine::Node::Destroy(GetNode()); }

void LeaderboardScreen::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    reader.NodeRef(rows, fields, "rows");
    reader.NodeRef(rowTemplate, fields, "rowTemplate");
    reader.NodeRef(emptyLabel, fields, "emptyLabel");
    reader.ComponentRef(closeButton, fields, "closeButton");
    localColor = reader.Color(fields, "localColor", localColor);
}

void LeaderboardScreen::RemapRefs(const engine::RefRemap& remap) {
    remap(rows);
    remap(rowTemplate);
    remap(emptyLabel);
    remap(closeButton);
}

}  // namespace TarnGame
