// The desktop's web backend on libcurl's multi interface. See CurlWebBackend.h.
#include "backends/curl/CurlWebBackend.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Job = WebRequest::Job;
using Result = WebRequest::Result;

constexpr long kMaxRedirects = 5;
// How long the worker sleeps when nothing happens; bounds how late a cancelled job is noticed.
constexpr int kIdlePollMs = 100;
constexpr const char* kAllowedProtocols = "http,https";
constexpr const char* kShutDown = "network backend shut down";

// One transfer in flight, owned by the worker thread.
struct Transfer {
    std::shared_ptr<Job> job;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;  // the body would pass the job's size limit
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    const size_t limit = transfer.job->options.maxBytes;
    if (bytes > limit - std::min(limit, transfer.body.size())) {
        transfer.tooLarge = true;
        return 0;  // tells curl to stop the transfer (CURLE_WRITE_ERROR)
    }
    transfer.body.append(data, bytes);
    return bytes;
}

std::string TooLarge(const Job& job) {
    return "reply larger than " + std::to_string(job.options.maxBytes) + " bytes";
}

// Sets up the easy handle; false when curl refused an option.
bool Configure(Transfer& transfer) {
    const Job& job = *transfer.job;
    CURL* easy = transfer.easy;
    const long timeoutMs = std::max(1L, std::lround(job.options.timeoutSeconds * 1000.0));
    bool ok = true;
    auto set = [&](CURLoption option, auto value) {
        ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, job.url.c_str());
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_TIMEOUT_MS, timeoutMs);
    set(CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    set(CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from a worker thread
    set(CURLOPT_USERAGENT, "Ballhop");
    set(CURLOPT_WRITEFUNCTION, &WriteBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_ERRORBUFFER, transfer.errorText);
    // A declared length beyond the limit is refused before any body byte is read. 0 would mean
    // "no limit" to curl; the write callback covers that case and undeclared lengths.
    if (job.options.maxBytes > 0) {
        const auto most = static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max());
        set(CURLOPT_MAXFILESIZE_LARGE,
            static_cast<curl_off_t>(std::min(job.options.maxBytes, most)));
    }
    return ok;
}

// Reports the outcome of a finished transfer on its job.
void Report(Transfer& transfer, CURLcode code) {
    Job& job = *transfer.job;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) {
        job.Respond(status, std::move(transfer.body));
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        job.Fail(Result::DataProcessingError, TooLarge(job), status);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", job.options.timeoutSeconds);
        job.Fail(Result::ConnectionError, std::string("timed out after ") + seconds + " s", status);
    } else if (job.Cancelled()) {
        job.Fail(Result::ConnectionError, "aborted", status);
    } else {
        std::string why = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
        job.Fail(Result::ConnectionError, std::move(why), status);
    }
}

void InitCurlOnce() {
    static std::once_flag once;
    // Process-wide set-up, not thread-safe in every libcurl build: done once, before any worker
    // exists. Never undone: other code of the process may still use libcurl at exit.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlWebBackend::Shared {
    CURLM* multi = nullptr;
    std::mutex mutex;                         // guards the two fields below
    std::vector<std::shared_ptr<Job>> fresh;  // started, not yet seen by the worker
    bool stopping = false;
};

CurlWebBackend::CurlWebBackend() : shared(std::make_unique<Shared>()) {
    InitCurlOnce();
    shared->multi = curl_multi_init();
    if (!shared->multi) {
        Log::Error("CurlWebBackend: libcurl could not be set up; web requests will fail");
        return;
    }
    worker = std::thread(&CurlWebBackend::Run, std::ref(*shared));
}

CurlWebBackend::~CurlWebBackend() {
    if (worker.joinable()) {
        {
            std::lock_guard lock(shared->mutex);
            shared->stopping = true;
        }
        curl_multi_wakeup(shared->multi);
        worker.join();
    }
    if (shared->multi) curl_multi_cleanup(shared->multi);
}

void CurlWebBackend::Start(std::shared_ptr<Job> job) {
    if (!worker.joinable()) {
        job->Fail(Result::ConnectionError, "network backend unavailable");
        return;
    }
    {
        std::lock_guard lock(shared->mutex);
        shared->fresh.push_back(std::move(job));
    }
    curl_multi_wakeup(shared->multi);
}

void CurlWebBackend::Run(Shared& shared) {
    std::vector<std::unique_ptr<Transfer>> active;
    auto drop = [&](std::size_t index) {
        curl_multi_remove_handle(shared.multi, active[index]->easy);
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
    };

    for (;;) {
        std::vector<std::shared_ptr<Job>> fresh;
        bool stopping = false;
        {
            std::lock_guard lock(shared.mutex);
            fresh.swap(shared.fresh);
            stopping = shared.stopping;
        }
        if (stopping) {
            for (auto& job : fresh) job->Fail(Result::ConnectionError, kShutDown);
            while (!active.empty()) {
                active.back()->job->Fail(Result::ConnectionError, kShutDown);
                drop(active.size() - 1);
            }
            return;
        }

        for (auto& job : fresh) {
            if (job->Cancelled()) {
                job->Fail(Result::ConnectionError, "aborted");
                continue;
            }
            auto transfer = std::make_unique<Transfer>();
            transfer->job = std::move(job);
            transfer->easy = curl_easy_init();
            if (!transfer->easy || !Configure(*transfer) ||
                curl_multi_add_handle(shared.multi, transfer->easy) != CURLM_OK) {
                transfer->job->Fail(Result::ConnectionError, "request could not be set up");
                continue;
            }
            active.push_back(std::move(transfer));
        }

        // Nobody waits for a cancelled transfer any more: stop it.
        for (std::size_t i = active.size(); i-- > 0;) {
            if (active[i]->job->Cancelled()) {
                active[i]->job->Fail(Result::ConnectionError, "aborted");
                drop(i);
            }
        }

        int running = 0;
        curl_multi_perform(shared.multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(shared.multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            const CURLcode code = message->data.result;
            const auto found = std::find_if(active.begin(), active.end(), [&](const auto& t) {
                return t->easy == message->easy_handle;
            });
            if (found == active.end()) continue;
            Report(**found, code);
            drop(static_cast<std::size_t>(found - active.begin()));
        }

        curl_multi_poll(shared.multi, nullptr, 0, kIdlePollMs, nullptr);
    }
}

}  // namespace engine
