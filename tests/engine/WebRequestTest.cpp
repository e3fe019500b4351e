// ctest-label: thread
// Web requests: the hand-over to the main thread, address checks and the outcome rules, first
// against a scripted backend, then through libcurl against a loopback HTTP server (success,
// error statuses, size limit, time-out, broken replies, redirects, abort and shut-down).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backends/curl/CurlWebBackend.h"
#include "backends/null/NullWebBackend.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using engine::Log;
using engine::LogLevel;
using engine::WebBackend;
using engine::WebRequest;
using Result = WebRequest::Result;
using testsupport::LoopbackHttpServer;
using testsupport::LoopbackReply;
using namespace std::chrono_literals;

// Keeps every job it is given, so a test decides when and from where outcomes arrive.
class ScriptedBackend final : public WebBackend {
public:
    void Start(std::shared_ptr<WebRequest::Job> job) override { jobs.push_back(std::move(job)); }
    std::vector<std::shared_ptr<WebRequest::Job>> jobs;
};

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        WebRequest::SetBackend(nullptr);
        WebRequest::Pump();  // nothing left over from an earlier test
        oldSink = Log::SetSink([this](LogLevel level, std::string_view text) {
            std::lock_guard lock(linesMutex);
            lines.emplace_back(text);
        });
    }
    void TearDown() override {
        WebRequest::SetBackend(nullptr);
        WebRequest::Pump();
        Log::SetSink(oldSink);
    }

    // Pumps as the engine's loop does, until the request is done or five seconds have passed.
    static bool PumpUntilDone(const WebRequest& request) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
            WebRequest::Pump();
            if (!request.isDone()) std::this_thread::sleep_for(2ms);
        }
        return request.isDone();
    }

    std::vector<std::string> Lines() {
        std::lock_guard lock(linesMutex);
        return lines;
    }
    int LinesContaining(std::string_view part) {
        int count = 0;
        for (const auto& line : Lines()) count += line.find(part) != std::string::npos;
        return count;
    }

    std::shared_ptr<ScriptedBackend> InstallScripted() {
        auto backend = std::make_shared<ScriptedBackend>();
        WebRequest::SetBackend(backend);
        return backend;
    }

private:
    Log::Sink oldSink;
    std::mutex linesMutex;
    std::vector<std::string> lines;
};

// ---- the hand-over and the outcome rules, with a scripted backend ------------------------

TEST_F(WebRequestTest, OutcomeFromAWorkerThreadShowsOnlyAfterPump) {
    auto backend = InstallScripted();
    auto request = WebRequest::Get("http://time.invalid/cgi-bin/gts/time5a.pr?a=1");
    ASSERT_EQ(backend->jobs.size(), 1u);
    EXPECT_EQ(backend->jobs[0]->url, "http://time.invalid/cgi-bin/gts/time5a.pr?a=1");

    std::thread worker([job = backend->jobs[0]] { job->Respond(200, "a=1700000000000"); });
    worker.join();
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), Result::InProgress);
    EXPECT_TRUE(request->text().empty());

    WebRequest::Pump();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "a=1700000000000");
    EXPECT_TRUE(request->error().empty());
}

TEST_F(WebRequestTest, OutcomesArriveInTheOrderTheyWereReported) {
    auto backend = InstallScripted();
    auto first = WebRequest::Get("http://a.invalid/1");
    auto second = WebRequest::Get("http://a.invalid/2");
    backend->jobs[1]->Respond(200, "two");
    WebRequest::Pump();
    EXPECT_TRUE(second->isDone());
    EXPECT_FALSE(first->isDone());
    backend->jobs[0]->Respond(200, "one");
    WebRequest::Pump();
    EXPECT_EQ(first->text(), "one");
    EXPECT_EQ(second->text(), "two");
}

TEST_F(WebRequestTest, ReplyIsClassifiedByStatusAndSize) {
    struct Case {
        long status;
        std::size_t bodySize;
        Result expected;
        bool keepsText;
    };
    const Case cases[] = {
        {200, 10, Result::Success, true},
        {204, 0, Result::Success, true},
        {299, 10, Result::Success, true},
        {199, 10, Result::ProtocolError, true},
        {301, 10, Result::ProtocolError, true},
        {404, 10, Result::ProtocolError, true},
        {503, 10, Result::ProtocolError, true},
        {200, 64, Result::Success, true},               // exactly the limit
        {200, 65, Result::DataProcessingError, false},  // one byte beyond
        {404, 65, Result::DataProcessingError, false},
    };
    auto backend = InstallScripted();
    for (const Case& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.status) + ", " + std::to_string(c.bodySize) +
                     " bytes");
        auto request = WebRequest::Get("http://a.invalid/", {.maxBytes = 64});
        const std::string body(c.bodySize, 'x');
        backend->jobs.back()->Respond(c.status, body);
        WebRequest::Pump();
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->result(), c.expected);
        EXPECT_EQ(request->responseCode(), c.status);
        EXPECT_EQ(request->text(), c.keepsText ? body : "");
        EXPECT_EQ(request->error().empty(), c.expected == Result::Success);
    }
}

