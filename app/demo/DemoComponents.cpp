/*
 * Ties each behaviour class to the string that templates name it by, so a name changed here must
 * be changed in the templates that use it as well.
 */
#include "app/demo/DemoComponents.h"

#include "app/demo/ButtonSound.h"
#include "app/demo/DialogShelf.h"
#include "app/demo/Orbit.h"
#include "app/demo/RayProbe.h"
#include "app/demo/UiGallery.h"
#include "engine/resources/ComponentRegistry.h"

namespace app {

void RegisterDemoComponents() {
    engine::ComponentRegistry::Register<ButtonSound>("ButtonSound");
    engine::ComponentRegistry::Register<DialogShelfScene>("DialogShelfScene");
    engine::ComponentRegistry::Register<Orbit>("Orbit");
    engine::ComponentRegistry::Register<RayProbe>("RayProbe");
    engine::ComponentRegistry::Register<UiGallery>("UiGallery");
}

}  // namespace app
