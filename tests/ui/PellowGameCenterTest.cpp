// ctest-label: thread
// The cross-promotion list in the real scene, headless: opened from the start screen over the
// ad SDK double, which hands out the document, with icons served by a loopback HTTP server
// through libcurl (or, for the shipped document, by the programs' own icon host). Rows, their
// layout and backgrounds, icons that arrive or keep the placeholder with one log line each,
// documents the list cannot use, and the row's button.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backends/curl/CurlWebBackend.h"
#include "engine/java/ClassRegistry.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PellowGameCenter.h"
#include "game/ui/PellowGameCenterListItem.h"
#include "platform/android/AndroidStandIns.h"
#include "platform/sdk/PromoIconHost.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Process.h"
#include "tests/support/TestAdSdk.h"
#include "tests/ui/HomeTestSupport.h"

namespace {

namespace android = platform::android;
using hometest::HomeGame;
using testsupport::LoopbackHttpServer;
using testsupport::LoopbackReply;
using namespace std::chrono_literals;

constexpr const char* kList = "UI/Nuvik/NuvikBg/GameCenterList";

struct CenterAd {
    std::string label, icon, app, desc, clickUrl;
};

std::string CenterDocument(const std::vector<CenterAd>& ads) {
    nlohmann::json list = nlohmann::json::array();
    for (const CenterAd& ad : ads) {
        list.push_back({{"label", ad.label},
                        {"icon", ad.icon},
                        {"app", ad.app},
                        {"desc", ad.desc},
                        {"clickUrl", ad.clickUrl},
                        {"cta", "PLAY"},
                        {"clickTracking", nlohmann::json::array()},
                        {"rank", "1"}});
    }
    return nlohmann::json{{"data", {{{"position", "gamecenter"}, {"ads", list}}}}}.dump();
}

CenterAd Game(int i, std::string icon) {
    const std::string n = std::to_string(i);
    return {"Game " + n, std::move(icon), "com.example.game" + n, "About game " + n,
            "https://store.example/app/" + n};
}

class PellowGameCenterScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::java::ClassRegistry::Clear();
        sdk = std::make_unique<testsdk::TestAdSdk>();
        android::ClearRecord();
        android::Register({.openWebAddress =
                               [this](const std::string& address, std::string&) {
                                   opened.push_back(address);
                                   return true;
                               },
                           .drawToasts = false});
    }
    void TearDown() override {
        game.reset();
        engine::WebRequest::SetBackend(nullptr);
        engine::WebRequest::Pump();
        android::Unregister();
        sdk.reset();
        engine::java::ClassRegistry::Clear();
    }

    // Launches the game with this document in the SDK, then opens the list from the start
    // screen and waits for every icon. `web`: the icons come through libcurl (otherwise from
    // the programs' own icon host, as in a program run offline).
    void Open(std::optional<std::string> document, bool web = true) {
        sdk->SetCloudFile(std::move(document));
        game = std::make_unique<HomeGame>(hometest::AdultProfile());
        game->Launch();
        if (web) engine::WebRequest::SetBackend(std::make_shared<engine::CurlWebBackend>());
        log.emplace();
        game->Tap("UI/Canvas/StartPanel/Side/GameCenterButton");
        game->Frames(40);  // slid in
        list = hometest::Obj(kList)->GetComponent<PellowGameCenter>();
        ASSERT_NE(list, nullptr);
        // Until every icon's download has ended (a hang is ctest's guard to stop).
        auto downloading = [this] {
            for (const PellowGameCenterListItem* row : list->items)
                if (row->IsRoutineRunning("_Show")) return true;
            return false;
        };
        while (downloading()) {
            game->Frames(1);
            std::this_thread::sleep_for(2ms);
        }
    }

    PellowGameCenterListItem* Row(int i) const {
        return list->items.at(static_cast<std::size_t>(i));
    }
    static bool Filled(const PellowGameCenterListItem* row) {
        return row->icon->gameObject()->activeSelf() && row->title->gameObject()->activeSelf() &&
               row->description->gameObject()->activeSelf() &&
               row->btnAction->gameObject()->activeSelf();
    }
    static bool Hidden(const PellowGameCenterListItem* row) {
        return !row->icon->gameObject()->activeSelf() && !row->title->gameObject()->activeSelf() &&
               !row->description->gameObject()->activeSelf() &&
               !row->btnAction->gameObject()->activeSelf();
    }
    int ErrorLinesNaming(std::string_view part) const {
        int n = 0;
        for (const auto& line : log->lines) n += line.find(part) != std::string::npos;
        return n;
    }

    std::unique_ptr<testsdk::TestAdSdk> sdk;
    std::unique_ptr<HomeGame> game;
    std::optional<hometest::LogLines> log;
    PellowGameCenter* list = nullptr;
    std::vector<std::string> opened;
};