TEST_F(WebRequestTest, FirstReportWinsAndAbortStopsTheJob) {
    auto backend = InstallScripted();
    auto failed = WebRequest::Get("http://a.invalid/1");
    backend->jobs[0]->Fail(Result::ConnectionError, "connection reset");
    backend->jobs[0]->Respond(200, "late");
    auto aborted = WebRequest::Get("http://a.invalid/2");
    aborted->Abort();
    EXPECT_TRUE(backend->jobs[1]->Cancelled());
    EXPECT_FALSE(aborted->isDone());  // even an abort shows at the next frame
    backend->jobs[1]->Respond(200, "late");
    WebRequest::Pump();

    EXPECT_EQ(failed->result(), Result::ConnectionError);
    EXPECT_EQ(failed->error(), "connection reset");
    EXPECT_TRUE(failed->text().empty());
    EXPECT_EQ(aborted->result(), Result::ConnectionError);
    EXPECT_EQ(aborted->error(), "aborted");
    EXPECT_TRUE(aborted->text().empty());
}

TEST_F(WebRequestTest, FailWithANonFailureResultStillFails) {
    auto backend = InstallScripted();
    auto request = WebRequest::Get("http://a.invalid/");
    backend->jobs[0]->Fail(Result::Success, "");
    WebRequest::Pump();
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_FALSE(request->error().empty());
}

TEST_F(WebRequestTest, DroppedRequestCancelsItsJobAndItsOutcomeIsDiscarded) {
    auto backend = InstallScripted();
    auto request = WebRequest::Get("http://a.invalid/");
    auto job = backend->jobs[0];
    EXPECT_FALSE(job->Cancelled());
    request.reset();
    EXPECT_TRUE(job->Cancelled());
    job->Fail(Result::ConnectionError, "aborted");
    WebRequest::Pump();
    EXPECT_EQ(LinesContaining("WebRequest"), 0);
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsAddressesReachTheBackend) {
    const char* refused[] = {
        "",
        "ftp://127.0.0.1/file",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "//127.0.0.1/no-scheme",
        "httpx://127.0.0.1/",
        "http:/127.0.0.1/",
        "http://",
        "https://?a=1",
        "http://user:secret@/path",
        "http://:8080/",
        "http://127.0.0.1/a b",
        "http://127.0.0.1/\r\nX-Injected: 1",
        "http://127.0.0.1/\x7f",
    };
    auto backend = InstallScripted();
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        auto request = WebRequest::Get(url);
        EXPECT_FALSE(request->isDone());
        WebRequest::Pump();
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->result(), Result::ConnectionError);
        EXPECT_NE(request->error().find("refused"), std::string::npos) << request->error();
        EXPECT_EQ(request->responseCode(), 0);
    }
    EXPECT_TRUE(backend->jobs.empty());
    EXPECT_EQ(LinesContaining("refused"), static_cast<int>(std::size(refused)));
    EXPECT_EQ(LinesContaining("secret"), 0);
    EXPECT_EQ(LinesContaining("X-Injected: 1\n"), 0);

    const char* accepted[] = {"http://127.0.0.1/x", "HTTPS://Example.COM", "http://host:8080",
                              "https://user@host/path?q=1#frag"};
    for (const char* url : accepted) {
        auto request = WebRequest::Get(url);
        WebRequest::Pump();
        EXPECT_FALSE(request->isDone()) << url << ": " << request->error();
    }
    EXPECT_EQ(backend->jobs.size(), std::size(accepted));
}

TEST_F(WebRequestTest, LoggedAddressHidesCredentialsAndQuery) {
    auto backend = InstallScripted();
    auto request = WebRequest::Get("https://player:hunter2@api.invalid/score?token=abc#x");
    backend->jobs[0]->Fail(Result::ConnectionError, "no route");
    WebRequest::Pump();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("https://api.invalid/score"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("no route"), std::string::npos);
    EXPECT_EQ(lines[0].find("hunter2"), std::string::npos);
    EXPECT_EQ(lines[0].find("token"), std::string::npos);
}

TEST_F(WebRequestTest, WithoutABackendEveryRequestFails) {
    auto request = WebRequest::Get("http://127.0.0.1/");
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(request->error(), "no network backend");
    EXPECT_EQ(LinesContaining("no network backend"), 1);
}

TEST_F(WebRequestTest, OfflineBackendFailsEveryRequest) {
    WebRequest::SetBackend(std::make_shared<engine::NullWebBackend>());
    auto request = WebRequest::Get("https://127.0.0.1/");
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(request->error(), "offline");
}

