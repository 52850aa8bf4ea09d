#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

// Shared by the fuzz targets. Each target defines LLVMFuzzerTestOneInput; the
// same source links either with libFuzzer or with ReplayMain.cpp, which feeds it
// every file of the target's corpus.
namespace fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input as JSON, or nothing when it is not JSON at all: the JSON parser has
// its own fuzzing, what matters here is what our readers make of a document.
inline std::optional<nlohmann::json> Json(const std::uint8_t* data, std::size_t size) {
    nlohmann::json root = nlohmann::json::parse(Bytes(data, size), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return std::nullopt;
    return root;
}

// Runs a reader on damaged content. A ContentError is the one answer a reader may
// give to bad content; any other exception escapes and counts as a finding.
template <class Read>
void ExpectContentErrorAtMost(Read&& read) {
    try {
        read();
    } catch (const engine::ContentError& e) {
        if (std::string_view(e.what()).empty()) __builtin_trap();  // an error must say where
    }
}

// A headless engine over the shipped content and an in-memory data folder, made
// fresh for each input so that no input sees what an earlier one saved.
std::unique_ptr<engine::Engine> FreshEngine(bool gameServices);

// The log (ours and protobuf's) goes nowhere: a million inputs would otherwise print a million errors.
void SilenceLog();

}  // namespace fuzz
