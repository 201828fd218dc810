// The copy menu: captions from ClipCopy.stg, copies on the real clipboard.
#include <gtest/gtest.h>

#include <thread>

#include "clip_fixture.h"

namespace velmora::testing {
namespace {

std::vector<std::string> Captions(const Form1& bar) {
  std::vector<std::string> captions;
  for (Command item : kClipItems) captions.push_back(bar.MenuCaption(item));
  return captions;
}

TEST_F(ClipTest, StartUpLoadsTheFileIntoTheMenu) {
  // CP932 bytes: 山田, then an empty entry and one with an access key.
  WriteFileBytes(ClipFile(), "\x8E\x52\x93\x63\r\n\r\nR&D\r\n");
  StartClip();
  EXPECT_EQ(Captions(*bar), (std::vector<std::string>{"山田", "", "R&D", "Other1", "Other2", "Other3", "Other4"}));
}

TEST_F(ClipTest, WithoutTheFileADesignCaptionIsWhatACopyGives) {
  StartClip();
  EXPECT_EQ(Captions(*bar), (std::vector<std::string>{"1", "2", "ホームページアドレス", "Other1", "Other2",
                                                      "Other3", "Other4"}));
  bar->Run(Command::mnuCCHP);
  EXPECT_EQ(ClipboardUnicode(), L"ホームページアドレス");
  EXPECT_EQ(feedback.beeps, 0);
}

TEST_F(ClipTest, EachItemCopiesItsOwnEntry) {
  WriteFileBytes(ClipFile(), "e1\r\ne2\r\ne3\r\ne4\r\ne5\r\ne6\r\ne7\r\n");
  StartClip(false);
  for (Command item : kClipItems) bar->Run(item);
  EXPECT_EQ(fake.puts, (std::vector<std::wstring>{L"e1", L"e2", L"e3", L"e4", L"e5", L"e6", L"e7"}));
}

struct CopyCase {
  const char* name;
  const char* utf8Entry;   // written to the file as UTF-8 after a mark
  const wchar_t* unicode;  // read back as CF_UNICODETEXT
  const char* ansi;        // read back as CF_TEXT (code page 932); nullptr: not checked
  friend void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }
};

class ClipRoundTrip : public ClipTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(ClipRoundTrip, TheClipboardGivesTheEntryAsStored) {
  const CopyCase& c = GetParam();
  PutClipboardMarker(L"marker");
  WriteFileBytes(ClipFile(), std::string("\xEF\xBB\xBF") + c.utf8Entry + "\r\n");
  StartClip();
  bar->Run(Command::mnuCCMA1);
  EXPECT_EQ(feedback.beeps, 0);
  EXPECT_EQ(ClipboardUnicode(), std::wstring(c.unicode));
  if (c.ansi) EXPECT_EQ(ClipboardBytes(CF_TEXT), std::string(c.ansi));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ClipRoundTrip,
    ::testing::Values(CopyCase{"Japanese", "山田 太郎", L"山田 太郎", "\x8E\x52\x93\x63\x20\x91\xBE\x98\x59"},
                      CopyCase{"SpacesOnly", "   ", L"   ", "   "},
                      CopyCase{"AmpersandKept", "R&D &a", L"R&D &a", "R&D &a"},
                      // Korean, a circled digit and an emoji: only Unicode text holds them all.
                      CopyCase{"OutsideTheCodePage", "김민준 ① 😀", L"김민준 ① 😀", nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ClipTest, AnEmptyEntryBeepsAndLeavesTheClipboardAsItWas) {
  WriteFileBytes(ClipFile(), "x\r\n\r\n");
  StartClip();
  PutClipboardMarker(L"marker of the test");
  bar->Run(Command::mnuCCMA2);
  EXPECT_EQ(feedback.beeps, 1);
  EXPECT_EQ(ClipboardUnicode(), L"marker of the test");
}

// Another thread holds the clipboard open for `holdMs`, as a busy program would.
class ClipboardHolder {
 public:
  explicit ClipboardHolder(DWORD holdMs) {
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([opened, holdMs] {
      OpenClipboard(nullptr);
      SetEvent(opened);
      Sleep(holdMs);
      CloseClipboard();
    });
    WaitForSingleObject(opened, 2000);
    CloseHandle(opened);
  }
  ~ClipboardHolder() { thread_.join(); }

 private:
  std::thread thread_;
};

struct HoldCase {
  const char* name;
  DWORD holdMs;
  int beeps;
  const wchar_t* after;  // what the clipboard then holds
  friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class ClipboardHeld : public ClipTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ClipboardHeld, IsTriedAgainBrieflyThenBeeps) {
  const HoldCase& c = GetParam();
  WriteFileBytes(ClipFile(), "the entry\r\n");
  StartClip();
  PutClipboardMarker(L"marker");
  {
    ClipboardHolder holder(c.holdMs);
    bar->Run(Command::mnuCCMA1);
  }
  EXPECT_EQ(feedback.beeps, c.beeps);
  EXPECT_EQ(ClipboardUnicode(), std::wstring(c.after));
}

INSTANTIATE_TEST_SUITE_P(ByAnotherProgram, ClipboardHeld,
                         ::testing::Values(HoldCase{"ForAMoment", 40, 0, L"the entry"},
                                           // The tries span 100 ms: a hold a little shorter is waited out.
                                           HoldCase{"JustUnderTheTries", 70, 0, L"the entry"},
                                           HoldCase{"Longer", 600, 1, L"marker"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The real clipboard, with its opens counted and the first `busy` of them
// refused as a program holding it would; the pauses are recorded, not slept.
class CountedClipboard final : public Win32Clipboard {
 public:
  explicit CountedClipboard(int busyOpens) : busy_(busyOpens) {}
  int opens = 0;
  std::vector<DWORD> pauses;

 protected:
  bool OpenOnce(HWND owner) override {
    ++opens;
    if (opens <= busy_) return false;
    return Win32Clipboard::OpenOnce(owner);
  }
  void Pause(DWORD ms) override { pauses.push_back(ms); }

 private:
  int busy_;
};

struct TriesCase {
  const char* name;
  int busyOpens;
  bool placed;
  int opens;
  friend void PrintTo(const TriesCase& c, std::ostream* os) { *os << c.name; }
};

class ClipboardTries : public ::testing::TestWithParam<TriesCase> {};

TEST_P(ClipboardTries, AreFiveTwentyFiveMillisecondsApart) {
  const TriesCase& c = GetParam();
  PutClipboardMarker(L"marker");
  CountedClipboard clipboard(c.busyOpens);
  HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  EXPECT_EQ(clipboard.PutText(owner, L"the entry"), c.placed);
  DestroyWindow(owner);
  EXPECT_EQ(clipboard.opens, c.opens);
  EXPECT_EQ(clipboard.pauses, std::vector<DWORD>(static_cast<size_t>(c.opens - 1), 25));
  EXPECT_EQ(ClipboardUnicode(), std::wstring(c.placed ? L"the entry" : L"marker"));
}

INSTANTIATE_TEST_SUITE_P(Seam, ClipboardTries,
                         ::testing::Values(TriesCase{"FreeAtOnce", 0, true, 1},
                                           TriesCase{"FreeAtTheLastTry", 4, true, 5},
                                           TriesCase{"NeverFree", 100, false, 5}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace velmora::testing
