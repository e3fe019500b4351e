// The social facade: the client in use, the failing default client and the hand-over queue.
#include "engine/social/Social.h"

#include <array>
#include <deque>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Stands in when no client is installed: every call fails at once, on the calling thread.
class NoSocialClient final : public SocialClient {
public:
    void Activate() override { Note(Kind::Activate, "Activate"); }
    void Authenticate(SocialResult done) override {
        Note(Kind::Authenticate, "Authenticate");
        done(false);
    }
    void LoadAchievements(SocialAchievementsResult done) override {
        Note(Kind::LoadAchievements, "LoadAchievements");
        // This answer has no success flag, so an empty list is all a failure can give.
        done({});
    }
    void ReportProgress(const std::string&, double, SocialResult done) override {
        Note(Kind::ReportProgress, "ReportProgress");
        done(false);
    }
    void ReportScore(long long, const std::string&, SocialResult done) override {
        Note(Kind::ReportScore, "ReportScore");
        done(false);
    }
    void ShowAchievementsUI() override { Note(Kind::ShowAchievementsUI, "ShowAchievementsUI"); }
    void ShowLeaderboardUI(const std::string&) override {
        Note(Kind::ShowLeaderboardUI, "ShowLeaderboardUI");
    }
    bool IsAuthenticated() const override {
        Note(Kind::IsAuthenticated, "IsAuthenticated");
        return false;
    }

private:
    enum class Kind {
        Activate,
        Authenticate,
        LoadAchievements,
        ReportProgress,
        ReportScore,
        ShowAchievementsUI,
        ShowLeaderboardUI,
        IsAuthenticated,
        Count
    };
    // One line per kind of call: a score is reported at every death.
    void Note(Kind kind, std::string_view call) const {
        bool& said = logged[static_cast<std::size_t>(kind)];
        if (said) return;
        said = true;
        Log::Warning(std::string("game services: no client (") + std::string(call) + " fails)");
    }
    // Mutable because IsAuthenticated is const and notes its call too. Count gives the array its
    // size, so a new kind must stand before it.
    mutable std::array<bool, static_cast<std::size_t>(Kind::Count)> logged{};
};

// Only `queue` has a lock. `client` is read and replaced without one, so SetClient, Pump and the
// calls that fetch the client belong on one thread.
struct Hub {
    std::shared_ptr<SocialClient> client;  // null: the default one is made on first use
    std::mutex queueLock;                  // guards `queue`; answers arrive from any thread
    std::deque<std::function<void()>> queue;
};

Hub& TheHub() {
    static Hub hub;
    return hub;
}

}  // namespace

namespace social_detail {

// Only stores the delivery; it runs later, on the thread that calls Pump. The lock is held just
// for the append.
void Post(std::function<void()> delivery) {
    Hub& hub = TheHub();
    std::lock_guard<std::mutex> lock(hub.queueLock);
    hub.queue.push_back(std::move(delivery));
}

void WarnRepeatedAnswer() {
    Log::Warning("game services: a call was answered twice; the second answer is ignored");
}

}  // namespace social_detail

// Null puts a new default client in place, whose one-time warnings have not been said yet, so they
// can appear in the log again.
void Social::SetClient(std::shared_ptr<SocialClient> client) {
    TheHub().client = client ? std::move(client) : std::make_shared<NoSocialClient>();
}

// Returns an owning pointer, not a reference to the hub's, so a caller's client stays alive even
// if SetClient replaces it in the middle of a call.
std::shared_ptr<SocialClient> Social::Client() {
    Hub& hub = TheHub();
    if (!hub.client) hub.client = std::make_shared<NoSocialClient>();
    return hub.client;
}

void Social::Activate() {
    // The local pointer holds the client until Activate returns, even if the call leads to
    // SetClient. The other direct calls below do the same.
    const std::shared_ptr<SocialClient> client = Client();
    client->Activate();
}

void Social::Authenticate(std::function<void(bool success)> done) {
    Dispatch<bool>(std::move(done),
                   [](SocialClient& client, const SocialResult& c) { client.Authenticate(c); });
}

void Social::LoadAchievements(std::function<void(std::vector<AchievementState>)> done) {
    Dispatch<std::vector<AchievementState>>(
        std::move(done), [](SocialClient& client, const SocialAchievementsResult& c) {
            client.LoadAchievements(c);
        });
}

void Social::ReportProgress(std::string id, double percent, std::function<void(bool)> done) {
    // The lambda captures `id` and `percent` by reference, so it must run before this function
    // returns; ReportScore relies on the same.
    Dispatch<bool>(std::move(done), [&](SocialClient& client, const SocialResult& c) {
        client.ReportProgress(id, percent, c);
    });
}

void Social::ReportScore(long long score, std::string board, std::function<void(bool)> done) {
    Dispatch<bool>(std::move(done), [&](SocialClient& client, const SocialResult& c) {
        client.ReportScore(score, board, c);
    });
}

void Social::ShowAchievementsUI() {
    const std::shared_ptr<SocialClient> client = Client();
    client->ShowAchievementsUI();
}

void Social::ShowLeaderboardUI(const std::string& board) {
    const std::shared_ptr<SocialClient> client = Client();
    client->ShowLeaderboardUI(board);
}

void Social::ShowLeaderboardUI() {
    ShowLeaderboardUI(std::string());
}

bool Social::IsAuthenticated() {
    const std::shared_ptr<SocialClient> client = Client();
    return client->IsAuthenticated();
}

// Lets the client tick, then runs the answers waiting in the queue. Ticking comes first, so an
// answer posted during the tick is delivered in this same call.
void Social::Pump() {
    Hub& hub = TheHub();
    // Looks at the hub directly instead of calling Client(), so pumping does not create the
    // default client when nobody has used one.
    if (hub.client) {
        // Kept alive through its frame: it may replace itself.
        const std::shared_ptr<SocialClient> client = hub.client;
        client->Tick();
    }
    {
        // Nothing waiting (nearly every frame): no allocation, no swap.
        std::lock_guard<std::mutex> lock(hub.queueLock);
        if (hub.queue.empty()) return;
    }
    std::deque<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(hub.queueLock);
        // Takes the whole batch at once. What is posted while it runs goes to the hub's queue and
        // waits for the next Pump, so a callback that makes a new call each time cannot keep this
        // loop going for ever.
        due.swap(hub.queue);
    }
    // Run outside the lock: a callback may make the next call, whose answer queues again.
    while (!due.empty()) {
        // Answers run in the order they were posted. Each is moved out and popped first, so
        // whatever it captured is let go at the end of its own turn.
        std::function<void()> delivery = std::move(due.front());
        due.pop_front();
        delivery();
    }
}

// Counts only what is still in the hub: called from inside a delivery, it leaves out the rest of
// the batch Pump has already taken.
std::size_t Social::PendingCount() {
    Hub& hub = TheHub();
    std::lock_guard<std::mutex> lock(hub.queueLock);
    return hub.queue.size();
}

// Drops the waiting answers without running them. A batch that Pump has already taken is not
// affected and still runs.
void Social::DiscardPending() {
    Hub& hub = TheHub();
    // Declared outside the locked block so that the callbacks are destroyed after the lock is
    // released. Destroying what they captured may run code that posts again, and that would
    // deadlock on a mutex this thread still held.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(hub.queueLock);
        dropped.swap(hub.queue);
    }
}

}  // namespace engine