TEST_F(PellowGameCenterScene, FillsRowsFromTheDocumentAndGrowsBelowTheEmptyOnes) {
    platform::sdk::PromoIconHost art;
    const std::string square = art.IconFile("starsprout");
    struct Case {
        int ads;
        int rows;
        float contentHeight;
    };
    for (const Case c : {Case{3, 6, 2505}, Case{8, 8, 3315}}) {
        SCOPED_TRACE(std::to_string(c.ads) + " ads");
        LoopbackHttpServer server(
            [&](const std::string&) { return LoopbackReply{.body = square}; });
        ASSERT_TRUE(server.Listening());
        std::vector<CenterAd> ads;
        for (int i = 0; i < c.ads; ++i)
            ads.push_back(Game(i, server.Url("/icons/" + std::to_string(i) + ".png")));
        Open(CenterDocument(ads));

        EXPECT_EQ(list->itemCount, c.ads);
        EXPECT_EQ(PellowGameCenter::ShownItems(), c.ads);
        ASSERT_EQ(static_cast<int>(list->items.size()), c.rows);
        EXPECT_FLOAT_EQ(list->scoreViewContent->sizeDelta.y, c.contentHeight);
        for (int i = 0; i < c.rows; ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            PellowGameCenterListItem* row = Row(i);
            EXPECT_EQ(row->gameObject()->name, "item" + std::to_string(i));
            EXPECT_FLOAT_EQ(
                row->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition.y,
                -405.0f - 405.0f * i);
            const auto* bg =
                row->transform()->Find("Background")->gameObject()->GetComponent<engine::Image>();
            EXPECT_EQ(bg->sprite, i % 2 ? list->bk1 : list->bk0);
            if (i < c.ads) {
                EXPECT_TRUE(Filled(row));
                EXPECT_EQ(row->title->text, "Game " + std::to_string(i));
                EXPECT_EQ(row->description->text, "About game " + std::to_string(i));
                EXPECT_EQ(row->package, "com.example.game" + std::to_string(i));
                EXPECT_EQ(row->store_url, "https://store.example/app/" + std::to_string(i));
                ASSERT_FALSE(row->ShowsPlaceholder());
                EXPECT_EQ(row->icon->sprite->texture->data->width,
                          platform::sdk::PromoIconHost::kIconSize);
            } else {
                EXPECT_TRUE(Hidden(row));
                EXPECT_TRUE(row->ShowsPlaceholder());
            }
        }
        EXPECT_EQ(static_cast<int>(server.Targets().size()), c.ads);
        EXPECT_EQ(ErrorLinesNaming("cross-promotion icon"), 0);
        game.reset();
        engine::WebRequest::SetBackend(nullptr);
    }
}

TEST_F(PellowGameCenterScene, AnIconThatCannotBeShownKeepsThePlaceholderWithOneLine) {
    platform::sdk::PromoIconHost art;
    const std::string png = art.IconFile("bubblebop");
    std::string huge = png;  // a real picture whose header claims 5000 x 5000 pixels
    for (int i = 0; i < 4; ++i) huge[16 + i] = huge[20 + i] = "\x00\x00\x13\x88"[i];
    LoopbackHttpServer server([&](const std::string& target) {
        if (target == "/good.png") return LoopbackReply{.body = png};
        if (target == "/broken.png") return LoopbackReply{.body = png.substr(0, png.size() / 3)};
        if (target == "/page.png") return LoopbackReply{.body = "<html>Moved</html>"};
        if (target == "/huge.png") return LoopbackReply{.body = huge};
        if (target == "/big.png") return LoopbackReply{.body = std::string(2 << 20, '\x89')};
        if (target == "/big-undeclared.png")
            return LoopbackReply{.body = std::string(2 << 20, '\x89'),
                                 .framing = LoopbackReply::Framing::CloseDelimited};
        return LoopbackReply{.status = 404, .body = "no"};
    });
    ASSERT_TRUE(server.Listening());
    struct Case {
        std::string icon;
        const char* error;  // in the row's line; null: the picture shows
    };
    const std::vector<Case> cases = {
        {server.Url("/good.png"), nullptr},
        {server.Url("/broken.png"), "broken image"},
        {server.Url("/page.png"), "not an image"},
        {server.Url("/huge.png"), "image 5000x5000 is larger than 512x512"},
        {server.Url("/big.png"), "reply larger than 1048576 bytes"},
        {server.Url("/big-undeclared.png"), "reply larger than 1048576 bytes"},
        {server.Url("/missing.png"), "HTTP status 404"},
        {"http://player:pa55@127.0.0.1:" + std::to_string(server.Port()) +
             "/missing.png?key=s3cret",
         "HTTP status 404"},
        {"file:///etc/passwd", "refused: only http and https"},
        {"javascript:alert(1)", "refused: only http and https"},
        {"", "refused: only http and https"},
    };
    std::vector<CenterAd> ads;
    for (std::size_t i = 0; i < cases.size(); ++i)
        ads.push_back(Game(static_cast<int>(i), cases[i].icon));
    Open(CenterDocument(ads));

    ASSERT_EQ(list->itemCount, static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].icon);
        const PellowGameCenterListItem* row = Row(static_cast<int>(i));
        EXPECT_TRUE(Filled(row));  // the texts show whatever became of the icon
        const std::string name = "for item" + std::to_string(i) + ":";
        if (!cases[i].error) {
            EXPECT_FALSE(row->ShowsPlaceholder());
            EXPECT_EQ(ErrorLinesNaming(name), 0);
            continue;
        }
        EXPECT_TRUE(row->ShowsPlaceholder());
        ASSERT_EQ(ErrorLinesNaming(name), 1);
        EXPECT_EQ(ErrorLinesNaming(std::string(name) + " " + cases[i].error), 1);
    }
    // Icons of another scheme never went out; nothing else logged a failure of its own.
    for (const std::string& target : server.Targets())
        EXPECT_EQ(target.find("passwd"), std::string::npos);
    EXPECT_EQ(ErrorLinesNaming("WebRequest: GET"), 0);
    // An address's credentials and query stay out of the log.
    EXPECT_EQ(ErrorLinesNaming("s3cret"), 0);
    EXPECT_EQ(ErrorLinesNaming("pa55"), 0);
}

