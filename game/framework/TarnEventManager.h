#pragma once
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/framework/Singleton.h"
#include "game/framework/TarnEventCallback.h"
#include "game/framework/TarnEventType.h"

namespace engine {
class Component;
}

namespace TarnGame {

// The game's publish/subscribe hub, reached as Singleton<TarnEventManager>::Instance()
// (or TarnEventManager::Instance()). Posting is synchronous and calls listeners in
// the order they were added.
class TarnEventManager {
public:
    using Sender = TarnEventCallback::Sender;
    using Chain = std::vector<TarnEventCallback>;

    static TarnEventManager& Instance() { return Singleton<TarnEventManager>::Instance(); }

    void AddListener(TarnEventType eventType, const TarnEventCallback& callback);
    void RemoveListener(TarnEventType eventType, const TarnEventCallback& callback);
    void RemoveAllListener(TarnEventType eventType);
    void PostNotification(TarnEventType eventType, Sender sender, const TarnEventArgs& args = TarnEventArgs::Empty());
    // Posts after `delayTime` seconds of game time from a sequence on `owner`, so the
    // post dies with the owner; at once when the delay is 0 or less. The sender is
    // held weakly: if it is gone by then, the post carries no sender.
    void PostNotificationDelay(TarnEventType eventType, Sender sender, std::shared_ptr<const TarnEventArgs> args,
                               engine::Component* owner, float delayTime);

    bool HasListeners(TarnEventType eventType) const { return chains_.contains(eventType); }
    std::size_t ListenerCount(TarnEventType eventType) const;

    // Raised at the start of every post, whether or not anyone listens (the run report
    // records these).
    engine::Event<TarnEventType, Sender> posted;
    // Raised at the end of every post, once every listener has run (or none was there).
    engine::Event<TarnEventType, Sender> handled;

private:
    friend class Singleton<TarnEventManager>;
    TarnEventManager() = default;

    // A post walks the chain it started with: a chain that a post is walking is
    // replaced, not changed; one that nobody walks is changed in place, so units
    // coming and going do not allocate.
    Chain& Writable(std::shared_ptr<Chain>& chain);

    std::map<TarnEventType, std::shared_ptr<Chain>> chains_;
    // The types already posted without a listener.
    std::set<TarnEventType> unheard_;
};

}  // namespace TarnGame
