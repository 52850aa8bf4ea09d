#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Module.h"

namespace engine {

// One HTTP GET. It is done from the PreUpdate of the frame its answer was collected
// in (never in the middle of a frame), and then holds the answer or the failure.
class HttpRequest {
public:
    const std::string& Url() const { return url_; }
    bool IsDone() const { return done_; }
    // Empty when the server answered with a status below 400; otherwise why not.
    // The text depends only on what happened, never on timings, so it can go to a report.
    const std::string& Error() const { return error_; }
    bool Succeeded() const { return done_ && error_.empty(); }
    // The answer's body (also for a status of 400 or more).
    const std::string& Body() const { return body_; }
    // The HTTP status; 0 when no answer came.
    long Status() const { return status_; }

private:
    friend class HttpModule;
    std::string url_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    double timeoutSeconds_ = 0.0;
    bool done_ = false;
    bool tooLarge_ = false;
    void* handle_ = nullptr;  // the transfer, while it runs
};

// HTTP GET on libcurl's multi interface, driven from the frame loop: PreUpdate
// advances the transfers without blocking and marks the finished ones done. No
// thread of ours is involved.
//
// Determinism: the headless runner calls WaitForOutstanding between frames, so every
// request started in frame N is done in frame N + 1, whatever the network's speed;
// a request can't take longer than its own time-out.
class HttpModule : public Module {
public:
    static constexpr double kDefaultTimeoutSeconds = 10.0;
    // A longer answer is cut off and fails: answers come from outside.
    static constexpr std::size_t kMaxBodyBytes = 16u << 20;

    HttpModule();
    ~HttpModule() override;
    HttpModule(const HttpModule&) = delete;
    HttpModule& operator=(const HttpModule&) = delete;

    // Starts a GET of an http or https URL, limited to `timeoutSeconds` as a whole
    // (connecting included; a non-positive value means kDefaultTimeoutSeconds).
    // Any other URL gives a request that is done at once, with an error.
    std::shared_ptr<HttpRequest> Get(std::string_view url, double timeoutSeconds);

    // Blocks until every running request has its answer or has timed out. They are
    // marked done at the next PreUpdate.
    void WaitForOutstanding();
    // Requests not yet marked done.
    std::size_t OutstandingCount() const { return running_.size() + finished_.size(); }

    void PreUpdate() override;

private:
    // Advances the transfers and moves the finished ones to finished_.
    void Perform();
    void Collect(HttpRequest& request, int result);
    void Release(HttpRequest& request);
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* request);

    void* multi_ = nullptr;
    std::vector<std::shared_ptr<HttpRequest>> running_;
    std::vector<std::shared_ptr<HttpRequest>> finished_;
};

// Shorthand for the running engine's HTTP client.
class Http {
public:
    static std::shared_ptr<HttpRequest> Get(std::string_view url, double timeoutSeconds);
    static void WaitForOutstanding();
};

}  // namespace engine
