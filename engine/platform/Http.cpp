/*
 * Downloads run on the game's own thread through one libcurl multi handle. Get starts a transfer
 * and returns a shared request; Perform moves the transfers on, and Collect records each result
 * and frees its handle. A finished request waits in finished_ until PreUpdate sets its done flag,
 * so accepted requests change state for the game at one point in the frame. Requests that fail
 * inside Get are done on return. Progress is made only inside PreUpdate and WaitForOutstanding.
 */
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/Log.h"
#include "engine/platform/ModuleAccess.h"

namespace engine {
namespace {

bool IsHttpUrl(std::string_view url) {
    // The C string handed to libcurl would end at the zero byte, and only the part before it would
    // be checked.
    if (url.find('\0') != std::string_view::npos) return false;
    const std::string text(url);
    CURLU* parsed = curl_url();
    bool ok = false;
    // Without CURLU_GUESS_SCHEME a URL must name its scheme; without
    // CURLU_ALLOW_SPACE a space makes it invalid.
    if (parsed && curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
            ok = std::string_view(scheme) == "http" || std::string_view(scheme) == "https";
            curl_free(scheme);
        }
    }
    curl_url_cleanup(parsed);
    return ok;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace

HttpModule::HttpModule() {
    // The static runs the global start-up once per process, however many modules are made; later
    // ones see the same result.
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (global != CURLE_OK) Log::Error(std::string("HTTP: libcurl cannot start: ") + curl_easy_strerror(global));
    multi_ = curl_multi_init();
}

HttpModule::~HttpModule() {
    for (const auto& request : running_) {
        // Easy handles must leave the multi handle before it is cleaned up below. Callers may
        // still hold these requests, so they are given an error and marked done rather than left
        // pending for good.
        Release(*request);
        request->error_ = "abandoned: the engine shut down";
        request->done_ = true;
    }
    // These already have their result and lack only the flag that PreUpdate would have set.
    for (const auto& request : finished_) request->done_ = true;
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::size_t HttpModule::Receive(char* data, std::size_t size, std::size_t count, void* target) {
    auto* request = static_cast<HttpRequest*>(target);
    const std::size_t bytes = size * count;
    // Called once for each piece of the body, so the limit applies to the running total; a body of
    // exactly kMaxBodyBytes is accepted. The flag lets Collect tell this abort from other write
    // errors.
    if (request->body_.size() + bytes > kMaxBodyBytes) {
        request->tooLarge_ = true;
        return 0;  // makes libcurl abort the transfer
    }
    request->body_.append(data, bytes);
    return bytes;
}

std::shared_ptr<HttpRequest> HttpModule::Get(std::string_view url, double timeoutSeconds) {
    auto request = std::make_shared<HttpRequest>();
    request->url_ = std::string(url);
    // Zero, negative and NaN timeouts all fail the comparison and get the default.
    request->timeoutSeconds_ = timeoutSeconds > 0.0 ? timeoutSeconds : kDefaultTimeoutSeconds;
    if (!IsHttpUrl(url)) {
        request->error_ = "not an http or https URL";
        request->done_ = true;
        Log::Warning("HTTP: refused to GET \"" + request->url_ + "\": not an http or https URL");
        return request;
    }
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        request->error_ = "libcurl is not available";
        request->done_ = true;
        return request;
    }
    // libcurl takes 0 as no time limit, so tiny values are raised to 1 ms: 0.0004 s rounds to 0
    // and becomes 1, while 2.5 s becomes 2500.
    const long timeoutMs = std::max(1L, std::lround(request->timeoutSeconds_ * 1000.0));
    curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // IsHttpUrl saw only the first address; this holds redirects to the same two schemes.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Signals would reach the game's own thread; the resolver times out by itself.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A proxy set in the environment is used, but never for the machine itself.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Bowstand");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpModule::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    // Lets Perform find the request from the handle that libcurl reports as finished.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        request->error_ = "libcurl refused the request";
        request->done_ = true;
        return request;
    }
    request->handle_ = easy;
    // libcurl holds only raw pointers to the request. This shared pointer keeps it alive during
    // the transfer even if the caller drops its own.
    running_.push_back(request);
    return request;
}

void HttpModule::Collect(HttpRequest& request, int result) {
    const auto code = static_cast<CURLcode>(result);
    // The status must be read before Release destroys the handle.
    curl_easy_getinfo(static_cast<CURL*>(request.handle_), CURLINFO_RESPONSE_CODE, &request.status_);
    Release(request);
    if (code == CURLE_OK) {
        // The transfer itself worked, so the body stays readable beside the error, unlike the
        // failures below, which clear it.
        if (request.status_ >= 400) request.error_ = "HTTP status " + std::to_string(request.status_);
        return;
    }
    request.body_.clear();
    // Tested first, because libcurl reports the abort from Receive as a plain write error.
    if (request.tooLarge_)
        request.error_ = "answer longer than " + std::to_string(kMaxBodyBytes) + " bytes";
    else if (code == CURLE_OPERATION_TIMEDOUT)
        request.error_ = "no answer within " + Seconds(request.timeoutSeconds_) + " s";
    else
        request.error_ = curl_easy_strerror(code);
}

void HttpModule::Release(HttpRequest& request) {
    if (!request.handle_) return;
    auto* easy = static_cast<CURL*>(request.handle_);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl_easy_cleanup(easy);
    // A null handle marks the request as finished for the partition in Perform, and makes a second
    // Release do nothing.
    request.handle_ = nullptr;
}

void HttpModule::Perform() {
    if (running_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        // The result is passed by value because the message is no longer valid once Collect has
        // removed the handle.
        if (request) Collect(*request, message->data.result);
    }
    // In the order they were started, so that done flags flip in a repeatable order.
    auto firstRunning = std::stable_partition(running_.begin(), running_.end(),
                                              [](const auto& request) { return request->handle_ == nullptr; });
    // With A, B and C running and A and C finished, the partition gives A, C, B; A and C move here
    // and B stays in running_.
    finished_.insert(finished_.end(), running_.begin(), firstRunning);
    running_.erase(running_.begin(), firstRunning);
}

void HttpModule::PreUpdate() {
    // Transfers that finish in this very call are marked done in the same frame.
    Perform();
    for (const auto& request : finished_) request->done_ = true;
    finished_.clear();
}

// Blocks until no transfer is running. The done flags still wait for the next PreUpdate, so a
// caller that needs them must let it run.
void HttpModule::WaitForOutstanding() {
    Perform();
    while (!running_.empty()) {
        // Wakes on socket activity or libcurl's own next deadline, whichever is first.
        curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, 1000, nullptr);
        Perform();
    }
}

std::shared_ptr<HttpRequest> Http::Get(std::string_view url, double timeoutSeconds) {
    return RequireModule<HttpModule>("Http").Get(url, timeoutSeconds);
}

void Http::WaitForOutstanding() { RequireModule<HttpModule>("Http").WaitForOutstanding(); }

}  // namespace engine
