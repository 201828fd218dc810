// The password boxes' guard on a plain edit: what another thread gets, what
// the box's own thread still reads, and what cuts nothing.
#include "platform/secret_edit_win.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <future>
#include <ostream>
#include <string>

#include "pump.h"

namespace velmora::testing {
namespace {

constexpr wchar_t kTyped[] = L"ひみつ pw";

class SecretEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    edit_ = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_PASSWORD | ES_AUTOHSCROLL, 0, 0, 200, 24, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(edit_);
    ASSERT_TRUE(GuardSecretEdit(edit_, L'*'));
    SetWindowTextW(edit_, kTyped);
  }
  void TearDown() override {
    if (edit_) DestroyWindow(edit_);
  }
  std::wstring Own() const {
    std::wstring text;
    ReadSecretEdit(edit_, text);
    return text;
  }
  HWND edit_ = nullptr;
};

// Asked from a thread of its own while this one runs its messages.
template <typename Ask>
LRESULT FromAnotherThread(Ask ask) {
  auto answer = std::async(std::launch::async, ask);
  EXPECT_TRUE(PumpUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000));
  return answer.get();
}

LRESULT Send(HWND to, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(to, msg, wp, lp, SMTO_ABORTIFHUNG, 4000, &result)) return -1;
  return static_cast<LRESULT>(result);
}

TEST_F(SecretEditTest, AnotherThreadGetsNoTextNoLengthAndNoHandle) {
  wchar_t text[64] = L"untouched";
  EXPECT_EQ(FromAnotherThread([&] { return Send(edit_, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text)); }), 0);
  EXPECT_STREQ(text, L"");
  wchar_t line[64] = {63};
  EXPECT_EQ(FromAnotherThread([&] { return Send(edit_, EM_GETLINE, 0, reinterpret_cast<LPARAM>(line)); }), 0);
  EXPECT_EQ(std::wstring(line, 8).find(L"pw"), std::wstring::npos);
  EXPECT_EQ(FromAnotherThread([&] { return Send(edit_, WM_GETTEXTLENGTH, 0, 0); }), 0);
  EXPECT_EQ(FromAnotherThread([&] { return Send(edit_, EM_GETHANDLE, 0, 0); }), 0);
  // The box's own thread: the plain calls, and the guard's read.
  EXPECT_EQ(GetWindowTextLengthW(edit_), 6);
  EXPECT_EQ(Own(), kTyped);
}

// A helper window whose message, sent from another thread, reads the box:
// as the dialog's OK does when another program presses it.
TEST_F(SecretEditTest, ItsOwnThreadReadsItInsideAnotherThreadsMessage) {
  struct Reader {
    HWND edit;
    std::wstring got;
  } reader{edit_, {}};
  HWND helper = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(helper);
  SetWindowSubclass(
      helper,
      [](HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) -> LRESULT {
        if (msg != WM_APP) return DefSubclassProc(h, msg, wp, lp);
        auto* r = reinterpret_cast<Reader*>(data);
        ReadSecretEdit(r->edit, r->got);
        wchar_t plain[64] = L"untouched";
        GetWindowTextW(r->edit, plain, 64);  // a plain read here is another thread's question
        return plain[0] == L'\0' ? 1 : 0;
      },
      1, reinterpret_cast<DWORD_PTR>(&reader));
  EXPECT_EQ(FromAnotherThread([&] { return Send(helper, WM_APP, 0, 0); }), 1);
  EXPECT_EQ(reader.got, kTyped);
  DestroyWindow(helper);
}

TEST_F(SecretEditTest, NothingUnmasksIt) {
  FromAnotherThread([&] { return Send(edit_, EM_SETPASSWORDCHAR, 0, 0); });
  EXPECT_EQ(SendMessageW(edit_, EM_GETPASSWORDCHAR, 0, 0), L'*');
  // Posted, it arrives as the box's own thread's message.
  FromAnotherThread([&] { return static_cast<LRESULT>(PostMessageW(edit_, EM_SETPASSWORDCHAR, 0, 0)); });
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(SendMessageW(edit_, EM_GETPASSWORDCHAR, 0, 0), L'*');
  SendMessageW(edit_, EM_SETPASSWORDCHAR, 0, 0);
  EXPECT_EQ(SendMessageW(edit_, EM_GETPASSWORDCHAR, 0, 0), L'*');
}

// With the key held as the box's thread sees it.
void WithKeyDown(int key, const std::function<void()>& run) {
  BYTE keys[256];
  GetKeyboardState(keys);
  const BYTE was = keys[key];
  keys[key] |= 0x80;
  SetKeyboardState(keys);
  run();
  keys[key] = was;
  SetKeyboardState(keys);
}

struct Cut {
  const char* name;
  void (*run)(HWND edit);
};

void PrintTo(const Cut& c, std::ostream* os) { *os << c.name; }

void CutMessage(HWND edit) { SendMessageW(edit, WM_CUT, 0, 0); }
void CutPosted(HWND edit) {
  PostMessageW(edit, WM_CUT, 0, 0);
  PumpUntil([] { return false; }, 50);
}
void ControlX(HWND edit) { SendMessageW(edit, WM_CHAR, 0x18, 1); }
void ShiftDelete(HWND edit) {
  WithKeyDown(VK_SHIFT, [edit] { SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 1); });
}

class SecretEditCut : public SecretEditTest, public ::testing::WithParamInterface<Cut> {};

// The clipboard is held here meanwhile, so that a cut that got through
// shows in the box without reaching the display's clipboard.
TEST_P(SecretEditCut, LeavesTheSelectedTextInTheBox) {
  SendMessageW(edit_, EM_SETSEL, 0, -1);
  ASSERT_TRUE(OpenClipboard(nullptr));
  GetParam().run(edit_);
  CloseClipboard();
  EXPECT_EQ(Own(), kTyped);
}

INSTANTIATE_TEST_SUITE_P(Ways, SecretEditCut,
                         ::testing::Values(Cut{"Message", &CutMessage}, Cut{"PostedMessage", &CutPosted},
                                           Cut{"ControlX", &ControlX}, Cut{"ShiftDelete", &ShiftDelete}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SecretEditTest, OpensNoContextMenu) {
  static bool s_menuSeen;
  s_menuSeen = false;
  // A menu that did open is seen and closed from its own loop's timer.
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) {
    if (HWND menu = FindWindowW(L"#32768", nullptr); menu && IsWindowVisible(menu)) {
      s_menuSeen = true;
      EndMenu();
    }
  });
  ShowWindow(edit_, SW_SHOWNA);
  SendMessageW(edit_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit_), MAKELPARAM(10, 10));
  PumpUntil([] { return false; }, 300);
  KillTimer(nullptr, timer);
  EXPECT_FALSE(s_menuSeen);
}

TEST_F(SecretEditTest, StillTakesWhatIsTyped) {
  SendMessageW(edit_, EM_SETSEL, 0, -1);
  SendMessageW(edit_, WM_CHAR, L'x', 1);
  EXPECT_EQ(Own(), L"x");
  SendMessageW(edit_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"yz"));
  EXPECT_EQ(Own(), L"xyz");
}

}  // namespace
}  // namespace velmora::testing
