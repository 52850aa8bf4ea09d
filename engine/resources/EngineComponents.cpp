#include "engine/resources/ComponentRegistry.h"

#include "engine/anim/Anim.h"
#include "engine/audio/Audio.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Ui.h"

namespace engine {

// Every engine folder with components adds its registration here.
void RegisterEngineComponents() {
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterAudioComponents();
    RegisterAnimComponents();
    RegisterUiComponents();
}

}  // namespace engine
