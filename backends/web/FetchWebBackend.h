// The browser's web backend: each job is one call of the page's fetch(), with an
// AbortController for the job's time-out and for a job that is cancelled or outlives the
// backend. The reply's body is read as a stream and the transfer stopped as soon as it would
// pass the job's size limit; a redirect is followed by the browser (which only follows http
// and https). What the browser refuses (another origin that does not allow us, a page offline,
// no fetch at all, as under Node.js) is a ConnectionError with the browser's reason.
//
// The outcome comes back through an exported function on the main thread (the browser has no
// other), and the engine hands it to the request at the next WebRequest::Pump, as with curl.
// Only built under Emscripten.
#pragma once

#ifdef __EMSCRIPTEN__

#include <map>
#include <memory>

#include "engine/net/WebRequest.h"

namespace engine::web {

class FetchWebBackend final : public WebBackend {
public:
    FetchWebBackend();
    ~FetchWebBackend() override;  // stops every transfer and fails its job
    FetchWebBackend(const FetchWebBackend&) = delete;
    FetchWebBackend& operator=(const FetchWebBackend&) = delete;

    void Start(std::shared_ptr<WebRequest::Job> job) override;

    // Called by the page's side when a transfer ends (internal).
    void Finished(int id, int status, std::string body, const char* error);
    // Stops the transfers of jobs that were cancelled meanwhile (internal; from Start).
    void DropCancelled();

private:
    std::map<int, std::shared_ptr<WebRequest::Job>> jobs;
    int nextId = 1;
};

}  // namespace engine::web

#endif  // __EMSCRIPTEN__
