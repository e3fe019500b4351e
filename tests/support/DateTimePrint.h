// Failures show a DateTime as its date and time, not as bytes: GoogleTest finds this printer
// beside the type. One copy for every test file that compares dates, so test files built in
// one batch do not define it twice.
#pragma once

#include <ostream>

#include "engine/core/DateTime.h"

namespace engine {
inline void PrintTo(const DateTime& t, std::ostream* os) {
    *os << t.ToFixedText();
}
}  // namespace engine
