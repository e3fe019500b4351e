// The offline web backend. See NullWebBackend.h.
#include "backends/null/NullWebBackend.h"

namespace engine {

void NullWebBackend::Start(std::shared_ptr<WebRequest::Job> job) {
    job->Fail(WebRequest::Result::ConnectionError, "offline");
}

}  // namespace engine
