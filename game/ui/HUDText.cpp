/*
 * Spawns short-lived texts from one pool shared by the HUDText components. The Add overloads store
 * their settings in the fields and call Spawn, which takes a pooled node, dresses it, puts it
 * under the target point and schedules its expiry; Expire finds the text by number and gives it
 * back. Prepare is optional and does the growing and sizing early, so that Spawn finds the room
 * ready. A static count of prepared owners sizes the shared pool.
 */
#include "game/ui/HUDText.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ResourceManager.h"

namespace TarnGame {

// prepared_ is not copied and starts false: the copy has not raised preparedCount_, so its
// destructor must not lower it.
HUDText::HUDText(const HUDText& other)
    : engine::ComponentT<HUDText>(other),
      targetPoint(other.targetPoint),
      controllers(other.controllers),
      fonts(other.fonts),
      fontSize(other.fontSize),
      fontIndex(other.fontIndex),
      controllerIndex(other.controllerIndex),
      hudText(other.hudText),
      txt(other.txt),
      singleton(other.singleton),
      lifeCycle(other.lifeCycle),
      color(other.color),
      shown_(other.shown_),
      nextId_(other.nextId_) {}

HUDText::~HUDText() {
    if (prepared_) --preparedCount_;
}

namespace {

// A text's rectangle, label and animator; a copy of a dressed text has them already.
engine::Text* DressTextNode(engine::Node& node) {
    // A label is taken as a sign that the rectangle and animator are there too, since the three
    // are added together below.
    if (auto* label = node.GetComponent<engine::Text>()) return label;
    if (!node.GetComponent<engine::RectTransform>()) node.AddComponent<engine::RectTransform>();
    auto* label = node.AddComponent<engine::Text>();
    label->SetRaycastTarget(false);
    node.AddComponent<engine::Animator>();
    return label;
}

}  // namespace

void HUDTextItem::InitOnce() { DressTextNode(*GetNode()); }

Pool* HUDText::TextPool() {
    ResourceManager& pools = ResourceManager::Instance();
    pools.InitPool(kPoolName, kPoolSize, PoolInflationType::INCREMENT, PoolObjectTypeOf<HUDTextItem>(), true);
    return pools.FindPool(kPoolName);
}

void HUDText::Prepare() {
    shown_.reserve(kShownAtOnce);
    Pool* pool = TextPool();
    if (!pool) return;
    // Repeated calls count an owner once, to match the single decrement in the destructor.
    if (!prepared_) {
        prepared_ = true;
        ++preparedCount_;
    }
    // The next copies are made from the idle text on top, so it gets its animator's
    // controller first: each copy then has its animator's room for that state.
    engine::Node* first = pool->NextAvailableObject(false);
    if (!first) return;
    Dress(first);
    if (controllerIndex >= 0 && controllerIndex < static_cast<int>(controllers.size()))
        first->GetComponent<engine::Animator>()->SetController(controllers[controllerIndex]);
    MakeRoomForControllers(*first);
    ResourceManager::Instance().ReturnObjectToPool(first);
    // Three prepared owners, for example, ask for 23 texts: one each and the base size of 20.
    pool->Reserve(preparedCount_ + kPoolSize);
    // Parking texts under the target point once gives its child list the room it needs.
    engine::Node* point = targetPoint ? targetPoint.Get() : GetNode();
    // The texts are held until the loop is over; giving each back at once could yield the same
    // node again, and the point would not hold twelve children together. If the pool gives none,
    // the loop ends early and count limits the return to the filled entries.
    engine::Node* parked[kShownAtOnce];
    std::size_t count = 0;
    for (; count < kShownAtOnce; ++count) {
        parked[count] = pool->NextAvailableObject(false);
        if (!parked[count]) break;
        parked[count]->SetParent(point, false);
        MakeRoomForControllers(*parked[count]);
    }
    for (std::size_t i = 0; i < count; ++i) ResourceManager::Instance().ReturnObjectToPool(parked[i]);
}

// A text may be shown with any of the controllers: its animator gets room for the
// largest, so no show sizes it.
void HUDText::MakeRoomForControllers(engine::Node& text) const {
    auto* animator = text.GetComponent<engine::Animator>();
    if (!animator) return;
    for (const auto& controller : controllers)
        if (controller) animator->MakeRoomFor(*controller);
}

// The values stay in the fields after the call, so overloads with fewer parameters reuse the font,
// controller or colour set last. This one leaves color as it was.
void HUDText::Add(const std::string& text, int font, int controller, float life, bool single) {
    fontIndex = font;
    controllerIndex = controller;
    lifeCycle = life;
    singleton = single;
    Spawn(text);
}

void HUDText::Add(const std::string& text, const glm::vec4& tint, float life, bool single) {
    color = tint;
    lifeCycle = life;
    singleton = single;
    Spawn(text);
}

void HUDText::Add(const std::string& text, int font, float life, bool single) {
    fontIndex = font;
    lifeCycle = life;
    singleton = single;
    Spawn(text);
}

void HUDText::Add(const std::string& text, float life, bool single) {
    lifeCycle = life;
    singleton = single;
    Spawn(text);
}

void HUDText::DestroyAll() {
    engine::Node* node = GetNode();
    for (std::size_t i = 0; i < node->ChildCount(); ++i) engine::Node::Destroy(node->GetChild(i));
}

// The pool makes each text with its components; this gives them this owner's look.
engine::Text* HUDText::Dress(engine::Node* node) {
    // The pool is shared, so the look is written at each use: the node may have last served
    // another owner. A fontIndex outside the list leaves the label's font unchanged.
    engine::Text* label = DressTextNode(*node);
    if (fontIndex >= 0 && fontIndex < static_cast<int>(fonts.size())) label->SetFont(fonts[fontIndex]);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    label->SetVerticalOverflow(engine::Text::VerticalOverflow::Overflow);
    return label;
}

void HUDText::Spawn(const std::string& text) {
    // Clearing comes before the take, so the new text is not among those destroyed.
    if (singleton) DestroyAll();
    Pool* pool = TextPool();
    engine::Node* node = pool ? pool->NextAvailableObject(true) : nullptr;
    if (!node) return;
    engine::Text* label = Dress(node);
    if (controllerIndex >= 0 && controllerIndex < static_cast<int>(controllers.size()))
        node->GetComponent<engine::Animator>()->SetController(controllers[controllerIndex]);
    label->SetText(text);
    node->SetName("HUDText_" + text);
    node->SetParent(targetPoint ? targetPoint.Get() : GetNode(), false);
    // The node may carry the placement of its last use. Anchors 0 and 1 with zero offsets stretch
    // the rectangle over the whole parent, so the centred label sits in the parent's middle.
    node->SetLocalPosition(glm::vec3(0.0f));
    node->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* rect = node->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin(glm::vec2(0.0f));
    rect->SetAnchorMax(glm::vec2(1.0f));
    rect->SetOffsetMin(glm::vec2(0.0f));
    rect->SetOffsetMax(glm::vec2(0.0f));
    hudText = node;
    txt = label;
    // Numbers only grow within a component, so a timer cannot end a newer text that happens to use
    // the same pooled node.
    const std::uint64_t id = ++nextId_;
    shown_.push_back({id, node});
    Schedule("HUDTextLife", lifeCycle, [this, id] { Expire(id); });
}

void HUDText::Expire(std::uint64_t id) {
    const auto it = std::find_if(shown_.begin(), shown_.end(), [id](const Shown& shown) { return shown.id == id; });
    if (it == shown_.end()) return;
    // Read first, because the last entry then overwrites this one. With texts 4, 5, 6 and 4
    // expiring, the list becomes 6, 5; the order is free to change as lookups go by number.
    engine::Node* done = it->node.Get();
    *it = std::move(shown_.back());
    shown_.pop_back();
    // The Ref may be empty by now, and then there is nothing to give back.
    if (done) ResourceManager::Instance().ReturnObjectToPool(done);
}

void HUDText::RemapRefs(const engine::RefRemap& remap) {
    remap(targetPoint);
    remap(hudText);
    remap(txt);
}

void HUDText::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    reader.NodeRef(targetPoint, fields, "targetPoint");
    for (const std::string& path : reader.Get(fields, "controllers", std::vector<std::string>{})) {
        auto controller = engine::Resources::Get().Load<engine::AnimatorController>(path);
        if (!controller) reader.Fail("controllers: no animator controller at '" + path + "'");
        controllers.push_back(std::move(controller));
    }
    fonts = reader.Get(fields, "fonts", fonts);
    fontSize = reader.Get(fields, "fontSize", fontSize);
    fontIndex = reader.Get(fields, "fontIndex", fontIndex);
    controllerIndex = reader.Get(fields, "controllerIndex", controllerIndex);
    lifeCycle = reader.Get(fields, "lifeCycle", lifeCycle);
    color = reader.Color(fields, "color", color);
}

}  // namespace TarnGame