TEST_F(WebRequestTest, UnusableTimeoutsFallBackToTheDefaultOrADay) {
    const std::pair<double, double> cases[] = {{0.25, 0.25}, {0, 10},        {-1, 10},
                                               {NAN, 10},    {INFINITY, 10}, {1e12, 86400}};
    auto backend = InstallScripted();
    for (const auto& [given, used] : cases) {
        WebRequest::Get("http://a.invalid/", {.timeoutSeconds = given});
        EXPECT_EQ(backend->jobs.back()->options.timeoutSeconds, used) << given;
    }
    EXPECT_EQ(WebRequest::Get("http://a.invalid/")->options().maxBytes, 1u << 20);
}

// ---- through libcurl, against a loopback server ---------------------------------------

class CurlWebRequestTest : public WebRequestTest {
protected:
    void SetUp() override {
        WebRequestTest::SetUp();
        WebRequest::SetBackend(std::make_shared<engine::CurlWebBackend>());
    }
    // Waits (bounded) until the server has received `count` requests.
    static bool WaitForTargets(const LoopbackHttpServer& server, std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (server.Targets().size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(2ms);
        }
        return server.Targets().size() >= count;
    }
};

TEST_F(CurlWebRequestTest, FetchesTheTextOfAPathWithItsQuery) {
    LoopbackHttpServer server([](const std::string& target) {
        return target == "/cgi-bin/gts/time5a.pr?a=1" ? LoopbackReply{.body = "a=1700000000000"}
                                                      : LoopbackReply{.status = 404};
    });
    ASSERT_TRUE(server.Listening());
    auto request = WebRequest::Get(server.Url("/cgi-bin/gts/time5a.pr?a=1"));
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_EQ(request->result(), Result::Success) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "a=1700000000000");
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/cgi-bin/gts/time5a.pr?a=1"});
    EXPECT_TRUE(Lines().empty());
}

TEST_F(CurlWebRequestTest, ErrorStatusIsAProtocolErrorWithItsBody) {
    LoopbackHttpServer server(
        [](const std::string&) { return LoopbackReply{.status = 404, .body = "no such page"}; });
    auto request = WebRequest::Get(server.Url("/missing"));
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_EQ(request->result(), Result::ProtocolError);
    EXPECT_EQ(request->responseCode(), 404);
    EXPECT_EQ(request->text(), "no such page");
    EXPECT_EQ(LinesContaining("404"), 1);
}

TEST_F(CurlWebRequestTest, BodyBeyondTheLimitIsADataProcessingError) {
    struct Case {
        const char* name;
        std::size_t bodySize;
        LoopbackReply::Framing framing;
        Result expected;
    };
    constexpr std::size_t kLimit = 256 * 1024;
    // The bodies beyond the limit are far larger than any socket buffer, so the server can
    // send them whole only if the client reads them to the end instead of stopping.
    const Case cases[] = {
        {"declared length beyond", 128 * kLimit, LoopbackReply::Framing::ContentLength,
         Result::DataProcessingError},
        {"undeclared length beyond", 128 * kLimit, LoopbackReply::Framing::CloseDelimited,
         Result::DataProcessingError},
        {"exactly the limit", kLimit, LoopbackReply::Framing::CloseDelimited, Result::Success},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server([&](const std::string&) {
            return LoopbackReply{.body = std::string(c.bodySize, 'z'), .framing = c.framing};
        });
        auto request = WebRequest::Get(server.Url("/big"), {.maxBytes = kLimit});
        ASSERT_TRUE(PumpUntilDone(*request));
        server.Stop();  // so WholeReplies counts everything the server did
        EXPECT_EQ(request->result(), c.expected) << request->error();
        if (c.expected == Result::Success) {
            EXPECT_EQ(request->text().size(), kLimit);
            EXPECT_EQ(server.WholeReplies(), 1);
        } else {
            EXPECT_TRUE(request->text().empty());
            EXPECT_NE(request->error().find("larger than"), std::string::npos);
            EXPECT_EQ(server.WholeReplies(), 0);
        }
    }
}

TEST_F(CurlWebRequestTest, SlowServerRunsIntoTheTimeout) {
    // The server would answer only after ten seconds; PumpUntilDone gives up after five.
    LoopbackHttpServer server(
        [](const std::string&) { return LoopbackReply{.body = "late", .delay = 10s}; });
    auto request = WebRequest::Get(server.Url("/slow"), {.timeoutSeconds = 0.3});
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
    EXPECT_TRUE(request->text().empty());
}

