// The desktop's web backend: libcurl's multi interface driven by one worker thread.
//
// Start() queues the job under a mutex and wakes the worker, which adds one easy handle per
// job, runs all transfers together and reports each outcome on its job (the engine delivers it
// to the main thread at the next WebRequest::Pump). Every transfer speaks http or https only,
// redirects included (at most 5), verifies TLS certificates and host names, asks for no
// compressed encoding, stops at the job's time-out, and stops as soon as the body would pass
// the job's size limit. Cancelled jobs are dropped within a fraction of a second.
//
// The destructor stops the worker, fails every transfer still held with ConnectionError
// "network backend shut down" and joins the thread; no thread outlives the backend.
#pragma once

#include <memory>
#include <thread>

#include "engine/net/WebRequest.h"

namespace engine {

class CurlWebBackend final : public WebBackend {
public:
    CurlWebBackend();
    ~CurlWebBackend() override;
    CurlWebBackend(const CurlWebBackend&) = delete;
    CurlWebBackend& operator=(const CurlWebBackend&) = delete;

    void Start(std::shared_ptr<WebRequest::Job> job) override;

private:
    struct Shared;  // the hand-over between Start() and the worker, and the curl multi handle
    static void Run(Shared& shared);

    std::unique_ptr<Shared> shared;
    std::thread worker;
};

}  // namespace engine
