/*
 * Logs a component's lifecycle hooks in the order they are called, as "label.Hook" lines, so that
 * tests can compare call orders, also across several components sharing one journal.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

// A component that writes every hook it receives into a shared journal.
class Recorder : public engine::ComponentT<Recorder> {
public:
    explicit Recorder(std::vector<std::string>* journal = nullptr, std::string label = "r")
        : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Runs after the note, so whatever the callback triggers is journalled behind this Update.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void()> onUpdate;

private:
    void Note(const char* hook) {
        if (journal_) journal_->push_back(label_ + "." + hook);
    }
    // Not owned: it must outlive the component, and null turns the notes off.
    std::vector<std::string>* journal_;
    std::string label_;
};
