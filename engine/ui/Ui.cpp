/*
 * Connects the UI to the engine in two independent steps: InstallUi adds the module that runs it,
 * and RegisterUiComponents ties the type names used in templates to their component classes.
 */
#include "engine/ui/Ui.h"

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawCache.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PixelateTransition.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneTransition.h"
#include "engine/ui/ScreenPixelate.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace engine {

// Calling it again is harmless: the module already there is returned, with no warning and no
// second instance. A missing input or render module only logs a warning, and the UI module is
// still added.
UiModule& InstallUi(Engine& engine) {
    if (UiModule* existing = engine.GetModule<UiModule>()) return *existing;
    // This looks only at what is installed at the moment of the call, so an input module added
    // afterwards doesn't prevent the warning.
    if (!engine.GetModule<InputModule>())
        Log::Warning("the UI module was installed before the input module: pointer events and scripted clicks wait for it");
    if (!engine.GetModule<RenderModule>()) Log::Warning("the UI module was installed without a render module: canvases are not drawn");
    return engine.EmplaceModule<UiModule>();
}

// Call it before reading templates that use these types. The strings are what templates refer to,
// so changing one breaks the templates that use it, while a class can be renamed freely if its
// string stays.
void RegisterUiComponents() {
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Mask>("Mask");
    ComponentRegistry::Register<DrawCache>("DrawCache");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<SceneTransition>("SceneTransition");
    ComponentRegistry::Register<ScreenPixelate>("ScreenPixelate");
    ComponentRegistry::Register<PixelateTransition>("PixelateTransition");
}

}  // namespace engine
