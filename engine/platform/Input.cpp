/*
 * Turns queued input events into one steady picture of the mouse, keys, driving pad and focus for
 * each frame. PreUpdate clears the one-frame flags, queues the script steps that have come due,
 * feeds the queue through Apply in order, then derives the touch from the left button. Apply and
 * ApplyPad answer false when an event would hide a change made in the same frame, and that event
 * and all behind it then wait for the next PreUpdate. While a block is held, only pad arrivals,
 * pad departures and focus changes get through. The static Input functions at the end forward to
 * the running engine's module.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/platform/ModuleAccess.h"

namespace engine {
namespace {

bool Contains(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// With three buttons, 0 to 2 pass, while -1 and 3 are refused before they can index the arrays.
bool ValidButton(int button) { return button >= 0 && button < InputModule::kMouseButtons; }

// Scripts run on frames and unscaled time, both exact sums of the fixed frame time,
// which in floating point may land a hair short of a round number.
constexpr double kStepTimeTolerance = 1e-9;

}  // namespace

void InputModule::Queue(const InputEvent& event) { queue_.push_back(event); }

// Restarts from the first step of the new script. Triggers are compared with the engine's clock,
// not with the moment of this call, so a step for frame 10 set during frame 50 is due at the next
// unmuted PreUpdate.
void InputModule::SetScript(InputScript script) {
    script_ = std::move(script);
    nextStep_ = 0;
}

// Load runs before SetScript is entered, so a file that throws leaves the current script and its
// position as they were.
void InputModule::LoadScript(const std::filesystem::path& file) { SetScript(InputScript::Load(file)); }

void InputModule::PreUpdate() {
    // The down and up flags must be cleared before the queue is applied. They are what makes Apply
    // hold an event back, so clearing them guarantees that the first waiting event can go through
    // and the queue moves on every frame.
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    downKeys_.clear();
    upKeys_.clear();
    std::fill(std::begin(padDown_), std::end(padDown_), false);
    std::fill(std::begin(padUp_), std::end(padUp_), false);
    padPlugged_ = padUnplugged_ = false;
    focusLost_ = focusGained_ = false;
    pointerShape_ = PointerShape::Arrow;
    applied_.clear();
    clicksThisFrame_.clear();
    const std::size_t clicksBefore = uiClicks_.size();  // left from earlier frames, not taken yet
    // This comes before the block check, so steps that fall due under a block are used up and
    // dropped, not saved for later. While muted the script stands still instead, and the steps it
    // missed are all queued at the first unmuted frame.
    if (!muted_) QueueDueSteps();
    if (IsBlocked()) {
        // Pads still come and go and the window still gains and loses the focus under
        // the cover (they are the machine's state, not input to a screen); only what
        // they press is dropped. What was taken is kept with the frame's events.
        for (const InputEvent& event : queue_) {
            const bool pad = event.kind == InputEvent::Kind::PadAdded || event.kind == InputEvent::Kind::PadRemoved;
            if (!pad && event.kind != InputEvent::Kind::Focus) continue;
            if (pad) ApplyPad(event); else Apply(event);
            applied_.push_back(event);
        }
        // ReleasePad lets go of the buttons and centres the axes, but also marks the held buttons
        // as released. Clearing padUp_ right after it keeps those releases from being read under
        // the cover.
        ReleasePad();
        std::fill(std::begin(padUp_), std::end(padUp_), false);
        queue_.clear();
        // This also drops clicks from earlier frames that the UI has not taken yet.
        uiClicks_.clear();
        // up_ was cleared above and stays so: the buttons and keys are simply no longer held, and
        // a release that arrives after the block finds nothing to let go of.
        std::fill(std::begin(held_), std::end(held_), false);
        heldKeys_.clear();
        touches_.clear();
        return;
    }
    // Stops at the first event Apply refuses; skipping over it would change the order of input. A
    // tap queued in one go applies its press in this frame and leaves its release. Two quick taps
    // take four frames: press, release, press, release.
    std::size_t applied = 0;
    while (applied < queue_.size() && Apply(queue_[applied])) ++applied;
    // Record the applied events before erasing them. Only the part that took effect is copied, so
    // an event that waits is listed in the frame that applies it, and just once.
    applied_.assign(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
    // Only clicks added since clicksBefore was read count as this frame's. With two left over and
    // one new, the list gets the third alone.
    if (uiClicks_.size() > clicksBefore)
        clicksThisFrame_.assign(uiClicks_.begin() + static_cast<std::ptrdiff_t>(clicksBefore), uiClicks_.end());
    // Must follow the whole queue: several moves in one frame then give a single touch with their
    // total delta.
    UpdateTouch();
}

// Copies the state as readers see it now. Waiting events, the script's position and pending UI
// clicks are not part of it.
InputModule::FrameState InputModule::SaveFrame() const {
    FrameState state;
    std::copy(std::begin(held_), std::end(held_), state.held);
    std::copy(std::begin(down_), std::end(down_), state.down);
    std::copy(std::begin(up_), std::end(up_), state.up);
    state.heldKeys = heldKeys_;
    state.downKeys = downKeys_;
    state.upKeys = upKeys_;
    state.pointer = pointer_;
    state.touches = touches_;
    state.pads = pads_;
    std::copy(std::begin(padHeld_), std::end(padHeld_), state.padHeld);
    std::copy(std::begin(axes_), std::end(axes_), state.axes);
    state.focused = focused_;
    return state;
}

void InputModule::RestoreFrame(const FrameState& state) {
    std::copy(std::begin(state.held), std::end(state.held), held_);
    std::copy(std::begin(state.down), std::end(state.down), down_);
    std::copy(std::begin(state.up), std::end(state.up), up_);
    heldKeys_ = state.heldKeys;
    downKeys_ = state.downKeys;
    upKeys_ = state.upKeys;
    pointer_ = state.pointer;
    touches_ = state.touches;
    // UpdateTouch leaves these two equal at the end of a frame, so the next frame's touch delta is
    // measured from the restored pointer and not from where this run's pointer was.
    touchPosition_ = pointer_;
    pads_ = state.pads;
    std::copy(std::begin(state.padHeld), std::end(state.padHeld), padHeld_);
    std::fill(std::begin(padDown_), std::end(padDown_), false);
    std::fill(std::begin(padUp_), std::end(padUp_), false);
    std::copy(std::begin(state.axes), std::end(state.axes), axes_);
    focused_ = state.focused;
    focusLost_ = focusGained_ = false;
    // Events still waiting are dropped, or the next PreUpdate would apply them on top of the
    // restored state.
    queue_.clear();
}

// Steps are taken strictly in script order: the first one not yet due stops the loop, even if a
// later one is due already. Both triggers compare with "at or after", so a step whose exact frame
// was passed over still runs.
void InputModule::QueueDueSteps() {
    const TimeState& time = Engine::Current().Timing();
    using Action = InputScriptStep::Action;
    while (nextStep_ < script_.steps.size()) {
        const InputScriptStep& step = script_.steps[nextStep_];
        const bool due = step.trigger == InputScriptStep::Trigger::Frame
                             ? time.FrameCount() >= step.frame
                             : time.UnscaledTime() + kStepTimeTolerance >= step.time;
        if (!due) break;
        // Advance before acting, so that each step is used once, whatever becomes of its events.
        ++nextStep_;
        InputEvent event;
        event.position = step.position;
        event.key = step.key;
        event.pad = step.pad;
        // One field serves several kinds of event: Apply reads button as a mouse button, ApplyPad
        // as a pad button or an axis number.
        event.button = step.padControl;
        event.value = step.value;
        auto queue = [&](InputEvent::Kind kind) {
            event.kind = kind;
            Queue(event);
        };
        // A tap's or a key's release is queued with its press; Apply holds it back a frame.
        switch (step.action) {
            case Action::Tap: queue(InputEvent::Kind::ButtonDown); queue(InputEvent::Kind::ButtonUp); break;
            case Action::Down: queue(InputEvent::Kind::ButtonDown); break;
            case Action::Move: queue(InputEvent::Kind::PointerMove); break;
            case Action::Up: queue(InputEvent::Kind::ButtonUp); break;
            case Action::Key: queue(InputEvent::Kind::KeyDown); queue(InputEvent::Kind::KeyUp); break;
            case Action::KeyDown: queue(InputEvent::Kind::KeyDown); break;
            case Action::KeyUp: queue(InputEvent::Kind::KeyUp); break;
            // Clicks bypass the event queue, so an event that is waiting does not delay them.
            case Action::Click: uiClicks_.push_back(step.path); break;
            case Action::PadAdd: queue(InputEvent::Kind::PadAdded); break;
            case Action::PadRemove: queue(InputEvent::Kind::PadRemoved); break;
            case Action::Pad: queue(InputEvent::Kind::PadButtonDown); queue(InputEvent::Kind::PadButtonUp); break;
            case Action::PadDown: queue(InputEvent::Kind::PadButtonDown); break;
            case Action::PadUp: queue(InputEvent::Kind::PadButtonUp); break;
            case Action::Axis: queue(InputEvent::Kind::PadAxisMove); break;
            case Action::Focus:
                // As the window does: losing the focus lets go of everything first.
                if (!step.focused) queue(InputEvent::Kind::ReleaseAll);
                event.focused = step.focused;
                queue(InputEvent::Kind::Focus);
                break;
        }
    }
}

// True means the event is finished with, including when it was ignored or changed nothing; false
// means try again next frame. Returning false for an event that can never apply would jam the
// queue for good, which is why unknown buttons return true.
bool InputModule::Apply(const InputEvent& event) {
    const int b = event.button;
    switch (event.kind) {
        case InputEvent::Kind::PointerMove:
            pointer_ = event.position;
            return true;
        case InputEvent::Kind::ButtonDown:
            if (!ValidButton(b)) return true;
            // The button was released earlier in this frame, and pressing it now would make it
            // read as down and up at once. The pointer is set only after this check, so a waiting
            // press does not move it early.
            if (up_[b]) return false;
            pointer_ = event.position;
            // A second press without a release between them is no new press, so down_ is not set
            // again.
            if (!held_[b]) held_[b] = down_[b] = true;
            return true;
        case InputEvent::Kind::ButtonUp:
            if (!ValidButton(b)) return true;
            if (down_[b]) return false;
            pointer_ = event.position;
            if (held_[b]) {
                held_[b] = false;
                up_[b] = true;
            }
            return true;
        case InputEvent::Kind::KeyDown:
            if (Contains(upKeys_, event.key)) return false;
            if (!Contains(heldKeys_, event.key)) {
                heldKeys_.push_back(event.key);
                downKeys_.push_back(event.key);
            }
            return true;
        case InputEvent::Kind::KeyUp:
            // A key pressed in this frame keeps its release waiting, so it reads as held for at
            // least one frame.
            if (Contains(downKeys_, event.key)) return false;
            if (auto it = std::find(heldKeys_.begin(), heldKeys_.end(), event.key); it != heldKeys_.end()) {
                heldKeys_.erase(it);
                upKeys_.push_back(event.key);
            }
            return true;
        case InputEvent::Kind::PadAdded:
        case InputEvent::Kind::PadRemoved:
        case InputEvent::Kind::PadButtonDown:
        case InputEvent::Kind::PadButtonUp:
        case InputEvent::Kind::PadAxisMove:
            return ApplyPad(event);
        case InputEvent::Kind::ReleaseAll:
            // Any fresh press, on mouse, keys or pad, holds back the whole release, so that each
            // is seen for its frame before everything is let go.
            if (!downKeys_.empty() || std::find(std::begin(down_), std::end(down_), true) != std::end(down_) ||
                std::find(std::begin(padDown_), std::end(padDown_), true) != std::end(padDown_))
                return false;
            ReleasePad();
            for (int i = 0; i < kMouseButtons; ++i) {
                up_[i] = held_[i];
                held_[i] = false;
            }
            upKeys_.insert(upKeys_.end(), heldKeys_.begin(), heldKeys_.end());
            heldKeys_.clear();
            return true;
        case InputEvent::Kind::Focus:
            // Only a real change raises a flag. Focus changes never wait, so losing and regaining
            // it in one frame sets both focusLost_ and focusGained_ and ends with focused_ true.
            if (event.focused == focused_) return true;
            focused_ = event.focused;
            (focused_ ? focusGained_ : focusLost_) = true;
            return true;
    }
    return true;
}

// Follows the same true and false rule as Apply. Buttons and axes count only from the pad at the
// front of pads_; those of the others are dropped, not remembered for when they take over.
bool InputModule::ApplyPad(const InputEvent& event) {
    const bool active = !pads_.empty() && event.pad == pads_.front();
    const int b = event.button;
    switch (event.kind) {
        case InputEvent::Kind::PadAdded:
            if (std::find(pads_.begin(), pads_.end(), event.pad) != pads_.end()) return true;
            pads_.push_back(event.pad);
            // Only a pad that becomes the driving one reads as plugged in; a second pad just joins
            // the line.
            if (pads_.size() == 1) padPlugged_ = true;
            return true;
        case InputEvent::Kind::PadRemoved: {
            const auto it = std::find(pads_.begin(), pads_.end(), event.pad);
            if (it == pads_.end()) return true;
            if (active) {
                // A press made just before the cable came out is still seen for its frame.
                if (std::find(std::begin(padDown_), std::end(padDown_), true) != std::end(padDown_)) return false;
                // Release before the erase below, because the next pad becomes the driver at once.
                // With pads 3 and 5, removing 3 makes 5 active, and it must not inherit buttons or
                // axes held on 3.
                ReleasePad();
                padUnplugged_ = true;
            }
            pads_.erase(it);
            return true;
        }
        case InputEvent::Kind::PadButtonDown:
            if (!active || b < 0 || b >= kPadButtons) return true;
            if (padUp_[b]) return false;
            if (!padHeld_[b]) padHeld_[b] = padDown_[b] = true;
            return true;
        case InputEvent::Kind::PadButtonUp:
            if (!active || b < 0 || b >= kPadButtons) return true;
            if (padDown_[b]) return false;
            if (padHeld_[b]) {
                padHeld_[b] = false;
                padUp_[b] = true;
            }
            return true;
        case InputEvent::Kind::PadAxisMove:
            // Axes have no down or up to protect, so moves never wait and the last one applied in
            // a frame wins. Values are kept within -1 to 1, so 1.5 reads as 1.
            if (active && b >= 0 && b < kPadAxes) axes_[b] = std::clamp(event.value, -1.0f, 1.0f);
            return true;
        default:
            return true;
    }
}

void InputModule::ReleasePad() {
    for (int i = 0; i < kPadButtons; ++i) {
        // Keeps releases already seen in this frame and adds those of the buttons still held.
        padUp_[i] = padUp_[i] || padHeld_[i];
        padHeld_[i] = false;
    }
    std::fill(std::begin(axes_), std::end(axes_), 0.0f);
}

// Only the press is taken. The key stays in heldKeys_, so its release still reads as up later, and
// a repeated KeyDown makes no new press.
void InputModule::ConsumeKeyDown(KeyCode key) { std::erase(downKeys_, key); }

// Needs the final button flags and pointer of the frame, and at most one touch comes out. Apply
// keeps down_ and up_ from both being set by one click, so Began and Ended fall in different
// frames.
void InputModule::UpdateTouch() {
    touches_.clear();
    if (down_[0]) {
        touches_.push_back({0, pointer_, {0.0f, 0.0f}, TouchPhase::Began});
    } else if (up_[0]) {
        touches_.push_back({0, pointer_, pointer_ - touchPosition_, TouchPhase::Ended});
    } else if (held_[0]) {
        // The delta runs from the previous frame's pointer: from (10, 10) to (13, 10) it is (3, 0)
        // and the phase is Moved. With no motion it is Stationary.
        const glm::vec2 delta = pointer_ - touchPosition_;
        const bool moved = delta.x != 0.0f || delta.y != 0.0f;
        touches_.push_back({0, pointer_, delta, moved ? TouchPhase::Moved : TouchPhase::Stationary});
    }
    // Updated with no button held too, so that a touch never starts out with a stale position.
    touchPosition_ = pointer_;
}

bool InputModule::GetMouseButton(int button) const { return ValidButton(button) && held_[button]; }
bool InputModule::GetMouseButtonDown(int button) const { return ValidButton(button) && down_[button]; }
bool InputModule::GetMouseButtonUp(int button) const { return ValidButton(button) && up_[button]; }
// Key 0 reads as not pressed in all three queries, even if an event carrying it has put it in the
// lists.
bool InputModule::GetKey(KeyCode key) const { return key != 0 && Contains(heldKeys_, key); }
bool InputModule::GetKeyDown(KeyCode key) const { return key != 0 && Contains(downKeys_, key); }
bool InputModule::GetKeyUp(KeyCode key) const { return key != 0 && Contains(upKeys_, key); }

// The swap empties the list as it hands it over. Clicks nobody takes stay across frames until a
// blocked frame clears them.
std::vector<std::string> InputModule::TakePendingUiClicks() {
    std::vector<std::string> clicks;
    clicks.swap(uiClicks_);
    return clicks;
}

namespace {
// Looked up anew on each call; no reference is kept here between calls.
InputModule& Active() { return RequireModule<InputModule>("Input"); }
}  // namespace

bool Input::GetMouseButton(int button) { return Active().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return Active().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return Active().GetMouseButtonUp(button); }
bool Input::GetKey(KeyCode key) { return Active().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return Active().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return Active().GetKeyUp(key); }
bool Input::GetKey(std::string_view keyName) { return Active().GetKey(KeyFromName(keyName)); }
bool Input::GetKeyDown(std::string_view keyName) { return Active().GetKeyDown(KeyFromName(keyName)); }
bool Input::GetKeyUp(std::string_view keyName) { return Active().GetKeyUp(KeyFromName(keyName)); }
// The two presses are separate: consuming the back key's press leaves a press of the pad's B in
// the same frame still reading as back, and the reverse.
bool Input::GetBackKeyDown() {
    const InputModule& input = Active();
    return input.GetKeyDown(BackKey()) || input.GetPadButtonDown(PadButton::B);
}
bool Input::PadConnected() { return Active().PadConnected(); }
bool Input::GetPadButton(PadButton button) { return Active().GetPadButton(button); }
bool Input::GetPadButtonDown(PadButton button) { return Active().GetPadButtonDown(button); }
bool Input::GetPadButtonUp(PadButton button) { return Active().GetPadButtonUp(button); }
float Input::GetPadAxis(PadAxis axis) { return Active().GetPadAxis(axis); }
bool Input::PadUnplugged() { return Active().PadUnplugged(); }
glm::vec2 Input::MousePosition() { return Active().MousePosition(); }
int Input::TouchCount() { return Active().TouchCount(); }
// This refers to the module's own list, which the next PreUpdate rewrites; copy it to keep it
// longer.
const std::vector<Touch>& Input::Touches() { return Active().Touches(); }
std::vector<std::string> Input::TakePendingUiClicks() { return Active().TakePendingUiClicks(); }
bool Input::HasFocus() { return Active().HasFocus(); }
bool Input::FocusLost() { return Active().FocusLost(); }
bool Input::FocusGained() { return Active().FocusGained(); }
void Input::RequestPointerShape(PointerShape shape) { Active().RequestPointerShape(shape); }

// With no touch this frame even index 0 throws, so check TouchCount first. The reference is good
// only until the next PreUpdate rebuilds the list.
const Touch& Input::GetTouch(int index) {
    const std::vector<Touch>& touches = Active().Touches();
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("Input::GetTouch(" + std::to_string(index) + "): there are " +
                                std::to_string(touches.size()) + " touches");
    return touches[static_cast<std::size_t>(index)];
}

}  // namespace engine
