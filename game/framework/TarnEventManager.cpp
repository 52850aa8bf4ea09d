/*
 * Keeps a list of callbacks for each event type and runs that list when the type is posted. A post
 * takes a share of the list it starts with, and adding or removing goes through Writable, which
 * copies a list that is still shared. Callbacks may therefore subscribe, unsubscribe or post again
 * while a post is running. A delayed post is a sequence on its owner that waits and then makes an
 * ordinary post.
 */
#include "game/framework/TarnEventManager.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/platform/Log.h"

namespace TarnGame {
namespace {

// The parameters are taken by value because they must outlive the caller: the sequence reads them
// after the wait.
engine::Sequence PostLater(TarnEventType eventType, engine::Ref<engine::Object> sender,
                           std::shared_ptr<const TarnEventArgs> args, float delayTime) {
    co_await engine::WaitSeconds(delayTime);
    TarnEventManager::Instance().PostNotification(eventType, sender.Get(), args ? *args : TarnEventArgs::Empty());
}

}  // namespace

TarnEventManager::Chain& TarnEventManager::Writable(std::shared_ptr<Chain>& chain) {
    // The map alone gives a count of 1, and a running post makes it 2. The copy then replaces the
    // map's pointer, while the post keeps walking the old list.
    if (chain.use_count() > 1) chain = std::make_shared<Chain>(*chain);
    return *chain;
}

void TarnEventManager::AddListener(TarnEventType eventType, const TarnEventCallback& callback) {
    std::shared_ptr<Chain>& chain = chains_[eventType];
    if (!chain) chain = std::make_shared<Chain>();
    // Duplicates are not filtered: a callback added twice runs twice per post and needs two
    // removals.
    Writable(chain).push_back(callback);
}

void TarnEventManager::RemoveListener(TarnEventType eventType, const TarnEventCallback& callback) {
    auto it = chains_.find(eventType);
    if (it == chains_.end()) {
        engine::Log::Warning("移除时间回调失败，字典中无此类型事件");
        return;
    }
    const Chain& current = *it->second;
    // Searching from the back removes the newest of equal callbacks: A, B, A becomes A, B.
    for (std::size_t i = current.size(); i-- > 0;) {
        if (!(current[i] == callback)) continue;
        if (current.size() == 1) {
            // The entry goes with its last callback, since HasListeners looks only for the key and
            // an empty list would count as heard.
            chains_.erase(it);
            return;
        }
        Chain& chain = Writable(it->second);
        chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void TarnEventManager::RemoveAllListener(TarnEventType eventType) { chains_.erase(eventType); }

void TarnEventManager::PostNotification(TarnEventType eventType, Sender sender, const TarnEventArgs& args) {
    posted.Invoke(eventType, sender);
    auto it = chains_.find(eventType);
    if (it == chains_.end()) {
        // A screen that is not there yet leaves one type unheard all battle long: the
        // first post says so, the repeats would only bury the log.
        const bool first = unheard_.insert(eventType).second;
        engine::Log::Write(first ? engine::LogLevel::Warning : engine::LogLevel::Debug,
                           "发送 " + std::string(TarnEventTypeName(eventType)) + " 通知失败，无监听者");
    } else {
        // Holding the chain keeps it alive and unchanged while listeners add or remove.
        const std::shared_ptr<const Chain> chain = it->second;
        // A callback removed during this walk is still called; one added during it first hears the
        // next post.
        for (const TarnEventCallback& callback : *chain) callback(sender, args);
    }
    handled.Invoke(eventType, sender);
}

void TarnEventManager::PostNotificationDelay(TarnEventType eventType, Sender sender,
                                             std::shared_ptr<const TarnEventArgs> args, engine::Component* owner,
                                             float delayTime) {
    if (delayTime <= 0.0f) {
        PostNotification(eventType, sender, args ? *args : TarnEventArgs::Empty());
        return;
    }
    // A delayed post lives on its owner; without one there is nothing to wait on.
    if (!owner) {
        engine::Log::Error("delayed " + std::string(TarnEventTypeName(eventType)) + " has no owner and is dropped");
        return;
    }
    owner->StartSequence(PostLater(eventType, engine::Ref<engine::Object>(sender), std::move(args), delayTime));
}

std::size_t TarnEventManager::ListenerCount(TarnEventType eventType) const {
    auto it = chains_.find(eventType);
    return it == chains_.end() ? 0 : it->second->size();
}

}  // namespace TarnGame
