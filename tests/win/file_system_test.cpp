// The crash-safe writer the program ships, on real files: every way a save
// can fail keeps the previous file byte for byte and leaves no temporary.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bar_fixture.h"
#include "common/line_file.h"
#include "platform/ansi_codec_win.h"
#include "platform/file_system_win.h"
#include "platform/system_error_win.h"
#include "platform/wide_win.h"

namespace velmora::testing {
namespace {

// Exercises saving and loading of small line files against a real temporary folder. Each test lays
// down a known old file, provokes one condition such as a locked target, an oversized name or a
// leftover temporary, then compares the file's bytes and often the folder's whole listing. Saves
// go through LineFiles on top of Win32FileSystem, while loads and stamps are mostly asked of the
// file system directly. The old content is 17 bytes and the new 12, so an overwrite in place that
// forgot to truncate would leave five stray bytes and fail the exact comparison.
const std::string kOld = "300\r\n-120\r\n2055\r\n";
const std::vector<std::string> kNew = {"0", "0", "6525"};

// Gives the bare names of files and subfolders alike, sorted by the set, so a test can compare a
// folder with exactly what it expects. A folder that cannot be listed gives an empty set, the same
// as an empty one.
std::set<std::wstring> NamesIn(const std::wstring& folder) {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    // Both entries must be dropped: RemoveTree recurses into each folder named here, and these two
    // would lead it back into the same folder or up into its parent.
    if (name != L"." && name != L"..") names.insert(name);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return names;
}

// Removes what a test left, folders included, so the next run starts clean.
void RemoveTree(const std::wstring& folder) {
  // The names are collected and the search handle closed before anything is deleted; an open
  // search handle could keep the folder from being removed.
  for (const std::wstring& name : NamesIn(folder)) {
    const std::wstring path = folder + L"\\" + name;
    if (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
      RemoveTree(path);
    } else {
      // DeleteFileW refuses a read-only file, so the attributes are reset first.
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(path.c_str());
    }
  }
  // RemoveDirectoryW takes only an empty folder, hence its place after the loop.
  RemoveDirectoryW(folder.c_str());
}

// Gives each test its own folder, made before it and removed with all its contents afterwards, so
// a listing shows only what that test caused.
class CrashSafeWrite : public ::testing::Test {
 protected:
  void SetUp() override { folder = MakeTempFolder(); }
  void TearDown() override { RemoveTree(folder); }

  std::wstring PathOf(const std::wstring& name) const { return folder + L"\\" + name; }
  // Saves kNew as `name` in `in` (the test's folder by default), as the rooms do.
  bool Write(const std::wstring& name, const std::wstring& in = L"") {
    // An empty `in` selects the test's folder. The lines come out each ended by CR LF, so kNew
    // becomes "0\r\n0\r\n6525\r\n" on disk.
    return LineFiles(fs, codec, Utf8(in.empty() ? folder : in)).Write(Utf8(name), kNew).ok;
  }

