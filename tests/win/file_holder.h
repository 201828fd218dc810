#pragma once
// A second process that holds a file open, sharing nothing, for a while: a
// backup tool or a virus scanner at the wrong moment.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace velmora::testing {

class HeldFile {
 public:
  // Returns once the other process holds `path`, which it lets go after `ms`.
  HeldFile(const std::wstring& path, DWORD ms) {
    static unsigned counter = 0;
    const std::wstring event =
        L"Local\\velmora-held-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, event.c_str());
    std::wstring command =
        L"\"" VELMORA_FILE_HOLDER L"\" \"" + path + L"\" " + std::to_wstring(ms) + L" " + event;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (ready && CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_)) {
      HANDLE both[] = {ready, process_.hProcess};
      // The process ending first means it could not take the file.
      held_ = WaitForMultipleObjects(2, both, FALSE, 10000) == WAIT_OBJECT_0;
    }
    if (ready) CloseHandle(ready);
    EXPECT_TRUE(held_) << "the other process did not take the file";
  }
  ~HeldFile() { Release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // Ends the other process now, which lets the file go.
  void Release() {
    if (!process_.hProcess) return;
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, 10000);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = {};
  }
  // Waits (at most `ms`) until the other process has let go by itself.
  bool WaitLetGo(DWORD ms) const {
    return !process_.hProcess || WaitForSingleObject(process_.hProcess, ms) == WAIT_OBJECT_0;
  }
  bool Held() const { return held_; }

 private:
  PROCESS_INFORMATION process_{};
  bool held_ = false;
};

}  // namespace velmora::testing
