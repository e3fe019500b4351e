// GameServicesScreen: the stand-in client's built-in screens, drawn over the game as an
// engine::Overlay: the achievements card (every achievement of the game with its title, the
// line under it, a progress bar and whether the player holds it) and the leaderboard card
// (the board's entries with rank, player and score). One screen is open at a time; opening
// the other replaces it.
//
// While open it is modal: it takes every pointer event, so nothing of the game under it is
// touched. It closes on its close button, on a tap outside the card and on the Back key
// (which it takes, so the game does not also act on it). A drag inside the list scrolls it.
// Closing hides it at once; it leaves the overlay list on the client's next frame (Tick), as
// an overlay must not leave the list while the list offers it input.
//
// Layout is made on the 720x1280 portrait reference and scaled, centred, to the screen.
// Main thread only. The texts are kept here, so the frame's draw list may point at them.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Overlay.h"

namespace platform::gameservices {

class GameServicesScreen : public engine::Overlay {
public:
    // Under the toasts (1000), over the game's own canvas.
    static constexpr int kOrder = 500;

    enum class View { Achievements, Leaderboard };

    struct AchievementRow {
        std::string title;
        std::string description;
        double percent = 0;  // 0 to 100
        bool held = false;
    };
    struct LeaderboardEntry {
        int rank = 1;
        std::string player;
        long long score = 0;
    };

    // Where things are on a screen of this size, in screen pixels (origin bottom-left).
    struct Layout {
        float scale = 1;           // reference pixels to screen pixels
        engine::Rect card;         // the whole card; a tap outside it closes the screen
        engine::Rect header;       // the title band
        engine::Rect closeButton;  // the close button in the title band
        engine::Rect list;         // the scrolling list under the summary line
    };
    static Layout LayoutFor(engine::Vector2 screenSize);

    GameServicesScreen() = default;
    ~GameServicesScreen() override;
    GameServicesScreen(const GameServicesScreen&) = delete;
    GameServicesScreen& operator=(const GameServicesScreen&) = delete;

    void OpenAchievements(std::vector<AchievementRow> rows);
    // `board` is the leaderboard's title; no entries: the board is empty.
    void OpenLeaderboard(std::string board, std::vector<LeaderboardEntry> entries);
    void Close();
    // The client's frame: an overlay closed since the last one leaves the overlay list.
    void Tick();

    bool IsOpen() const { return open; }
    View CurrentView() const { return view; }
    const std::vector<AchievementRow>& AchievementRows() const { return achievements; }
    const std::vector<LeaderboardEntry>& LeaderboardEntries() const { return entries; }
    // How far the list is scrolled, in reference pixels (0: the top).
    float Scroll() const { return scroll; }

    int Order() const override { return kOrder; }
    // Modal from opening until it leaves the list, so the rest of a closing tap's frame does
    // not reach the game either.
    bool Modal() const override { return listed; }
    void OnPointer(const engine::PointerEvent& event, engine::Vector2 screenSize) override;
    bool OnKey(engine::KeyCode key) override;
    void Paint(engine::DrawList2D& list, engine::Vector2 screenSize) override;

private:
    void Show(View which);
    // Rows' height times their number, less the list's height: how far the list scrolls.
    float MaxScroll() const;
    void PaintAchievements(engine::DrawList2D& list, const Layout& layout);
    void PaintLeaderboard(engine::DrawList2D& list, const Layout& layout);

    bool open = false;
    bool listed = false;  // in the overlay list
    View view = View::Achievements;
    std::vector<AchievementRow> achievements;
    std::vector<LeaderboardEntry> entries;

    // Texts drawn, made when the screen opens (the draw list points at them).
    std::string title;
    std::string summary;
    std::vector<std::string> labels;  // per row: the percent or "Unlocked"; the rank
    std::vector<std::string> scores;  // leaderboard scores, with thousands separators
    std::string emptyBoard;
    std::string footnote;  // under the leaderboard: whose scores these are

    // The press being followed: where it went down, and whether it became a drag.
    int pressId = -1;
    engine::Vector2 pressAt;
    float pressScroll = 0;
    bool dragging = false;
    float scroll = 0;
};

}  // namespace platform::gameservices
