// The fetch() backend (see the header). The JavaScript side keeps each transfer's
// AbortController in a table by id; the wasm side keeps the job by the same id.
#ifdef __EMSCRIPTEN__

#include "backends/web/FetchWebBackend.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// The one backend the page's replies go to (the engine installs one at a time).
engine::web::FetchWebBackend* g_backend = nullptr;

}  // namespace

extern "C" {

// The page's side reports a transfer's end here: an HTTP status with the body (status > 0),
// or status 0 with the reason.
EMSCRIPTEN_KEEPALIVE void ballhop_fetch_done(int id, int status, const char* body, int length,
                                             const char* error) {
    // Without a backend there is no job map to look the id up in, so the report is dropped.
    if (!g_backend) return;
    // The body is copied by pointer and length, so it may contain zero bytes; the page frees its
    // buffer as soon as this call returns.
    g_backend->Finished(id, status, std::string(body ? body : "", body ? length : 0),
                        error ? error : "");
}
}

// clang-format off

// Starts fetch(url) as transfer `id`. The body is read chunk by chunk and the transfer ends
// (reported as "too large", status -1) once it would pass maxBytes.
EM_JS(void, ballhop_fetch_start, (int id, const char* url, double timeoutMs, double maxBytes), {
    var table = Module['ballhopFetches'] || (Module['ballhopFetches'] = {});
    var address = UTF8ToString(url);
    var report = function(status, bytes, reason) {
        // The table entry is the permission to report. The first report removes it, and so does
        // ballhop_fetch_stop, so a later one (such as the rejection that follows an abort) ends
        // here and a job hears of its end once.
        if (!table[id]) return;
        delete table[id];
        var length = bytes ? bytes.length : 0;
        // One byte more than the body, so that an empty reply still asks for a block of nonzero
        // size. The bytes get no terminator; the length travels with them.
        var body = _malloc(length + 1);
        if (bytes) HEAPU8.set(bytes, body);
        var why = 0;
        if (reason) {
            var size = lengthBytesUTF8(reason) + 1;
            why = _malloc(size);
            stringToUTF8(reason, why, size);
        }
        _ballhop_fetch_done(id, status, body, length, why);
        _free(body);
        if (why) _free(why);
    };
    if (typeof fetch !== 'function' || typeof AbortController !== 'function') {
        // The empty entry lets the report below pass its check, and the timer makes it arrive
        // after ballhop_fetch_start has returned, as the other outcomes do.
        table[id] = {};
        setTimeout(function() { report(0, null, 'this page has no fetch()'); }, 0);
        return;
    }
    var controller = new AbortController();
    var timer = setTimeout(function() {
        // The abort rejects the pending promise, but its handlers run later. The report on the
        // next line therefore comes first, and the job sees "timed out" instead of the browser's
        // abort message.
        controller.abort();
        report(0, null, 'timed out');
    }, timeoutMs);
    table[id] = {controller: controller, timer: timer};
    fetch(address, {signal: controller.signal, redirect: 'follow', credentials: 'omit'})
        .then(function(response) {
            var chunks = [];
            var total = 0;
            var finish = function() {
                // The timer is left running until the body is complete, so the time-out covers the
                // whole transfer and not just the wait for the headers.
                clearTimeout(timer);
                var bytes = new Uint8Array(total);
                var at = 0;
                for (var i = 0; i < chunks.length; i++) {
                    bytes.set(chunks[i], at);
                    at += chunks[i].length;
                }
                report(response.status, bytes, "");
            };
            // Without a readable stream the body comes in one piece, and its size is checked once
            // it has all arrived.
            if (!response.body || !response.body.getReader) {
                return response.arrayBuffer().then(function(buffer) {
                    if (buffer.byteLength > maxBytes) {
                        clearTimeout(timer);
                        report(-1, null, 'reply too large');
                        return;
                    }
                    chunks.push(new Uint8Array(buffer));
                    total = buffer.byteLength;
                    finish();
                });
            }
            var reader = response.body.getReader();
            var pump = function() {
                return reader.read().then(function(part) {
                    if (part.done) return finish();
                    total += part.value.length;
                    // Checked before the chunk is kept. With a limit of 1000, chunks of 600 and
                    // 500 bytes stop the transfer at 1100, while a body of exactly 1000 passes.
                    if (total > maxBytes) {
                        clearTimeout(timer);
                        controller.abort();
                        report(-1, null, 'reply too large');
                        return;
                    }
                    chunks.push(part.value);
                    return pump();
                });
            };
            return pump();
        })
        .catch(function(e) {
            // Aborts end up here as well as network errors; after an abort the entry is already
            // gone and this report does nothing.
            clearTimeout(timer);
            report(0, null, (e && e.message) ? String(e.message) : 'fetch failed');
        });
});

