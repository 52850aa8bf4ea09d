#pragma once

namespace app {

// The demo scenes' behaviours, by the names their templates use.
void RegisterDemoComponents();

}  // namespace app
