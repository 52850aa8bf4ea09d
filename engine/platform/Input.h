#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Module.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/Keys.h"
#include "engine/platform/Letterbox.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// How the pointer looks: the desktop's arrow, or the bow-sight where a click shoots.
enum class PointerShape { Arrow, Aim };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f, 0.0f};       // logical pixels from the bottom-left
    glm::vec2 deltaPosition{0.0f, 0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The input of the current frame: mouse buttons, keys, the pointer and touches, all
// in logical screen pixels (see LogicalScreen).
//
// The state changes only in PreUpdate, which applies the events queued since the
// previous frame, so every reader in a frame sees the same input, and a press or a
// release reads as "down" or "up" for exactly one frame. A release queued in the
// same frame as its press waits for the next frame (and whatever was queued after
// it waits too), so the quickest click is still seen held for one frame.
//
// The mouse is the finger: the left button held is touch 0, as phone games expect.
// (A touchscreen works through the mouse events SDL makes from its first finger.)
//
// Two backends feed the queue: the window's SDL events (HandleSdlEvent), and an
// input script (SetScript), whose due steps are queued at the start of each frame.
// Clicks on UI nodes by path are not pointer input: they wait in a list that the
// UI takes with TakePendingUiClicks.
class InputModule : public Module {
public:
    static constexpr int kMouseButtons = 3;

    // Must come before the modules that read input: it is first in InstallPlatform.
    void PreUpdate() override;

    // --- Backends
    void Queue(const InputEvent& event);
    // Mouse motion and buttons, keys (repeats ignored) and loss of focus (which
    // releases everything held); other events are ignored.
    void HandleSdlEvent(const SDL_Event& event, const LetterboxMapping& mapping);
    void SetScript(InputScript script);
    // Throws ContentError for a file that can't be read or a malformed script.
    void LoadScript(const std::filesystem::path& file);
    // Steps of the script still to come.
    std::size_t ScriptStepsLeft() const { return script_.steps.size() - nextStep_; }

    // While anything holds a block (a scene transition covering the screen), input
    // that arrives is dropped, scripted clicks included, and whatever was held is let
    // go without a release: nothing under the cover hears it.
    void Block() { ++blocks_; }
    void Unblock() { if (blocks_ > 0) --blocks_; }
    bool IsBlocked() const { return blocks_ > 0; }

    // --- The current frame
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    glm::vec2 MousePosition() const { return pointer_; }
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }

    // Whether the window has the keyboard focus, and whether that changed this frame.
    // A block does not hide these: they are the window's state, not input to a screen.
    bool HasFocus() const { return focused_; }
    bool FocusLost() const { return focusLost_; }
    bool FocusGained() const { return focusGained_; }

    // The shape the pointer should take this frame; Arrow unless something asks
    // otherwise after this frame's PreUpdate. The window shows it at the end of the frame.
    void RequestPointerShape(PointerShape shape) { pointerShape_ = shape; }
    PointerShape WantedPointerShape() const { return pointerShape_; }

    // UI node paths clicked by the script, oldest first; the list is emptied.
    std::vector<std::string> TakePendingUiClicks();
    const std::vector<std::string>& PendingUiClicks() const { return uiClicks_; }

private:
    void QueueDueSteps();
    // False when the event would undo a change already made this frame.
    bool Apply(const InputEvent& event);
    void UpdateTouch();
    void ApplyFocusOnly();

    // Input of the frame.
    bool held_[kMouseButtons] = {};
    bool down_[kMouseButtons] = {};
    bool up_[kMouseButtons] = {};
    std::vector<KeyCode> heldKeys_;
    std::vector<KeyCode> downKeys_;
    std::vector<KeyCode> upKeys_;
    glm::vec2 pointer_{0.0f, 0.0f};
    glm::vec2 touchPosition_{0.0f, 0.0f};
    std::vector<Touch> touches_;

    std::vector<InputEvent> queue_;
    InputScript script_;
    std::size_t nextStep_ = 0;
    std::vector<std::string> uiClicks_;
    int blocks_ = 0;
    bool focused_ = true;
    bool focusLost_ = false;
    bool focusGained_ = false;
    PointerShape pointerShape_ = PointerShape::Arrow;
};

// Shorthand for the running engine's input, for game code.
class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By SDL key name ("Escape", "Z"); an unknown name is never held.
    static bool GetKey(std::string_view keyName);
    static bool GetKeyDown(std::string_view keyName);
    static bool GetKeyUp(std::string_view keyName);
    // The device's back key (Escape) went down this frame: screens answer it as "back".
    static bool GetBackKeyDown();
    static glm::vec2 MousePosition();
    static int TouchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();
    static std::vector<std::string> TakePendingUiClicks();
    static bool HasFocus();
    static bool FocusLost();
    static bool FocusGained();
    static void RequestPointerShape(PointerShape shape);
};

}  // namespace engine
