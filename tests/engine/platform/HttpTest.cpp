/*
 * Runs HttpModule against a small server on the same machine that either answers with a fixed
 * response or stays silent. Get returns a shared request object at once. For a URL that is
 * fetched, the outcome appears in that object when the engine steps a frame, so the tests wait for
 * the network first and then step. Refused URLs and an engine being destroyed finish a request
 * without a frame.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/platform/Http.h"
#include "engine/platform/Log.h"
#include "LocalHttpServer.h"

using namespace engine;

namespace {

// Content-Length is taken from the body, so a test can change the text without the two
// disagreeing.
std::string Response(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { engine.StepFrames(1); }

    // What the headless runner does between frames.
    void NextFrameAfterWaiting() {
        // Waiting alone doesn't mark a request done; the step after it hands the outcome over. In
        // the other order the frame could run before the answer has arrived.
        http.WaitForOutstanding();
        engine.StepFrames(1);
    }

    Engine engine;
    // Has to stay below engine: members are initialised in declaration order, and this reference
    // is made by calling into it.
    HttpModule& http = engine.EmplaceModule<HttpModule>();
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST_F(HttpTest, AnAnswerLandsOnTheFrameAfterTheRequestAndNeverMidFrame) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer, Response("200 OK", "1734000000"));
    const int startFrame = engine.FrameCount();
    auto request = http.Get(server.Url("/times.php"), 2.0);
    http.WaitForOutstanding();
    EXPECT_FALSE(request->IsDone()) << "done flags change only in PreUpdate";
    // A request still counts as outstanding when its answer has arrived but no frame has delivered
    // it.
    EXPECT_EQ(http.OutstandingCount(), 1u);
    engine.StepFrames(1);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(engine.FrameCount(), startFrame + 1);
    EXPECT_EQ(request->Error(), "");
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body(), "1734000000");
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"GET /times.php HTTP/1.1"});
    EXPECT_EQ(http.OutstandingCount(), 0u);
}

TEST_F(HttpTest, PollingFramesAloneFinishesARequest) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer, Response("200 OK", "pong"));
    auto request = http.Get(server.Url("/"), 2.0);
    // No WaitForOutstanding here, so frames have to pick up the answer by themselves. The 5 s
    // limit lies above the request's own 2 s time-out and keeps a request that never finishes from
    // hanging the test.
    const auto start = std::chrono::steady_clock::now();
    while (!request->IsDone() && SecondsSince(start) < 5.0) engine.StepFrames(1);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Body(), "pong");
}

TEST_F(HttpTest, AnErrorStatusIsAnErrorWithItsBody) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer, Response("404 Not Found", "no such page"));
    auto request = http.Get(server.Url("/missing"), 2.0);
    NextFrameAfterWaiting();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Status(), 404);
    EXPECT_EQ(request->Error(), "HTTP status 404");
    // The body is kept beside the error, so a caller can still read what the server said.
    EXPECT_EQ(request->Body(), "no such page");
}

TEST_F(HttpTest, AClosedPortFailsWithAnErrorText) {
    auto request = http.Get("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/", 2.0);
    NextFrameAfterWaiting();
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Error().empty());
    // Status 0 means that no HTTP response came at all, unlike the 404 above.
    EXPECT_EQ(request->Status(), 0);
    EXPECT_EQ(request->Body(), "");
}

TEST_F(HttpTest, ASilentServerEndsInAnErrorWithinTheTimeOut) {
    LocalHttpServer server(LocalHttpServer::Mode::Silent);
    auto request = http.Get(server.Url("/times.php"), 0.5);
    // The clock starts after Get, so slightly less than the full 0.5 s may be measured; the lower
    // bound of 0.4 allows for that, and the upper one for a slow machine.
    const auto start = std::chrono::steady_clock::now();
    NextFrameAfterWaiting();
    const double waited = SecondsSince(start);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "no answer within 0.5 s") << "the text holds no measured time, so reports repeat";
    EXPECT_GE(waited, 0.4);
    EXPECT_LT(waited, 3.0);
}

TEST_F(HttpTest, OnlyHttpAndHttpsUrlsAreFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "127.0.0.1/times.php",
                            "http://127.0.0.1/a b", "", "javascript:alert(1)"}) {
        // No frame is stepped before the checks: a refused URL is done, with its error, as soon as
        // Get returns.
        auto request = http.Get(url, 1.0);
        EXPECT_TRUE(request->IsDone()) << url;
        EXPECT_FALSE(request->Error().empty()) << url;
    }
    EXPECT_EQ(http.OutstandingCount(), 0u);
    EXPECT_TRUE(Log::Contains("file:///etc/passwd", LogLevel::Warning));
}

TEST(HttpShutdown, AnEngineGoingAwayEndsItsRequests) {
    LocalHttpServer server(LocalHttpServer::Mode::Silent);
    // Declared outside the inner block so that the request outlives the engine and can be read
    // after it is gone.
    std::shared_ptr<HttpRequest> request;
    {
        Engine engine;
        request = engine.EmplaceModule<HttpModule>().Get(server.Url("/"), 30.0);
        // With a silent server and a 30 s time-out the request is still open here, so it is the
        // engine's destruction that ends it.
        engine.StepFrames(2);
        EXPECT_FALSE(request->IsDone());
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Error().empty());
}