// Stops transfer `id` (a cancelled job, or the backend going away); no report follows.
EM_JS(void, ballhop_fetch_stop, (int id), {
    var table = Module['ballhopFetches'];
    var entry = table && table[id];
    if (!entry) return;
    delete table[id];
    if (entry.timer) clearTimeout(entry.timer);
    if (entry.controller) entry.controller.abort();
});

// clang-format on

namespace engine::web {

FetchWebBackend::FetchWebBackend() {
    g_backend = this;
}

FetchWebBackend::~FetchWebBackend() {
    // Cleared only if it still points here: a backend created later has put itself in this place
    // and must keep getting its replies.
    if (g_backend == this) g_backend = nullptr;
    for (auto& [id, job] : jobs) {
        ballhop_fetch_stop(id);
        job->Fail(WebRequest::Result::ConnectionError, "network backend shut down");
    }
}

void FetchWebBackend::Start(std::shared_ptr<WebRequest::Job> job) {
    DropCancelled();
    const int id = nextId++;
    double timeout = job->options.timeoutSeconds;
    // Written as !(timeout > 0) so that NaN is caught along with zero and negative values; these
    // and infinity fall back to the default time-out.
    if (!(timeout > 0) || !std::isfinite(timeout)) timeout = WebRequest::Options{}.timeoutSeconds;
    // One day at most: 86400 s is 86,400,000 ms, which fits the signed 32-bit delay that browsers
    // use for setTimeout.
    timeout = std::min(timeout, 86400.0);
    // Copied because the job is moved into the map before the transfer starts, and the map must
    // hold it by the time a reply looks up its id.
    const std::string url = job->url;
    const double maxBytes = static_cast<double>(job->options.maxBytes);
    jobs.emplace(id, std::move(job));
    ballhop_fetch_start(id, url.c_str(), timeout * 1000.0, maxBytes);
}

void FetchWebBackend::DropCancelled() {
    for (auto it = jobs.begin(); it != jobs.end();) {
        if (it->second->Cancelled()) {
            ballhop_fetch_stop(it->first);
            it->second->Fail(WebRequest::Result::ConnectionError, "aborted");
            it = jobs.erase(it);
        } else {
            ++it;
        }
    }
}

void FetchWebBackend::Finished(int id, int status, std::string body, const char* error) {
    const auto it = jobs.find(id);
    if (it == jobs.end()) return;
    // The job is taken out of the map before it is told its outcome, so nothing that follows from
    // the call depends on the iterator or the entry.
    const std::shared_ptr<WebRequest::Job> job = std::move(it->second);
    jobs.erase(it);
    if (status > 0) {
        job->Respond(status, std::move(body));
    } else if (status < 0) {
        // The page uses a negative status for the size limit alone; the message is built from the
        // job's own limit and the page's text is not used.
        job->Fail(WebRequest::Result::DataProcessingError,
                  "reply larger than " + std::to_string(job->options.maxBytes) + " bytes");
    } else {
        job->Fail(WebRequest::Result::ConnectionError, error);
    }
}

}  // namespace engine::web

#endif  // __EMSCRIPTEN__
