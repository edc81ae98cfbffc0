#pragma once

#include <sys/types.h>

#include <string>

namespace platform::testing {

// A private X server (Xvfb) for one test process: it picks a free display
// number itself, so tests running side by side never share one, and it is
// stopped when this object goes. Sets DISPLAY and asks Mesa for its software
// renderer.
class XvfbDisplay {
 public:
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // False when Xvfb is not installed or did not start; `Problem` tells why.
  [[nodiscard]] bool Running() const { return pid_ > 0; }
  [[nodiscard]] bool Installed() const { return installed_; }
  [[nodiscard]] const std::string& Problem() const { return problem_; }
  [[nodiscard]] const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  bool installed_ = false;
  std::string display_;
  std::string problem_;
};

}  // namespace platform::testing
