/*
 * Each call goes to the running engine through Engine::Current(); no state is held here.
 */
#include "engine/platform/Application.h"

#include "engine/core/Engine.h"

namespace engine {

bool Application::IsHeadless() { return Engine::Current().Config().headless; }
void Application::Quit() { Engine::Current().RequestQuit(); }
bool Application::QuitRequested() { return Engine::Current().QuitRequested(); }

}  // namespace engine
