#include "platform/single_instance_win.h"

namespace velmora {

SingleInstance::SingleInstance() {
  mutex_ = CreateMutexW(nullptr, FALSE, L"Local\\Velmora.Bar.{6f1d2c3e-9a41-4b7e-8d25-0c7e5a9b1f44}");
  first_ = mutex_ != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
}

SingleInstance::~SingleInstance() {
  if (mutex_) CloseHandle(mutex_);
}

}  // namespace velmora
