#pragma once
#include <windows.h>

namespace velmora {

// A named mutex in the session's own namespace: one bar per logged-on user
// session, while other sessions may run their own.
class SingleInstance {
 public:
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  bool IsFirst() const { return first_; }

 private:
  HANDLE mutex_ = nullptr;
  bool first_ = false;
};

}  // namespace velmora
