// GameReport: a JSON snapshot of the running game (state, mode, speed, stage, score, best,
// gems, counters), as the simulator prints it and tests read it. Field names are stable:
// tools and tests rely on them; new fields are only ever added.
#pragma once

#include <string>

namespace GameReport {

// One JSON object on one line. `frames` is the number of frames run.
std::string Make(long long frames);

}  // namespace GameReport
