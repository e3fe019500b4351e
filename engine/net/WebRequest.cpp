// Web requests: address checks, the hand-over of outcomes from backend threads to the main
// thread, and the delivery in Pump(). See WebRequest.h.
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/ImageDecoder.h"

namespace engine {
namespace {

// Turns a web address into a request that finishes on the main thread. Get and GetTexture wrap the
// address in a Job, and Start either fails it at once or passes it to the installed backend.
// Respond and Fail both end in Finish, where the first report wins and queues the Job under a
// mutex. Pump empties that queue and moves each outcome into its request if someone still holds
// it. A refused address takes the same path, so callers see one kind of completion.
constexpr double kDefaultTimeoutSeconds = 10;
constexpr double kLongestTimeoutSeconds = 24 * 60 * 60;
constexpr std::size_t kMaxLoggedUrl = 200;

// Outcomes reported by backends and not yet delivered by Pump. Backends report from their own
// threads; the mutex is the whole hand-over.
struct Arrivals {
    std::mutex mutex;
    std::vector<std::shared_ptr<WebRequest::Job>> jobs;
};
Arrivals& TheArrivals() {
    static Arrivals arrivals;
    return arrivals;
}

// The installed backend; read and written on the main thread only.
std::shared_ptr<WebBackend>& TheBackend() {
    static std::shared_ptr<WebBackend> backend;
    return backend;
}

// `prefix` must be given in lower case, since only the characters of `text` are folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

bool IsControlOrSpace(char c) {
    // Without the cast, a signed char would make bytes from 0x80 up negative, and they would pass
    // for control characters.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
}

// Empty when the address may be fetched, otherwise why not.
std::string RefusalReason(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else {
        return "refused: only http and https addresses are fetched";
    }
    if (std::any_of(url.begin(), url.end(), IsControlOrSpace)) {
        return "refused: the address holds spaces or control characters";
    }
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const auto at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (authority.empty() || authority.front() == ':') return "refused: the address has no host";
    return {};
}

// The address as it may appear in the log: scheme, host and path only, printable, bounded.
std::string LoggableUrl(std::string_view url) {
    std::string_view kept = url.substr(0, url.find_first_of("?#"));
    std::string out;
    const auto scheme = kept.find("://");
    if (scheme != std::string_view::npos) {
        const auto hostStart = scheme + 3;
        const auto pathStart = kept.find('/', hostStart);
        const auto at = kept.substr(0, pathStart).rfind('@');
        if (at != std::string_view::npos && at >= hostStart) {
            out.append(kept.substr(0, hostStart));
            kept.remove_prefix(at + 1);
        }
    }
    for (char c : kept) {
        // Counts the scheme already copied to `out`, so the result is at most 203 characters with
        // the dots.
        if (out.size() >= kMaxLoggedUrl) {
            out += "...";
            break;
        }
        out += IsControlOrSpace(c) ? '?' : c;
    }
    return out;
}

WebRequest::Options Sanitized(WebRequest::Options options) {
    // The negated test also catches NaN. Infinity becomes the 10 second default, not the one-day
    // cap, while 100000 is cut to 86400.
    if (!(options.timeoutSeconds > 0) || !std::isfinite(options.timeoutSeconds)) {
        options.timeoutSeconds = kDefaultTimeoutSeconds;
    }
    options.timeoutSeconds = std::min(options.timeoutSeconds, kLongestTimeoutSeconds);
    options.maxImageSide = std::clamp(options.maxImageSide, 1, ImageDecoder::kHardestLimit);
    return options;
}

}  // namespace

// The options are const in the Job, so they are put in range here, and later code reads them
// without checking again.
WebRequest::Job::Job(std::string url, Options options, Kind kind)
    : url(std::move(url)), options(Sanitized(options)), kind(kind) {}

void WebRequest::Job::Respond(long responseCode, std::string body) {
    Outcome reply;
    reply.responseCode = responseCode;
    // Checked before the status, so an oversized 404 is a DataProcessingError too. A body of
    // exactly maxBytes passes.
    if (body.size() > options.maxBytes) {
        reply.result = Result::DataProcessingError;
        reply.error = "reply larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (responseCode >= 200 && responseCode <= 299 && kind == Kind::Texture) {
        // Nobody waits for a cancelled picture: no decoding for nothing.
        if (Cancelled()) return Fail(Result::ConnectionError, "aborted", responseCode);
        std::string why;
        const auto bytes =
            std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
        if (auto pixels = ImageDecoder::Decode(bytes, options.maxImageSide, why)) {
            reply.result = Result::Success;
            reply.texture = std::make_shared<Texture>(LoggableUrl(url), std::move(pixels));
            // Moved only after decoding, because `bytes` is a view into `body`.
            reply.text = std::move(body);
        } else {
            reply.result = Result::DataProcessingError;
            reply.error = std::move(why);
        }
    } else if (responseCode >= 200 && responseCode <= 299) {
        reply.result = Result::Success;
        reply.text = std::move(body);
    } else {
        reply.result = Result::ProtocolError;
        reply.error = "HTTP status " + std::to_string(responseCode);
        reply.text = std::move(body);
    }
    Finish(std::move(reply));
}

void WebRequest::Job::Fail(Result result, std::string error, long responseCode) {
    Outcome failure;
    const bool isFailure = result == Result::ConnectionError || result == Result::ProtocolError ||
                           result == Result::DataProcessingError;
    // A report of InProgress or Success becomes ConnectionError; InProgress would otherwise leave
    // isDone() false after delivery.
    failure.result = isFailure ? result : Result::ConnectionError;
    failure.responseCode = responseCode;
    failure.error = error.empty() ? std::string("failed") : std::move(error);
    Finish(std::move(failure));
}

void WebRequest::Job::Finish(Outcome reported) {
    // Only the first caller gets false back, so the outcome is written once and the Job queued
    // once, even when Abort races a worker's reply.
    if (finished.exchange(true, std::memory_order_acq_rel)) return;
    outcome = std::move(reported);
    // The outcome is written before the Job is queued and Pump reads it after taking the same
    // mutex, so what a worker thread wrote is what the main thread sees.
    Arrivals& arrivals = TheArrivals();
    std::lock_guard lock(arrivals.mutex);
    // The queue's own reference keeps the Job alive until Pump, even if the backend and the
    // request let go of theirs. The Job must already be owned by a shared_ptr.
    arrivals.jobs.push_back(shared_from_this());
}

WebRequest::WebRequest(std::shared_ptr<Job> job) : job(std::move(job)) {}

WebRequest::~WebRequest() {
    // Queues nothing itself; a report that comes later finds the request gone in Pump and is
    // dropped.
    job->cancelled.store(true, std::memory_order_relaxed);
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return Get(std::move(url), {});
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Options options) {
    return Start(std::make_shared<Job>(std::move(url), options, Kind::Text));
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
    return GetTexture(std::move(url), {});
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url, Options options) {
    return Start(std::make_shared<Job>(std::move(url), options, Kind::Texture));
}

std::shared_ptr<WebRequest> WebRequest::Start(std::shared_ptr<Job> job) {
    std::shared_ptr<WebRequest> request(new WebRequest(job));
    // The link back is weak because the request owns the Job: a strong one would form a cycle, and
    // the destructor that cancels the transfer would not run.
    job->request = request;
    if (std::string reason = RefusalReason(job->url); !reason.empty()) {
        // Only queues the failure, so the caller still receives a request in progress and sees it
        // end at the next Pump.
        job->Fail(Result::ConnectionError, std::move(reason));
    } else if (const auto& backend = TheBackend()) {
        backend->Start(job);
    } else {
        job->Fail(Result::ConnectionError, "no network backend");
    }
    return request;
}

void WebRequest::SetBackend(std::shared_ptr<WebBackend> backend) {
    // Swap first, destroy after: a backend's destructor fails its transfers, which queues them.
    std::shared_ptr<WebBackend> old = std::exchange(TheBackend(), std::move(backend));
    old.reset();
}

std::shared_ptr<WebBackend> WebRequest::Backend() {
    return TheBackend();
}

std::string WebRequest::LoggedUrl(std::string_view url) {
    return LoggableUrl(url);
}

void WebRequest::Pump() {
    std::vector<std::shared_ptr<Job>> arrived;
    {
        Arrivals& arrivals = TheArrivals();
        std::lock_guard lock(arrivals.mutex);
        // Swapping keeps the lock short, and outcomes reported during the loop below wait for the
        // next Pump.
        arrived.swap(arrivals.jobs);
    }
    for (const auto& job : arrived) {
        const std::shared_ptr<WebRequest> request = job->request.lock();
        if (!request) continue;  // nobody waits for it any more
        request->outcome = std::move(job->outcome);
        if (request->outcome.result != Result::Success && job->options.logFailure) {
            Log::Warning("WebRequest: GET " + LoggableUrl(job->url) +
                         " failed: " + request->outcome.error);
        }
    }
}

void WebRequest::Abort() {
    if (isDone()) return;
    // Set before Fail so that a worker about to decode a picture can skip it. If a reply was
    // queued first, Fail does nothing and that reply is delivered.
    job->cancelled.store(true, std::memory_order_relaxed);
    job->Fail(Result::ConnectionError, "aborted");
}

}  // namespace engine
