/*
 * A component for template tests: Read fills its reference and label from JSON, RemapRefs passes
 * the reference through a remap, and a counter records each wake.
 */
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "tests/support/FixtureConfig.h"

// A test component that points at another node of its tree.
struct Linker : engine::ComponentT<Linker> {
    engine::Ref<engine::Node> target;
    std::string label;
    int awakes = 0;

    void Awake() override { ++awakes; }
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override {
        reader.NodeRef(target, fields, "target");
        label = reader.Get<std::string>(fields, "label", "");
    }
    void RemapRefs(const engine::RefRemap& remap) override { remap(target); }

    // Call this before instantiating a template that names "Linker" as a component.
    static void Register() { engine::ComponentRegistry::Register<Linker>("Linker"); }
};
