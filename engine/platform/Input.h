#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Module.h"
#include "engine/platform/Gamepad.h"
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
// Game controllers: every plugged-in pad is known, and the first one plugged in
// drives the game (when it goes, the next one takes over). Its buttons follow the
// same one-frame down and up rules as the keys; its axes read as they were last
// reported. A pad's departure releases whatever it held and reads as "unplugged"
// for that frame.
//
// Two backends feed the queue: the window's SDL events (HandleSdlEvent), and an
// input script (SetScript), whose due steps are queued at the start of each frame.
// Clicks on UI nodes by path are not pointer input: they wait in a list that the
// UI takes with TakePendingUiClicks.
class InputModule : public Module {
public:
    static constexpr int kMouseButtons = 3;

    InputModule() = default;
    InputModule(const InputModule&) = delete;
    InputModule& operator=(const InputModule&) = delete;
    ~InputModule() override;

    // Everything a frame's readers see, so that another run can take over from it.
    struct FrameState {
        bool held[kMouseButtons] = {};
        bool down[kMouseButtons] = {};
        bool up[kMouseButtons] = {};
        std::vector<KeyCode> heldKeys;
        std::vector<KeyCode> downKeys;
        std::vector<KeyCode> upKeys;
        glm::vec2 pointer{0.0f, 0.0f};
        std::vector<Touch> touches;
        std::vector<int> pads;  // the connected controllers, the driving one first
        bool padHeld[kPadButtons] = {};
        float axes[kPadAxes] = {};
        bool focused = true;
    };

    // Must come before the modules that read input: it is first in InstallPlatform.
    void PreUpdate() override;

    // --- Backends
    void Queue(const InputEvent& event);
    // Mouse motion and buttons, keys (repeats ignored) and loss of focus (which
    // releases everything held); other events are ignored.
    // Controllers are plugged in, unplugged, and their buttons and axes, once
    // StartControllers has run.
    void HandleSdlEvent(const SDL_Event& event, const LetterboxMapping& mapping);
    // Starts SDL's game controller support: pads already plugged in arrive as
    // plug-in events. False (with a warning) when SDL can't.
    bool StartControllers();
    void SetScript(InputScript script);
    // Throws ContentError for a file that can't be read or a malformed script.
    void LoadScript(const std::filesystem::path& file);
    // While muted, the window's events and the script are ignored: only Queue and
    // QueueUiClick feed the input (a replay plays its own).
    void MuteBackends(bool muted) { muted_ = muted; }
    void QueueUiClick(std::string path) { uiClicks_.push_back(std::move(path)); }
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
    // The driving pad: connected, its buttons, its axes, and whether it arrived or
    // went this frame.
    bool PadConnected() const { return !pads_.empty(); }
    int ActivePad() const { return pads_.empty() ? -1 : pads_.front(); }
    bool GetPadButton(PadButton button) const { return padHeld_[Index(button)]; }
    bool GetPadButtonDown(PadButton button) const { return padDown_[Index(button)]; }
    bool GetPadButtonUp(PadButton button) const { return padUp_[Index(button)]; }
    float GetPadAxis(PadAxis axis) const { return axes_[static_cast<int>(axis)]; }
    bool PadPlugged() const { return padPlugged_; }
    bool PadUnplugged() const { return padUnplugged_; }
    // Whoever acts on a press takes it: later readers in the frame see it as not
    // pressed (still held), so one press does one thing.
    void ConsumeKeyDown(KeyCode key);
    void ConsumePadButtonDown(PadButton button) { padDown_[Index(button)] = false; }
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }

    // What this frame's PreUpdate took in: the events applied, in order, and the UI
    // clicks that arrived (both kept until the next PreUpdate).
    const std::vector<InputEvent>& AppliedThisFrame() const { return applied_; }
    const std::vector<std::string>& ClicksThisFrame() const { return clicksThisFrame_; }
    FrameState SaveFrame() const;
    // The current frame reads as `state` from now on.
    void RestoreFrame(const FrameState& state);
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
    bool HandleSdlPad(const SDL_Event& event, InputEvent& input);
    bool ApplyPad(const InputEvent& event);
    void ReleasePad();
    void UpdateTouch();
    static int Index(PadButton button) { return static_cast<int>(button); }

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

    std::vector<int> pads_;  // connected, in the order they arrived
    bool padHeld_[kPadButtons] = {};
    bool padDown_[kPadButtons] = {};
    bool padUp_[kPadButtons] = {};
    float axes_[kPadAxes] = {};
    bool padPlugged_ = false;
    bool padUnplugged_ = false;
    // The window backend's open controllers (SDL_GameController*), by id.
    std::vector<std::pair<int, void*>> sdlPads_;
    bool controllersStarted_ = false;

    std::vector<InputEvent> queue_;
    InputScript script_;
    std::size_t nextStep_ = 0;
    std::vector<std::string> uiClicks_;
    int blocks_ = 0;
    bool muted_ = false;
    std::vector<InputEvent> applied_;
    std::vector<std::string> clicksThisFrame_;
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
    // The device's back key (Escape) or the pad's B went down this frame: screens
    // answer it as "back".
    static bool GetBackKeyDown();
    static glm::vec2 MousePosition();
    static bool PadConnected();
    static bool GetPadButton(PadButton button);
    static bool GetPadButtonDown(PadButton button);
    static bool GetPadButtonUp(PadButton button);
    static float GetPadAxis(PadAxis axis);
    static bool PadUnplugged();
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