TEST_F(PellowGameCenterScene, ADocumentItCannotUseLeavesTheEmptyRowsWithOneLine) {
    struct Case {
        const char* what;
        std::optional<std::string> document;
        int lines;  // naming the document
    };
    const Case cases[] = {
        {"no such file", std::nullopt, 0},
        {"an empty file", "", 0},
        {"not JSON", "this is not json", 1},
        {"cut short", R"({"data": [{"ads": [{"label": "A")", 1},
        {"an array", R"([{"ads": []}])", 1},
        {"no data entry", R"({"games": []})", 1},
        {"an empty data list", R"({"data": []})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.document);
        EXPECT_EQ(list->itemCount, 0);
        EXPECT_EQ(PellowGameCenter::ShownItems(), 0);
        ASSERT_EQ(list->items.size(), 6u);
        for (const PellowGameCenterListItem* row : list->items) EXPECT_TRUE(Hidden(row));
        EXPECT_FLOAT_EQ(list->scoreViewContent->sizeDelta.y, 2505);
        EXPECT_EQ(ErrorLinesNaming("plimby.prop"), c.lines);
        game.reset();
        engine::WebRequest::SetBackend(nullptr);
    }
}

TEST_F(PellowGameCenterScene, TheRowsButtonSendsThePackageAndOpensOnlyWebAddresses) {
    std::vector<CenterAd> ads = {Game(0, ""), Game(1, "")};
    ads[1].clickUrl = "file:///etc/passwd";
    Open(CenterDocument(ads), false);
    sdk->ClearRecords();
    android::ClearRecord();

    game->Tap(std::string(kList) + "/Content/item0/Button");
    game->Frames(1);
    sdk->WaitIdle();
    const auto events = sdk->Analytics();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Name(), "0200 GameCenter DownLoad Click");
    EXPECT_EQ(events[0].method, "logEventThenFlush");
    ASSERT_EQ(events[0].params.size(), 2u);
    EXPECT_EQ(events[0].params[1].first, "flag_s");
    EXPECT_EQ(events[0].params[1].second.as<std::string>(), "com.example.game0");
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app/0"});

    // A store address that is no web address is refused by the opener; the event still goes.
    Row(1)->OnClickBtn();
    EXPECT_EQ(sdk->Count("0200 GameCenter DownLoad Click"), 2);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(android::RefusedAddresses(), std::vector<std::string>{"file:///etc/passwd"});
}

TEST_F(PellowGameCenterScene, TheShippedDocumentShowsSixGamesWithIconsOffline) {
    const std::string shipped =
        testproc::ReadFile(std::string(BALLHOP_ASSETS_DIR) + "/Resources/sdk/plimby.prop");
    ASSERT_FALSE(shipped.empty());
    Open(shipped, false);
    EXPECT_EQ(list->itemCount, 6);
    for (const PellowGameCenterListItem* row : list->items) {
        SCOPED_TRACE(row->gameObject()->name);
        EXPECT_TRUE(Filled(row));
        EXPECT_FALSE(row->title->text.empty());
        EXPECT_FALSE(row->description->text.empty());
        EXPECT_TRUE(row->package.starts_with("com.ballhop."));
        EXPECT_TRUE(row->store_url.starts_with("https://"));
        EXPECT_FALSE(row->ShowsPlaceholder());
    }
    EXPECT_EQ(ErrorLinesNaming("cross-promotion"), 0);
}

}  // namespace
