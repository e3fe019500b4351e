// Web requests for text, bytes and textures: an asynchronous HTTP GET, awaited by a routine,
// completed on the main thread.
//
//     auto req = WebRequest::Get("http://time.example/cgi-bin/gts/time5a.pr?a=1");
//     WaitUntil replied([&] { return req->isDone(); });  // a named local: see Routine.h
//     co_await replied;
//     if (req->result() == WebRequest::Result::Success) Use(req->text());
//
// The body is kept byte for byte, whatever it holds (zero bytes included): text() and bytes()
// are two views of it. GetTexture() also decodes a successful body as a PNG or JPEG picture
// (ImageDecoder.h) where the outcome is reported, so on a backend's thread, never on the main
// one; texture() is then the picture.
//
// How it works. Get() checks the address and hands a Job (the address, the options and a slot
// for the outcome) to the installed WebBackend, which transfers it on a thread of its own (curl)
// or through the browser (fetch) and reports the outcome on the Job from whatever thread it
// runs on. Reporting only queues the Job; WebRequest::Pump(), which the engine's loop calls once
// per frame on the main thread, moves queued outcomes into their requests. So isDone() and the
// other accessors change only inside Pump(): game code sees a request finish at a frame
// boundary, in the order the outcomes arrived, and never races a worker thread.
//
// Every request finishes, successfully or not, at a Pump() after Get(): an address that is not
// http:// or https:// is refused (ConnectionError, without reaching the backend); with no
// backend installed (headless runs, the browser build under Node.js) every request fails with
// ConnectionError "no network backend". Each failure is logged once, as a warning, when it
// arrives; the logged address carries no user name, password, query or fragment.
//
// Outcomes:
//   Success              a 2xx reply; text() is its body, responseCode() its status
//   ProtocolError        a reply with any other status; text() is its body (often an error page)
//   ConnectionError      no usable reply: refused address, no backend, connection failed or
//                        closed early, time-out, TLS failure, redirect to a non-http(s) address,
//                        aborted; text() is empty
//   DataProcessingError  the reply body was larger than Options::maxBytes (the transfer is
//                        stopped there, nothing beyond the limit is kept); or, for
//                        GetTexture, a 2xx body that is no picture, a broken one, or one
//                        wider or taller than Options::maxImageSide; text() is empty
//
// All of WebRequest's own functions are for the main thread. Dropping the last reference to a
// request tells the backend to stop its transfer; its outcome is then discarded.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

class WebBackend;

class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    struct Options {
        // Limit for the whole transfer, connecting included. A value that is not a positive
        // number means the default; longer than a day is cut to a day.
        double timeoutSeconds = 10;
        // Largest reply body accepted; a larger one ends the transfer with DataProcessingError.
        std::size_t maxBytes = std::size_t{1} << 20;
        // Whether a failure is written to the log when it arrives (one warning).
        bool logFailure = true;
        // GetTexture: the widest and tallest picture accepted (at most
        // ImageDecoder::kHardestLimit), checked from the file's header before decoding.
        int maxImageSide = 1024;
    };

    // What a request's body is turned into.
    enum class Kind { Text, Texture };

    // What a backend works on. The address and options are fixed; the outcome is reported
    // once, from any thread, through Respond or Fail (a later report is ignored).
    class Job : public std::enable_shared_from_this<Job> {
    public:
        const std::string url;
        const Options options;
        const Kind kind;

        // True once the request was aborted or dropped: the backend may stop the transfer.
        bool Cancelled() const { return cancelled.load(std::memory_order_relaxed); }

        // A whole reply arrived: 2xx is Success, any other status ProtocolError, a body beyond
        // options.maxBytes DataProcessingError. A Texture job decodes a 2xx body here, on the
        // reporting thread; a body that does not decode is DataProcessingError.
        void Respond(long responseCode, std::string body);
        // No usable reply. `result` is ConnectionError or DataProcessingError (ProtocolError is
        // accepted too); `error` says why, for the log and error().
        void Fail(Result result, std::string error, long responseCode = 0);

        Job(std::string url, Options options, Kind kind = Kind::Text);

    private:
        friend class WebRequest;
        struct Outcome {
            Result result = Result::InProgress;
            long responseCode = 0;
            std::string text;
            std::string error;
            TexturePtr texture;
        };
        void Finish(Outcome outcome);

        std::atomic<bool> cancelled{false};
        std::atomic<bool> finished{false};  // the first report claims it
        Outcome outcome;                    // written by the claiming report, read by Pump
        std::weak_ptr<WebRequest> request;  // main thread only
    };

    // Starts a GET of `url`. Never returns null.
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Get(std::string url, Options options);
    // A GET whose body is a picture: on Success, texture() holds it (never null then).
    static std::shared_ptr<WebRequest> GetTexture(std::string url);
    static std::shared_ptr<WebRequest> GetTexture(std::string url, Options options);

    // Installs the backend used by later requests (null: none). A backend that is dropped
    // fails the transfers it still holds ("network backend shut down").
    static void SetBackend(std::shared_ptr<WebBackend> backend);
    static std::shared_ptr<WebBackend> Backend();

    // The address as the log shows it: scheme, host and path, without user name, password,
    // query or fragment, control characters as '?', cut at a couple of hundred characters.
    static std::string LoggedUrl(std::string_view url);

    // Delivers the outcomes that arrived since the last call. Main thread, once per frame.
    static void Pump();

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Stops the transfer; the request then finishes (at the next Pump) with ConnectionError
    // "aborted", unless its outcome had already arrived.
    void Abort();

    const std::string& url() const { return job->url; }
    const Options& options() const { return job->options; }
    bool isDone() const { return outcome.result != Result::InProgress; }
    Result result() const { return outcome.result; }
    // The HTTP status of the reply; 0 when none arrived.
    long responseCode() const { return outcome.responseCode; }
    // The reply body (see the outcomes above); empty until done.
    const std::string& text() const { return outcome.text; }
    // The same body as bytes.
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(outcome.text.data()), outcome.text.size()};
    }
    // GetTexture's picture; null unless it succeeded. Its name is the address as logged.
    const TexturePtr& texture() const { return outcome.texture; }
    // Why the request failed; empty on Success and while in progress.
    const std::string& error() const { return outcome.error; }

private:
    explicit WebRequest(std::shared_ptr<Job> job);
    static std::shared_ptr<WebRequest> Start(std::shared_ptr<Job> job);

    std::shared_ptr<Job> job;
    Job::Outcome outcome;
};

// A way of doing the transfers: curl on the desktop, fetch in the browser, none offline.
class WebBackend {
public:
    virtual ~WebBackend() = default;
    // Called on the main thread; must not block. The backend keeps the job, transfers it and
    // reports exactly one outcome on it (Respond or Fail), from any thread, also when the job
    // is cancelled or the backend is destroyed first. Redirects may be followed, to http and
    // https addresses only.
    virtual void Start(std::shared_ptr<WebRequest::Job> job) = 0;
};

}  // namespace engine