TEST_F(CurlWebRequestTest, BrokenOrMissingRepliesAreConnectionErrors) {
    struct Case {
        const char* name;
        LoopbackReply::Framing framing;
    };
    const Case cases[] = {
        {"closed in the middle of the body", LoopbackReply::Framing::CutShort},
        {"closed before any reply", LoopbackReply::Framing::NoReply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server([&](const std::string&) {
            return LoopbackReply{.body = std::string(1000, 'h'), .framing = c.framing};
        });
        auto request = WebRequest::Get(server.Url("/broken"));
        ASSERT_TRUE(PumpUntilDone(*request));
        EXPECT_EQ(request->result(), Result::ConnectionError);
        EXPECT_TRUE(request->text().empty());
        EXPECT_FALSE(request->error().empty());
    }

    std::string closedPort;
    {
        LoopbackHttpServer gone([](const std::string&) { return LoopbackReply{}; });
        closedPort = gone.Url("/nobody");
    }
    auto request = WebRequest::Get(closedPort);
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_EQ(request->result(), Result::ConnectionError);
}

TEST_F(CurlWebRequestTest, FollowsRedirectsToHttpOnly) {
    LoopbackHttpServer server([](const std::string& target) {
        if (target == "/moved") {
            return LoopbackReply{.status = 302, .headers = {{"Location", "/here"}}};
        }
        if (target == "/to-ftp") {
            return LoopbackReply{.status = 302, .headers = {{"Location", "ftp://127.0.0.1/x"}}};
        }
        if (target == "/to-file") {
            return LoopbackReply{.status = 302, .headers = {{"Location", "file:///etc/passwd"}}};
        }
        return LoopbackReply{.body = "arrived"};
    });
    auto moved = WebRequest::Get(server.Url("/moved"));
    ASSERT_TRUE(PumpUntilDone(*moved));
    EXPECT_EQ(moved->result(), Result::Success) << moved->error();
    EXPECT_EQ(moved->text(), "arrived");

    for (const char* target : {"/to-ftp", "/to-file"}) {
        SCOPED_TRACE(target);
        auto request = WebRequest::Get(server.Url(target));
        ASSERT_TRUE(PumpUntilDone(*request));
        EXPECT_EQ(request->result(), Result::ConnectionError);
        EXPECT_TRUE(request->text().empty());
    }
}

TEST_F(CurlWebRequestTest, HttpsDoesNotFallBackToPlainHttp) {
    LoopbackHttpServer server([](const std::string&) { return LoopbackReply{.body = "plain"}; });
    auto request = WebRequest::Get("https://127.0.0.1:" + std::to_string(server.Port()) + "/");
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_TRUE(request->text().empty());
}

TEST_F(CurlWebRequestTest, ConcurrentRequestsEachGetTheirOwnReply) {
    LoopbackHttpServer server(
        [](const std::string& target) { return LoopbackReply{.body = "reply for " + target}; });
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 8; ++i)
        requests.push_back(WebRequest::Get(server.Url("/n" + std::to_string(i))));
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(PumpUntilDone(*requests[i]));
        EXPECT_EQ(requests[i]->result(), Result::Success) << requests[i]->error();
        EXPECT_EQ(requests[i]->text(), "reply for /n" + std::to_string(i));
    }
}

TEST_F(CurlWebRequestTest, AbortStopsATransferInFlight) {
    LoopbackHttpServer server(
        [](const std::string&) { return LoopbackReply{.body = "late", .delay = 10s}; });
    auto request = WebRequest::Get(server.Url("/slow"));
    ASSERT_TRUE(WaitForTargets(server, 1));
    request->Abort();
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(request->error(), "aborted");
}

TEST_F(CurlWebRequestTest, DroppingTheBackendFailsTransfersInFlight) {
    LoopbackHttpServer server(
        [](const std::string&) { return LoopbackReply{.body = "late", .delay = 10s}; });
    auto request = WebRequest::Get(server.Url("/slow"));
    WebRequest::SetBackend(nullptr);  // joins the worker before returning
    WebRequest::Pump();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(request->error(), "network backend shut down");
}

TEST_F(CurlWebRequestTest, DroppedRequestsDoNotKeepTheBackendBusy) {
    LoopbackHttpServer server([](const std::string& target) {
        if (target == "/slow") return LoopbackReply{.body = "late", .delay = 10s};
        return LoopbackReply{.body = "quick"};
    });
    auto slow = WebRequest::Get(server.Url("/slow"));
    ASSERT_TRUE(WaitForTargets(server, 1));
    slow.reset();
    // The server answers one connection at a time: /quick is served only once the client has
    // closed /slow, which it does because nobody holds that request any more.
    auto quick = WebRequest::Get(server.Url("/quick"));
    ASSERT_TRUE(PumpUntilDone(*quick));
    EXPECT_EQ(quick->result(), Result::Success) << quick->error();
    EXPECT_EQ(quick->text(), "quick");
}

}  // namespace
