/*
 * Gives each status a fixed lower-case word; a value outside the enum falls past the switch to
 * "unknown".
 */
#include "platform/graphs/Status.h"

namespace platform::graphs {

std::string_view ToString(Status status) {
  switch (status) {
    case Status::Resting: return "resting";
    case Status::Running: return "running";
    case Status::Success: return "success";
    case Status::Failure: return "failure";
  }
  return "unknown";
}

}  // namespace platform::graphs
