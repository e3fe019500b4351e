// The offline web backend: every request fails at once with ConnectionError "offline". For runs
// that must state plainly that there is no network (with no backend at all, requests fail the
// same way, with "no network backend").
#pragma once

#include "engine/net/WebRequest.h"

namespace engine {

class NullWebBackend final : public WebBackend {
public:
    void Start(std::shared_ptr<WebRequest::Job> job) override;
};

}  // namespace engine
