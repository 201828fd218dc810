/*
 * Creates a named mutex and holds its handle, so later instances find the name taken.
 */
#include "platform/single_instance_win.h"

namespace velmora {

SingleInstance::SingleInstance(const wchar_t* name) {
  mutex_ = CreateMutexW(nullptr, FALSE, name);
  // An existing mutex still yields a valid handle; only the error code, read immediately, tells.
  first_ = mutex_ != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
}

SingleInstance::~SingleInstance() {
  if (mutex_) CloseHandle(mutex_);
}

}  // namespace velmora
