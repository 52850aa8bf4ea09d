/*
 * Makes a chapter button show itself selected and report its chapter when clicked; Awake must have
 * found the button before Initialize is called.
 */
#include "game/screens/home/MapHotSpots.h"

#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/screens/home/MapSprites.h"

namespace TarnGame {

void MapChapterBtn::Awake() { actionButton = GetNode()->GetComponent<engine::Button>(); }

void MapChapterBtn::Initialize(std::int32_t id, std::function<void(std::int32_t)> callback) {
    engine::Ref<engine::Node> node(GetNode());
    // The handler is added, not replaced, so a second Initialize on the same button would run both
    // callbacks.
    actionButton->onClick.Add([node, id, callback = std::move(callback)] {
        engine::Node* self = node.Get();
        if (!self) return;
        if (auto* image = self->GetComponent<engine::Image>()) MapSprites::Apply(*image, MapSprites::kSelected);
        callback(id);
    });
}

void MapChapterBtn::RemapRefs(const engine::RefRemap& remap) { remap(actionButton); }

}  // namespace TarnGame
