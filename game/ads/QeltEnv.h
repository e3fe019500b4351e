// Whether the maker's SDK is usable: the test the ad helper makes once when it is created.
#pragma once

namespace Qelt {

// True only when the rewarded, interstitial and banner managers all give an instance and the
// analytics class is present. A missing part, or any exception on the way (written to the
// engine log as a warning), gives false; nothing is thrown.
bool ProbeSdkEnvironment();

}  // namespace Qelt
