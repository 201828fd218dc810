// A "Load.stg" the bar could not read at the start (too large, too many
// lines, held): the bar starts at once at its first place, says nothing, and
// the exit keeps the file as it was, saying so.
#include <cstdint>

#include "bar_fixture.h"
#include "file_holder.h"

namespace velmora::testing {
namespace {

std::uint64_t SizeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return UINT64_MAX;
  return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

FILETIME WriteTimeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

struct UnreadStateCase {
  const char* name;
  std::uint64_t sparse;  // a file of this many bytes that takes no disk, or 0
  std::string bytes;     // else these
  bool held;             // another program holds it through the start
  const char* reason;    // part of the exit's message
};

class UnreadLoadStg : public BarTest, public ::testing::WithParamInterface<UnreadStateCase> {};

TEST_P(UnreadLoadStg, StartsAtOnceAtTheFirstPlaceAndIsKeptAtTheExit) {
  const UnreadStateCase& c = GetParam();
  const std::wstring path = PathOf(L"Load.stg");
  if (c.sparse) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(c.sparse);
    SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
    CloseHandle(file);
  } else {
    WriteFileBytes(path, c.bytes);
  }
  const std::uint64_t size = SizeOf(path);
  const FILETIME stored = WriteTimeOf(path);
  {
    std::unique_ptr<HeldFile> held;
    if (c.held) held = std::make_unique<HeldFile>(path, 30000);
    const ULONGLONG start = GetTickCount64();
    Start();
    // Refused by its size: no longer than the tries a held file gets.
    EXPECT_LT(GetTickCount64() - start, c.held ? 1500u : 500u);
  }
  const RECT r = WindowRect();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right - r.left, 435);
  EXPECT_TRUE(bar->Checked(Command::mnuFullMode));
  EXPECT_TRUE(feedback.messages.empty());  // the start says nothing
  // The bar works as ever: a mode and a move, then the exit.
  bar->Run(Command::mnuCompactMode);
  SetWindowPos(bar->hwnd(), nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  bar->Run(Command::mnuExit);
  EXPECT_FALSE(bar->IsOpen());
  EXPECT_EQ(SizeOf(path), size);
  const FILETIME now = WriteTimeOf(path);
  EXPECT_EQ(CompareFileTime(&now, &stored), 0);
  if (!c.sparse) EXPECT_EQ(ReadFileBytes(path), c.bytes);
  ASSERT_EQ(feedback.messages.size(), 1u);
  const std::wstring& text = feedback.messages[0].text;
  EXPECT_EQ(text.rfind(L"ウインドウの位置を保存できませんでした。\n" + path + L"\n", 0), 0u) << Utf8(text);
  EXPECT_NE(text.find(L"そのまま残しました"), std::wstring::npos) << Utf8(text);
  EXPECT_NE(text.find(Wide(c.reason)), std::wstring::npos) << Utf8(text);
}

INSTANTIATE_TEST_SUITE_P(
    Bar, UnreadLoadStg,
    ::testing::Values(UnreadStateCase{"JustUnderAGibibyte", (1ull << 30) - 1, "", false, "64 MB"},
                      UnreadStateCase{"OneBytePastTheLimit", kLargestLineFile + 1, "", false, "64 MB"},
                      UnreadStateCase{"TooManyLines", 0, std::string(kMostLines + 1, '\n'), false, "行が多すぎます"},
                      UnreadStateCase{"HeldThroughTheStart", 0, "300\r\n4500\r\n2055\r\n", true, "共有違反"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BarTest, ALoadStgReadAtTheStartIsWrittenAtTheExitAsEver) {
  WriteFileBytes(PathOf(L"Load.stg"), "300\r\n4500\r\n2055\r\n");
  Start();
  bar->Run(Command::mnuExit);
  EXPECT_EQ(ReadFileBytes(PathOf(L"Load.stg")), "300\r\n4500\r\n2055\r\n");
  EXPECT_TRUE(feedback.messages.empty());
}

}  // namespace
}  // namespace velmora::testing
