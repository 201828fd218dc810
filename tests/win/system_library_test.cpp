// Libraries by bare name come from the system folder only, through both
// ways the program loads them: its own named loads and the delay-load
// helper's hook. A stranger's DLL in the current folder, where a plain load
// finds it, stays out; a system library still loads. This test process never
// narrows its own search, so each way is seen on its own.
#include <windows.h>
#include <delayimp.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/system_library_win.h"

namespace velmora {
namespace {

std::wstring FileOf(HMODULE module) {
  wchar_t path[MAX_PATH * 2];
  const DWORD n = GetModuleFileNameW(module, path, MAX_PATH * 2);
  return std::wstring(path, n);
}

std::wstring SystemFolder() {
  wchar_t path[MAX_PATH];
  const UINT n = GetSystemDirectoryW(path, MAX_PATH);
  return std::wstring(path, n) + L"\\";
}

HMODULE DelayLoad(const char* name) {
  DelayLoadInfo info{};
  info.cb = sizeof info;
  info.szDll = name;
  return reinterpret_cast<HMODULE>(__pfnDliNotifyHook2(dliNotePreLoadLibrary, &info));
}

// A folder holding a copy of the tests' recording DLL under a name no system
// folder has, made the current folder for the test's length.
class StrayDll : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    folder_ = std::wstring(base) + L"velmora-stray-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
              std::to_wstring(GetTickCount64());
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    ASSERT_TRUE(CopyFileW(VELMORA_PLANTED_WITNESS, (folder_ + L"\\velmora_stray.dll").c_str(), TRUE));
    GetCurrentDirectoryW(MAX_PATH, previous_);
    ASSERT_TRUE(SetCurrentDirectoryW(folder_.c_str()));
  }
  void TearDown() override {
    SetCurrentDirectoryW(previous_);
    DeleteFileW((folder_ + L"\\velmora_stray.dll").c_str());
    DeleteFileW((folder_ + L"\\planted.log").c_str());
    RemoveDirectoryW(folder_.c_str());
  }

  std::wstring folder_;
  wchar_t previous_[MAX_PATH] = L"";
};

TEST_F(StrayDll, NamedLoadsTakeOnlyTheSystemFolder) {
  EXPECT_EQ(LoadSystemLibrary(L"velmora_stray.dll"), nullptr);
  HMODULE winmm = LoadSystemLibrary(L"winmm.dll");
  ASSERT_NE(winmm, nullptr);
  EXPECT_EQ(_wcsicmp(FileOf(winmm).c_str(), (SystemFolder() + L"winmm.dll").c_str()), 0) << FileOf(winmm);
  // The control: the plain way finds the stray copy here.
  HMODULE plain = LoadLibraryW(L"velmora_stray.dll");
  EXPECT_NE(plain, nullptr);
  if (plain) FreeLibrary(plain);
}

TEST_F(StrayDll, DelayLoadsTakeOnlyTheSystemFolder) {
  ASSERT_NE(__pfnDliNotifyHook2, nullptr) << "no hook: the helper loads by plain LoadLibraryA";
  EXPECT_EQ(DelayLoad("velmora_stray.dll"), nullptr);
  HMODULE oleacc = DelayLoad("oleacc.dll");
  ASSERT_NE(oleacc, nullptr);
  EXPECT_EQ(_wcsicmp(FileOf(oleacc).c_str(), (SystemFolder() + L"oleacc.dll").c_str()), 0) << FileOf(oleacc);
  // Any other notice leaves the helper to its own work.
  DelayLoadInfo info{};
  info.cb = sizeof info;
  info.szDll = "oleacc.dll";
  EXPECT_EQ(__pfnDliNotifyHook2(dliNotePreGetProcAddress, &info), nullptr);
  EXPECT_EQ(__pfnDliNotifyHook2(dliStartProcessing, &info), nullptr);
}

}  // namespace
}  // namespace velmora
