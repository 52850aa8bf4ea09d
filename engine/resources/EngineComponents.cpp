#include "engine/resources/ComponentRegistry.h"

namespace engine {

// Every engine folder with components adds its registration here.
void RegisterEngineComponents() {}

}  // namespace engine
