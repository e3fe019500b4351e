// The programs' own icon host for the cross-promotion list: which addresses it answers, what
// it answers (real PNG files of the size it says, one per name), what it hands on to the
// backend beneath, and its installation by the game session.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/net/ImageDecoder.h"
#include "engine/net/WebRequest.h"
#include "platform/sdk/PromoIconHost.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::WebRequest;
using platform::sdk::PromoIconHost;
using PromoResult = WebRequest::Result;

// Keeps the jobs handed on to it.
class PromoBeneath final : public engine::WebBackend {
public:
    // Only notes the address and never gives the job a result, so a request handed on is still
    // InProgress after a pump. The case table below uses that as its sign.
    void Start(std::shared_ptr<WebRequest::Job> job) override { urls.push_back(job->url); }
    std::vector<std::string> urls;
};

class PromoIconHostTest : public ::testing::Test {
protected:
    // The backend is set for the whole process and would outlive the fixture, so it is taken off
    // here; otherwise the next test would start with this one's host still answering.
    void TearDown() override {
        WebRequest::SetBackend(nullptr);
        WebRequest::Pump();
    }
};

TEST_F(PromoIconHostTest, EveryIconIsADistinctPictureOfItsSize) {
    PromoIconHost host;
    std::set<std::string> files;
    for (const std::string_view name : PromoIconHost::Names()) {
        SCOPED_TRACE(name);
        // Held by reference, not copied, so that the address comparison at the end of the loop can
        // tell a kept file from one drawn again.
        const std::string& file = host.IconFile(name);
        std::string error;
        const auto pixels = engine::ImageDecoder::Decode(
            {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()}, 1024, error);
        ASSERT_NE(pixels, nullptr) << error;
        EXPECT_EQ(pixels->width, PromoIconHost::kIconSize);
        EXPECT_EQ(pixels->height, PromoIconHost::kIconSize);
        // A tile: opaque in the middle, see-through in the corners.
        EXPECT_GT(pixels->GetPixel(64, 64).a, 0.99f);
        EXPECT_LT(pixels->GetPixel(0, 0).a, 0.01f);
        // The set holds whole files, so two names with the same bytes would merge into one entry
        // and leave the set smaller than the list of names.
        files.insert(file);
        EXPECT_EQ(&host.IconFile(name), &file);  // drawn once, then kept
    }
    EXPECT_EQ(files.size(), PromoIconHost::Names().size());
    EXPECT_TRUE(host.IconFile("nosuchgame").empty());
}

TEST_F(PromoIconHostTest, AnswersItsOwnAddressesAndHandsOnTheRest) {
    auto beneath = std::make_shared<PromoBeneath>();
    WebRequest::SetBackend(std::make_shared<PromoIconHost>(beneath));
    struct Case {
        const char* url;
        PromoResult result;  // InProgress: handed on
    };
    // The host is compared as a whole and without regard to case, while a user part, port, query
    // and fragment are passed over. On the icon host itself, a path that names no known icon under
    // /icons/ ends in a 404 and is not handed on. The last three only resemble the host, by a
    // suffix, by a prefix or in the path, so they go beneath.
    const Case cases[] = {
        {"https://promo.ballhop.invalid/icons/gemgarden.png", PromoResult::Success},
        {"http://PROMO.Ballhop.Invalid:8080/icons/rollyroll.png?v=2#x", PromoResult::Success},
        {"https://user@promo.ballhop.invalid/icons/cloudkite.png", PromoResult::Success},
        {"https://promo.ballhop.invalid/icons/nosuchgame.png", PromoResult::ProtocolError},
        {"https://promo.ballhop.invalid/icons/.png", PromoResult::ProtocolError},
        {"https://promo.ballhop.invalid/gemgarden.png", PromoResult::ProtocolError},
        {"https://promo.ballhop.invalid", PromoResult::ProtocolError},
        {"https://promo.ballhop.invalid.example.com/icons/gemgarden.png", PromoResult::InProgress},
        {"https://xpromo.ballhop.invalid/icons/gemgarden.png", PromoResult::InProgress},
        {"https://example.com/promo.ballhop.invalid/icons/gemgarden.png", PromoResult::InProgress},
    };
    std::vector<std::string> handedOn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::GetTexture(c.url);
        WebRequest::Pump();
        EXPECT_EQ(request->result(), c.result) << request->error();
        if (c.result == PromoResult::InProgress) handedOn.push_back(c.url);
        if (c.result == PromoResult::Success) {
            EXPECT_EQ(request->texture()->data->width, PromoIconHost::kIconSize);
        }
        if (c.result == PromoResult::ProtocolError) {
            EXPECT_EQ(request->responseCode(), 404);
        }
    }
    // Equality here also shows that the answered and the refused addresses never reached the
    // backend beneath, and that the others arrived unaltered and in order.
    EXPECT_EQ(beneath->urls, handedOn);

    // With nothing beneath, another host fails as it would with no backend at all.
    WebRequest::SetBackend(std::make_shared<PromoIconHost>());
    auto other = WebRequest::Get("http://time.example/now");
    WebRequest::Pump();
    EXPECT_EQ(other->result(), PromoResult::ConnectionError);
    EXPECT_EQ(other->error(), "no network backend");
}

TEST_F(PromoIconHostTest, TheGameSessionLaysItOverTheBackendAndTakesItOff) {
    auto beneath = std::make_shared<PromoBeneath>();
    WebRequest::SetBackend(beneath);
    {
        GameHarness game;
        // The cast gives null when some other kind of backend is on top, and the assertion then
        // ends the test before Next() is called on it.
        auto host = std::dynamic_pointer_cast<PromoIconHost>(WebRequest::Backend());
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->Next(), beneath);
        // A second layer would make Backend() a different object from the one held in host.
        PromoIconHost::Install();  // once only
        EXPECT_EQ(WebRequest::Backend(), host);
    }
    EXPECT_EQ(WebRequest::Backend(), beneath);
}

}  // namespace
