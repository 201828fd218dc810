#pragma once
#include <windows.h>

namespace velmora {

// A named mutex in the session's own namespace: one bar per logged-on user
// session, while other sessions may run their own.
class SingleInstance {
 public:
  explicit SingleInstance(const wchar_t* name = kBarMutexName);
  static constexpr const wchar_t* kBarMutexName =
      L"Local\\Velmora.Bar.{6f1d2c3e-9a41-4b7e-8d25-0c7e5a9b1f44}";
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  bool IsFirst() const { return first_; }

 private:
  HANDLE mutex_ = nullptr;
  bool first_ = false;
};

}  // namespace velmora
