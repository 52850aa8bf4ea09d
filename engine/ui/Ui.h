#pragma once

namespace engine {

class Engine;
class UiModule;

// Adds the UI module. Install it after the platform (its PreUpdate must follow the
// input module's) and after the render module (canvases draw through it).
UiModule& InstallUi(Engine& engine);
// Registers the UI components for templates: Canvas, CanvasScaler, GraphicRaycaster,
// RectTransform, Image, Text, Button, Mask, RectMask2D, LayoutElement,
// HorizontalLayoutGroup, VerticalLayoutGroup, ScrollRect.
void RegisterUiComponents();

}  // namespace engine
