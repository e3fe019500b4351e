// ctest-label: thread
// Bodies of bytes and pictures through libcurl from a loopback server: every byte value comes
// through as it was sent, a picture is decoded on the transfer's thread, and a body past the
// limit is stopped whether its length is declared or not.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "backends/curl/CurlWebBackend.h"
#include "engine/net/WebRequest.h"
#include "platform/sdk/PromoIconHost.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using engine::WebRequest;
using CurlResult = WebRequest::Result;
using testsupport::LoopbackHttpServer;
using testsupport::LoopbackReply;
using namespace std::chrono_literals;

class CurlBytes : public ::testing::Test {
protected:
    void SetUp() override {
        WebRequest::SetBackend(std::make_shared<engine::CurlWebBackend>());
        WebRequest::Pump();
    }
    void TearDown() override {
        WebRequest::SetBackend(nullptr);
        WebRequest::Pump();
    }
    // Pumps as the engine's loop does until the request is done (a hang is ctest's to stop).
    static void PumpUntilDone(const WebRequest& request) {
        while (!request.isDone()) {
            WebRequest::Pump();
            if (!request.isDone()) std::this_thread::sleep_for(2ms);
        }
    }
};

TEST_F(CurlBytes, EveryByteValueComesThrough) {
    std::string all;
    for (int round = 0; round < 64; ++round)
        for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (const auto framing :
         {LoopbackReply::Framing::ContentLength, LoopbackReply::Framing::CloseDelimited}) {
        LoopbackHttpServer server(
            [&](const std::string&) { return LoopbackReply{.body = all, .framing = framing}; });
        ASSERT_TRUE(server.Listening());
        auto request = WebRequest::Get(server.Url("/blob"));
        PumpUntilDone(*request);
        ASSERT_EQ(request->result(), CurlResult::Success) << request->error();
        ASSERT_EQ(request->bytes().size(), all.size());
        EXPECT_TRUE(
            std::equal(all.begin(), all.end(), request->bytes().begin(),
                       [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
    }
}

TEST_F(CurlBytes, APictureIsDecodedAndAnOversizedBodyStopped) {
    platform::sdk::PromoIconHost icons;
    const std::string png = icons.IconFile("gemgarden");
    const std::string big(2 << 20, 'x');
    LoopbackHttpServer server([&](const std::string& target) {
        if (target == "/icon.png") return LoopbackReply{.body = png};
        if (target == "/declared") return LoopbackReply{.body = big};
        return LoopbackReply{.body = big, .framing = LoopbackReply::Framing::CloseDelimited};
    });
    ASSERT_TRUE(server.Listening());

    auto icon = WebRequest::GetTexture(server.Url("/icon.png"));
    PumpUntilDone(*icon);
    ASSERT_EQ(icon->result(), CurlResult::Success) << icon->error();
    EXPECT_EQ(icon->texture()->data->width, platform::sdk::PromoIconHost::kIconSize);

    for (const char* target : {"/declared", "/undeclared"}) {
        SCOPED_TRACE(target);
        auto request = WebRequest::GetTexture(server.Url(target));
        PumpUntilDone(*request);
        EXPECT_EQ(request->result(), CurlResult::DataProcessingError);
        EXPECT_EQ(request->error(), "reply larger than 1048576 bytes");
        EXPECT_TRUE(request->bytes().empty());
    }
}

}  // namespace