  Win32FileSystem fs;
  Win32AnsiCodec codec;
  std::wstring folder;
};

TEST_F(CrashSafeWrite, ReplacesAWholeFileAndLeavesOnlyIt) {
  WriteFileBytes(PathOf(L"Load.stg"), kOld);
  ASSERT_TRUE(Write(L"Load.stg"));
  EXPECT_EQ(ReadFileBytes(PathOf(L"Load.stg")), "0\r\n0\r\n6525\r\n");
  EXPECT_EQ(NamesIn(folder), std::set<std::wstring>{L"Load.stg"});
}

TEST_F(CrashSafeWrite, TargetHeldOpenWithoutSharingKeepsTheOldFile) {
  WriteFileBytes(PathOf(L"Load.stg"), kOld);
  // Another program holds the file open and shares nothing: the swap fails.
  HANDLE held = CreateFileW(PathOf(L"Load.stg").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const bool written = Write(L"Load.stg");
  // Released before the checks, because the file shares nothing while held and could not be read
  // back.
  CloseHandle(held);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFileBytes(PathOf(L"Load.stg")), kOld);
  EXPECT_EQ(NamesIn(folder), std::set<std::wstring>{L"Load.stg"});
  // Once the other program lets go, the next save goes through.
  ASSERT_TRUE(Write(L"Load.stg"));
  EXPECT_EQ(ReadFileBytes(PathOf(L"Load.stg")), "0\r\n0\r\n6525\r\n");
}

TEST_F(CrashSafeWrite, TemporaryThatCannotBeCreatedKeepsTheOldFile) {
  // The name fits, but the temporary beside it is longer than any file name may be.
  const std::wstring name(252, L'n');
  // 252 characters plus the four of ".tmp" make 256, one more than the 255 a file name may have.
  WriteFileBytes(PathOf(name), kOld);
  // Proves that the long name itself can be written and read here, so the failed save below comes
  // from the temporary and not from the target.
  ASSERT_EQ(ReadFileBytes(PathOf(name)), kOld);
  EXPECT_FALSE(Write(name));
  EXPECT_EQ(ReadFileBytes(PathOf(name)), kOld);
  EXPECT_EQ(NamesIn(folder), std::set<std::wstring>{name});
}

TEST_F(CrashSafeWrite, FolderThatIsGoneFailsAndCreatesNothing) {
  EXPECT_FALSE(Write(L"Load.stg", PathOf(L"gone")));
  // A save must not create the missing folder on its way to failing.
  EXPECT_EQ(GetFileAttributesW(PathOf(L"gone").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(NamesIn(folder).empty());
}

TEST_F(CrashSafeWrite, TemporaryLeftByACrashIsTakenOver) {
  WriteFileBytes(PathOf(L"Load.stg"), kOld);
  // Uses the very name the writer gives its temporary, the target's name plus ".tmp". The listing
  // at the end shows that the stale one was used up rather than left beside the file.
  WriteFileBytes(PathOf(L"Load.stg.tmp"), "half a fi");
  ASSERT_TRUE(Write(L"Load.stg"));
  EXPECT_EQ(ReadFileBytes(PathOf(L"Load.stg")), "0\r\n0\r\n6525\r\n");
  EXPECT_EQ(NamesIn(folder), std::set<std::wstring>{L"Load.stg"});
}

TEST_F(CrashSafeWrite, ReadTellsMissingFromUnreadable) {
  WriteFileBytes(PathOf(L"Setting"), "a\r\n");
  CreateDirectoryW(PathOf(L"folder").c_str(), nullptr);
  EXPECT_EQ(fs.Load(Utf8(PathOf(L"gone")), kLargestLineFile).status, ReadStatus::Missing);
  // Here the folder in the path is absent too, which Windows reports with a different error code
  // than an absent file; both have to count as Missing.
  EXPECT_EQ(fs.Load(Utf8(PathOf(L"gone\\Setting")), kLargestLineFile).status, ReadStatus::Missing);
  const FileRead read = fs.Load(Utf8(PathOf(L"Setting")), kLargestLineFile);
  EXPECT_EQ(read.status, ReadStatus::Read);
  EXPECT_EQ(read.bytes, "a\r\n");
  EXPECT_TRUE(read.reason.empty());
  // Opening a folder as if it were a file is answered with access denied, which makes a dependable
  // case of something that exists but cannot be read.
  const FileRead folderRead = fs.Load(Utf8(PathOf(L"folder")), kLargestLineFile);
  EXPECT_EQ(folderRead.status, ReadStatus::Unreadable);
  EXPECT_EQ(folderRead.reason, SystemErrorText(ERROR_ACCESS_DENIED));
  HANDLE held = CreateFileW(PathOf(L"Setting").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // Load and save both run while the handle is open; their results are kept and checked only after
  // it is closed, as the last read needs the file free.
  const FileRead heldRead = fs.Load(Utf8(PathOf(L"Setting")), kLargestLineFile);
  const FileWrite heldWrite = fs.ReplaceAll(Utf8(PathOf(L"Setting")), "b\r\n");
  CloseHandle(held);
  EXPECT_EQ(heldRead.status, ReadStatus::Unreadable);
  EXPECT_EQ(heldRead.reason, SystemErrorText(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(heldWrite);
  EXPECT_FALSE(heldWrite.reason.empty());  // Wine says access denied for the swap
  EXPECT_EQ(ReadFileBytes(PathOf(L"Setting")), "a\r\n");
}

// A file of `size` bytes that takes no disk: its end set past nothing written.
void MakeSparse(const std::wstring& path, std::uint64_t size) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  // The pointer may be moved beyond the end of the file without changing it; SetEndOfFile then
  // makes that position the new size.
  EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
  EXPECT_TRUE(SetEndOfFile(file));
  CloseHandle(file);
}

struct SizeCase {
  const char* name;
  std::uint64_t size;
  ReadStatus status;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ReadBySize : public CrashSafeWrite, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ReadBySize, APastTheLimitIsRefusedByItsSizeAtOnce) {
  const SizeCase& c = GetParam();
  MakeSparse(PathOf(L"playlist.stg"), c.size);
  const ULONGLONG start = GetTickCount64();
  const FileRead read = fs.Load(Utf8(PathOf(L"playlist.stg")), kLargestLineFile);
  const ULONGLONG took = GetTickCount64() - start;
  EXPECT_EQ(read.status, c.status);
  // The stamp carries the true size even when the content is refused.
  EXPECT_EQ(read.stamp.size, c.size);
  EXPECT_EQ(read.bytes.size(), c.status == ReadStatus::Read ? c.size : 0u);
  // Neither read nor allocated: no time to speak of.
  if (c.status == ReadStatus::TooLarge) EXPECT_LT(took, 100u);
  const std::optional<FileStamp> now = fs.StampOf(Utf8(PathOf(L"playlist.stg")));
  ASSERT_TRUE(now.has_value());
  EXPECT_EQ(*now, read.stamp);
  LineFiles files(fs, codec, Utf8(folder));
  const LinesRead lines = files.Load("playlist.stg");
  // LineFiles has no separate outcome for a file that is too large: it counts as unreadable, and
  // the reason names the limit.
  EXPECT_EQ(lines.unreadable(), c.status == ReadStatus::TooLarge);
  if (c.status == ReadStatus::TooLarge) EXPECT_NE(lines.reason.find("64 MB"), std::string::npos) << lines.reason;
  LARGE_INTEGER size{};
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesExW(PathOf(L"playlist.stg").c_str(), GetFileExInfoStandard, &data));
  // The size arrives in two 32-bit halves. For 4 GiB + 1 both are 1, so the low half alone would
  // read as one byte.
  size.HighPart = static_cast<LONG>(data.nFileSizeHigh);
  size.LowPart = data.nFileSizeLow;
  EXPECT_EQ(static_cast<std::uint64_t>(size.QuadPart), c.size);  // kept as it was
}

// The first two cases pin the limit as inclusive. The last, 4294967297 bytes, would shrink to 1 if
// the size were cut to 32 bits, and would then wrongly pass as a small file.
INSTANTIATE_TEST_SUITE_P(Sizes, ReadBySize,
                         ::testing::Values(SizeCase{"AtTheLimit", kLargestLineFile, ReadStatus::Read},
                                           SizeCase{"OneBytePast", kLargestLineFile + 1, ReadStatus::TooLarge},
                                           SizeCase{"JustUnderAGibibyte", (1ull << 30) - 1, ReadStatus::TooLarge},
                                           SizeCase{"PastFourGibibytes", (4ull << 30) + 1, ReadStatus::TooLarge}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CrashSafeWrite, TheStampTellsAnotherProgramsWrite) {
  WriteFileBytes(PathOf(L"playlist.stg"), kOld);
  const FileRead read = fs.Load(Utf8(PathOf(L"playlist.stg")), kLargestLineFile);
  ASSERT_EQ(read.status, ReadStatus::Read);
  EXPECT_EQ(fs.StampOf(Utf8(PathOf(L"playlist.stg"))), read.stamp);
  // As many bytes again, written later: only the time tells.
  WriteFileBytes(PathOf(L"playlist.stg"), "301\r\n-120\r\n2055\r\n");
  // The write time is set by hand, since two writes in quick succession could carry times too
  // close to tell apart. FILE_WRITE_ATTRIBUTES is all that SetFileTime needs.
  HANDLE file = CreateFileW(PathOf(L"playlist.stg").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ULARGE_INTEGER later;
  // File times count in units of 100 nanoseconds, so 20000000 units make the two seconds.
  later.QuadPart = read.stamp.writeTime + 20000000;  // two seconds on
  FILETIME t{later.LowPart, later.HighPart};
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &t));
  CloseHandle(file);
  const std::optional<FileStamp> now = fs.StampOf(Utf8(PathOf(L"playlist.stg")));
  ASSERT_TRUE(now.has_value());
  EXPECT_EQ(now->size, read.stamp.size);
  EXPECT_NE(*now, read.stamp);
  DeleteFileW(PathOf(L"playlist.stg").c_str());
  // A file that is gone has no stamp at all, which keeps it distinct from an empty file with size
  // 0.
  EXPECT_EQ(fs.StampOf(Utf8(PathOf(L"playlist.stg"))), std::nullopt);
}

TEST(SystemErrorText, IsTheSystemsOwnWordsInItsLanguage) {
  // The test prefix runs a Japanese system.
  ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_JAPANESE);
  EXPECT_EQ(SystemErrorText(ERROR_SHARING_VIOLATION), "\u5171\u6709\u9055\u53cd\u3067\u3059\u3002");
  // 0x7FFFFFFF is 2147483647, a code the system has no message for; the text then falls back to a
  // word followed by the number in decimal.
  EXPECT_EQ(SystemErrorText(0x7FFFFFFF), "\u30a8\u30e9\u30fc 2147483647");
}

}  // namespace
}  // namespace velmora::testing
