// The CBCsetting editor, driven with real keyboard input where a user would type.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "accessible_questions.h"
#include "clip_fixture.h"

namespace velmora::testing {
namespace {

// A failed read leaves the zeroed data in place, so a missing file gives a zero time and not an
// error. Two such results compare equal, so callers create the file before they take the first
// time.
FILETIME WriteTime(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

class ClipEditorTest : public ClipTest {
 protected:
  // Needs StartClip first, which makes both the bar and the clip room. The check is an EXPECT
  // because ASSERT works only in a function returning void.
  CBCsetting& OpenEditor() {
    bar->Run(Command::mnuCBCsetting);
    CBCsetting* editor = clip->Editor();
    EXPECT_TRUE(editor && editor->IsOpen());
    // SendInput delivers keys to the foreground window, not to a chosen handle. Without this step
    // PressKey and TypeText could type into another program; the drain after it lets the
    // activation and focus messages arrive first.
    SetForegroundWindow(editor->hwnd());
    Drain();
    return *editor;
  }
  // Texts come in entry order, which is also the order of the file's lines but not the Tab order.
  std::vector<std::wstring> BoxTexts(const CBCsetting& editor) const {
    std::vector<std::wstring> texts;
    for (size_t i = 0; i < kClipEntryCount; ++i) texts.push_back(TextOf(editor.Box(i)));
    return texts;
  }
  // Indexes match BoxTexts: kClipItems lists the two mail addresses, the home page, then the four
  // others, so index 3 is the first of the others.
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (Command item : kClipItems) captions.push_back(bar->MenuCaption(item));
    return captions;
  }
};

// One line for each entry, all different, so an entry that moves to another place shows up in a
// comparison.
const char kSevenLines[] = "m1\r\nm2\r\nhp\r\no1\r\no2\r\no3\r\no4\r\n";

TEST_F(ClipEditorTest, OpensAsTheFormLaysItOut) {
  StartClip();
  CBCsetting& editor = OpenEditor();
  HWND w = editor.hwnd();
  EXPECT_EQ(TextOf(w), L"CBC設定");
  // The editor is not an owned window, so what keeps the user out of the bar is the bar being
  // disabled, checked at the end of this test.
  EXPECT_EQ(GetWindow(w, GW_OWNER), nullptr);
  const LONG style = GetWindowLongW(w, GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
  EXPECT_NE(GetClassLongPtrW(w, GCLP_HICON), 0u);
  RECT client{}, outer{};
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 311);  // 4665 x 3780 twips at 96 dpi
  EXPECT_EQ(client.bottom, 252);
  GetWindowRect(w, &outer);
  // One pixel of slack, because halving an odd sum or screen size drops a half.
  EXPECT_LE(std::abs((outer.left + outer.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2), 1);
  EXPECT_LE(std::abs((outer.top + outer.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2), 1);
  // Places in the client area: OK at 480, 3360 twips, 1455 x 375; mail address 1 at 120, 360, 4455 x 270.
  auto placeOf = [w](HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    // The two points are the rectangle's corners, turned from screen into client coordinates. Only
    // then can they be compared with the form's places, at 15 twips a pixel: 480 / 15 = 32 and
    // 3360 / 15 = 224.
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
    return std::vector<LONG>{r.left, r.top, r.right - r.left, r.bottom - r.top};
  };
  EXPECT_EQ(placeOf(editor.OKBHandle()), (std::vector<LONG>{32, 224, 97, 25}));
  EXPECT_EQ(placeOf(editor.CancelBHandle()), (std::vector<LONG>{176, 224, 89, 25}));
  EXPECT_EQ(placeOf(editor.Box(0)), (std::vector<LONG>{8, 24, 297, 18}));
  EXPECT_EQ(placeOf(editor.Box(6)), (std::vector<LONG>{8, 200, 297, 18}));
  // The boxes hold more than an edit box's default 32767 characters.
  for (size_t i = 0; i < kClipEntryCount; ++i)
    EXPECT_GT(static_cast<size_t>(SendMessageW(editor.Box(i), EM_GETLIMITTEXT, 0, 0)), 32767u) << "box " << i;
  EXPECT_EQ(TextOf(editor.OKBHandle()), L"OK");
  EXPECT_EQ(TextOf(editor.CancelBHandle()), L"Cancel");
  // Neither button is the default one.
  for (HWND b : {editor.OKBHandle(), editor.CancelBHandle()})
    EXPECT_EQ(GetWindowLongW(b, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  LOGFONTW label{};
  ASSERT_TRUE(GetObjectW(editor.LabelFont(), sizeof label, &label));
  EXPECT_STREQ(label.lfFaceName, L"ＭＳ ゴシック");
  EXPECT_EQ(label.lfCharSet, SHIFTJIS_CHARSET);
  // A negative height asks for the character height without internal leading: 9 * 96 / 72 = 12.
  EXPECT_EQ(label.lfHeight, -12);  // 9 points
  EXPECT_EQ(GetFocus(), editor.OKBHandle());
  EXPECT_FALSE(IsWindowEnabled(bar->hwnd()));
}

TEST_F(ClipEditorTest, EachBoxIsNamedByItsLabelAndAReaderHoldingOneIsToldWhenTheEditorCloses) {
  StartClip();
  CBCsetting& editor = OpenEditor();
  const wchar_t* const labels[kClipEntryCount] = {L"メールアドレス", L"メールアドレス", L"ホームページアドレス",
                                                  L"その他", L"その他", L"その他", L"その他"};
  // The one object kept past the loop; it must outlive the window it describes.
  IAccessible* home = nullptr;
  for (size_t i = 0; i < kClipEntryCount; ++i) {
    IAccessible* box = nullptr;
    // Each success hands over a reference, so every box is released, either in the loop or, for
    // the home-page box, at the end.
    ASSERT_EQ(AccessibleObjectFromWindow(editor.Box(i), static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                         reinterpret_cast<void**>(&box)),
              S_OK);
    EXPECT_EQ(NameOf(box, CHILDID_SELF), labels[i]) << "box " << i;
    if (i == 2) home = box;
    else box->Release();
  }
  editor.CancelB_Click();
  // The held object must still answer after its window is gone, and no longer with the label it
  // gave before.
  EXPECT_EQ(NameOf(home, CHILDID_SELF), L"?");
  home->Release();
}

TEST_F(ClipEditorTest, ShowsTheFileNotTheMenu) {
  WriteFileBytes(ClipFile(), kSevenLines);
  StartClip();
  // The file changes while the bar runs: the editor shows the new texts.
  WriteFileBytes(ClipFile(), "\x8E\x52\x93\x63\r\nnew\r\n");
  CBCsetting& editor = OpenEditor();
  // A file with fewer than seven lines leaves the remaining boxes empty.
  EXPECT_EQ(BoxTexts(editor), (std::vector<std::wstring>{L"山田", L"new", L"", L"", L"", L"", L""}));
  // The captions come from the load in StartClip; opening the editor reads the file again but must
  // not refresh the menu.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"m1", "m2", "hp", "o1", "o2", "o3", "o4"}));
}

TEST_F(ClipEditorTest, TabWalksTheFormsOrderBothWays) {
  StartClip();
  CBCsetting& editor = OpenEditor();
  // The home-page box, entry 2, comes before the mail addresses, so walking the boxes by index
  // would give the wrong order.
  const std::vector<HWND> order = {editor.OKBHandle(), editor.CancelBHandle(), editor.Box(2), editor.Box(0),
                                   editor.Box(1),      editor.Box(3),          editor.Box(4), editor.Box(5),
                                   editor.Box(6)};
  ASSERT_EQ(GetFocus(), order[0]);
  // Runs one step past the last box: at i = 9 the index 9 % 9 is 0, so the ninth Tab must wrap to
  // OK.
  for (size_t i = 1; i <= order.size(); ++i) {
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), order[i % order.size()]) << "after Tab " << i;
  }
  // Focus is on OK after the wrap, so Shift+Tab must wrap the other way, to the last box.
  PressKey(VK_TAB, true);
  EXPECT_EQ(GetFocus(), order.back());
  // Tab is not typed into a box.
  EXPECT_EQ(TextOf(order.back()), L"");
}

TEST(ClipEditorLayout, TabIndexesAreDistinctAndGiveTheFormsOrder) {
  // From the layout alone: the order the handles happen to have plays no part.
  std::vector<std::pair<int, std::string>> indexes = CBCsetting::TabIndexes();
  std::set<int> distinct;
  // The second member is false when the index was already in the set. Sorting alone would not
  // reveal a shared index, since tied entries simply keep their listed order.
  for (const auto& [index, name] : indexes) EXPECT_TRUE(distinct.insert(index).second) << name << " shares " << index;
  std::stable_sort(indexes.begin(), indexes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (const auto& entry : indexes) names.push_back(entry.second);
  EXPECT_EQ(names, (std::vector<std::string>{"OKB", "CancelB", "HomePageAddress", "MailAddress1", "MailAddress2",
                                             "OtherTXT1", "OtherTXT2", "OtherTXT3", "OtherTXT4"}));
}

TEST_F(ClipEditorTest, EnterAndEscapePressNeitherButton) {
  WriteFileBytes(ClipFile(), kSevenLines);
  StartClip();
  CBCsetting& editor = OpenEditor();
  // Starts from each button and from a box, since a focused button could take Enter as a press
  // even though neither is the default one.
  for (HWND at : {editor.OKBHandle(), editor.CancelBHandle(), editor.Box(0)}) {
    SetFocus(at);
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(editor.IsOpen());
  }
  // Saving unchanged texts would write these same bytes, so a pressed OK is caught by the IsOpen
  // check above, not here.
  EXPECT_EQ(ReadFileBytes(ClipFile()), kSevenLines);
  EXPECT_EQ(TextOf(editor.Box(0)), L"m1");
}

TEST_F(ClipEditorTest, TypedTextsGoToTheFileAndTheMenuOnOk) {
  WriteFileBytes(ClipFile(), "old\r\n");  // short: the other boxes open empty
  StartClip();
  CBCsetting& editor = OpenEditor();
  PressKey(VK_TAB);
  PressKey(VK_TAB);  // the home-page box
  // Two Tabs from OK pass Cancel and land on entry 2, so this text becomes the third line of the
  // file although it is typed first.
  TypeText(L"http://例え.jp/");
  PressKey(VK_TAB);  // mail address 1, "old": the typing goes before it
  TypeText(L"x&");
  PressKey(VK_TAB);
  // Two spaces are a real entry: they must reach the file and the menu untrimmed.
  TypeText(L"  ");
  PressKey(VK_TAB);
  PressKey(VK_TAB);
  TypeText(L"김민준");
  EXPECT_FALSE(IsWindowEnabled(bar->hwnd()));
  // Back to OK and press it with the space bar.
  for (int i = 0; i < 3; ++i) PressKey(VK_TAB);
  ASSERT_EQ(GetFocus(), editor.OKBHandle());
  PressKey(VK_SPACE);
  // The button's click arrives through the message queue, so the test pumps until the editor
  // closes, for at most two seconds.
  ASSERT_TRUE(PumpUntil([&] { return !editor.IsOpen(); }, 2000));
  EXPECT_TRUE(IsWindowEnabled(bar->hwnd()));
  // Korean is outside the code page: the whole file goes out as UTF-8 after a mark.
  EXPECT_EQ(ReadFileBytes(ClipFile()), "\xEF\xBB\xBF" "x&old\r\n  \r\nhttp://例え.jp/\r\n\r\n김민준\r\n\r\n\r\n");
  // The ampersand must come back single and in place, although menus treat it as a mnemonic mark.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"x&old", "  ", "http://例え.jp/", "", "김민준", "", ""}));
  EXPECT_TRUE(feedback.messages.empty());
}

TEST_F(ClipEditorTest, LineBreaksInABoxAreSavedAsSpacesAndTheSevenEntriesStay) {
  WriteFileBytes(ClipFile(), kSevenLines);
  StartClip();
  CBCsetting& editor = OpenEditor();
  // What a paste or another program can put in a box: Wine's box keeps a
  // lone CR, Windows' keeps every line break.
  SetWindowTextW(editor.Box(0), L"a\r\nb");
  SetWindowTextW(editor.Box(2), L"c\rd");
  SetWindowTextW(editor.Box(4), L"e\nf");
  editor.OKB_Click();
  EXPECT_FALSE(editor.IsOpen());
  EXPECT_TRUE(feedback.messages.empty());
  const std::string bytes = ReadFileBytes(ClipFile());
  // A break that survived would make an eighth line and push the later entries down; the untouched
  // captions below check that they kept their places. How many spaces replace a break is not
  // checked.
  EXPECT_EQ(DecodeLines(bytes, codec).size(), 7u) << bytes;
  EXPECT_EQ(Captions()[6], "o4");
  EXPECT_EQ(Captions()[3], "o1");
  EXPECT_EQ(Captions()[1], "m2");
  for (const std::string& caption : Captions()) EXPECT_EQ(caption.find_first_of("\r\n"), std::string::npos);
}

TEST_F(ClipEditorTest, SavingSevenEmptyBoxesEmptiesEveryEntry) {
  StartClip();
  OpenEditor().OKB_Click();
  // An empty entry still takes a line, so the file has seven line ends and is not empty.
  EXPECT_EQ(ReadFileBytes(ClipFile()), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  for (Command item : kClipItems) bar->Run(item);
  // Choosing an empty entry beeps once, and saving itself must not beep.
  EXPECT_EQ(feedback.beeps, 7);
}

// Ways out that discard the typed texts.
void ByCancelKey(CBCsetting& editor) {
  // The space bar presses whichever button has the focus.
  SetFocus(editor.CancelBHandle());
  PressKey(VK_SPACE);
}
void ByCancelClick(CBCsetting& editor) { editor.CancelB_Click(); }
void ByCloseBox(CBCsetting& editor) {
  // A real click on the close box, at the right end of the caption.
  TITLEBARINFOEX info{};
  info.cbSize = sizeof info;
  SendMessageW(editor.hwnd(), WM_GETTITLEBARINFOEX, 0, reinterpret_cast<LPARAM>(&info));
  // Index 5 of the title bar's rectangles is the close button.
  RECT box = info.rgrect[5];
  // When the message gives no rectangle, the place is worked out instead: a square as wide as a
  // caption button, set in from the outer top right corner by the frame's width.
  if (IsRectEmpty(&box)) {
    RECT outer;
    GetWindowRect(editor.hwnd(), &outer);
    const int frame = GetSystemMetrics(SM_CXFIXEDFRAME), button = GetSystemMetrics(SM_CXSIZE);
    box = {outer.right - frame - button, outer.top + frame, outer.right - frame, outer.top + frame + button};
  }
  // The click carries no coordinates and lands wherever the cursor is, so the cursor must move
  // first.
  SetCursorPos((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  INPUT click[2] = {};
  click[0].type = click[1].type = INPUT_MOUSE;
  click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, click, sizeof(INPUT));
}
// Takes no handle because the keys go to the foreground window, which OpenEditor has made the
// editor. Alt is held around the whole F4 press, and the four events go in one call so no other
// input comes between them.
void ByAltF4(CBCsetting&) {
  std::vector<INPUT> seq = {KeyInput(VK_MENU, false), KeyInput(VK_F4, false), KeyInput(VK_F4, true),
                            KeyInput(VK_MENU, true)};
  SendInput(static_cast<UINT>(seq.size()), seq.data(), sizeof(INPUT));
}
// Posted, not sent, so the close is handled while the test pumps, as with the ways that use real
// input.
void BySystemClose(CBCsetting& editor) { PostMessageW(editor.hwnd(), WM_CLOSE, 0, 0); }

struct WayOut {
  const char* name;
  void (*leave)(CBCsetting&);
  // Makes a failing case print its name instead of the struct's raw bytes.
  friend void PrintTo(const WayOut& w, std::ostream* os) { *os << w.name; }
};

class ClipEditorDiscards : public ClipEditorTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(ClipEditorDiscards, LeavesTheFileAndTheMenuAndEnablesTheBar) {
  WriteFileBytes(ClipFile(), kSevenLines);
  StartClip();
  // Taken before the editor opens. An equal time afterwards shows the file was not written at all,
  // which equal bytes alone would not.
  const FILETIME before = WriteTime(ClipFile());
  CBCsetting& editor = OpenEditor();
  SetFocus(editor.Box(0));
  TypeText(L"changed ");
  // Stops here if the typing did not arrive, since discarding an unchanged box would prove
  // nothing.
  ASSERT_EQ(TextOf(editor.Box(0)), L"changed m1");
  EXPECT_FALSE(IsWindowEnabled(bar->hwnd()));
  GetParam().leave(editor);
  // Some ways out only queue input or a message and return at once; the editor closes during this
  // pumping.
  ASSERT_TRUE(PumpUntil([&] { return !editor.IsOpen(); }, 3000));
  EXPECT_TRUE(IsWindowEnabled(bar->hwnd()));
  EXPECT_EQ(ReadFileBytes(ClipFile()), kSevenLines);
  const FILETIME after = WriteTime(ClipFile());
  EXPECT_EQ(CompareFileTime(&before, &after), 0);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"m1", "m2", "hp", "o1", "o2", "o3", "o4"}));
  // The next opening reads the file again.
  EXPECT_EQ(TextOf(OpenEditor().Box(0)), L"m1");
}

// The last argument turns each name into part of the test's name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryWayOut, ClipEditorDiscards,
                         ::testing::Values(WayOut{"CancelKey", &ByCancelKey}, WayOut{"CancelClick", &ByCancelClick},
                                           WayOut{"CloseBox", &ByCloseBox}, WayOut{"AltF4", &ByAltF4},
                                           WayOut{"SystemClose", &BySystemClose}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ClipEditorTest, OkIntoAFolderThatCannotBeWrittenKeepsEverything) {
  WriteFileBytes(ClipFile(), kSevenLines);
  StartClip();
  // A folder where the new file would be written first: no one, not even
  // an administrator, can write there.
  const std::wstring blocker = ClipFile() + L".tmp";
  ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
  // The file inside keeps the folder from being removed as an empty one.
  WriteFileBytes(blocker + L"\\inside", "x");
  CBCsetting& editor = OpenEditor();
  SetFocus(editor.Box(3));
  TypeText(L"typed ");
  SetFocus(editor.OKBHandle());
  PressKey(VK_SPACE);
  // Stops the test before messages[0] is read from an empty list.
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_NE(feedback.messages[0].text.find(ClipFile()), std::wstring::npos) << Utf8(feedback.messages[0].text);
  EXPECT_EQ(feedback.messages[0].icon, UINT{MB_ICONEXCLAMATION});
  EXPECT_EQ(ReadFileBytes(ClipFile()), kSevenLines);
  EXPECT_TRUE(editor.IsOpen());
  EXPECT_EQ(TextOf(editor.Box(3)), L"typed o1");
  EXPECT_FALSE(IsWindowEnabled(bar->hwnd()));
  // The menu follows the file: a save that fails must leave the old caption.
  EXPECT_EQ(Captions()[3], "o1");
  // Once the folder takes files again, the same texts save.
  DeleteFileW((blocker + L"\\inside").c_str());
  // Works only once the file inside is deleted, as a folder must be empty to be removed.
  RemoveDirectoryW(blocker.c_str());
  editor.OKB_Click();
  EXPECT_FALSE(editor.IsOpen());
  EXPECT_TRUE(IsWindowEnabled(bar->hwnd()));
  EXPECT_EQ(ReadFileBytes(ClipFile()), "m1\r\nm2\r\nhp\r\ntyped o1\r\no2\r\no3\r\no4\r\n");
  EXPECT_EQ(Captions()[3], "typed o1");
}

TEST_F(ClipEditorTest, OpenedAgainFromTheCopyMenu) {
  StartClip();
  // A second menu command that must reach the same editor and disable the bar in the same way.
  bar->Run(Command::mnuCBCsetting2);
  ASSERT_TRUE(clip->Editor() && clip->Editor()->IsOpen());
  EXPECT_FALSE(IsWindowEnabled(bar->hwnd()));
}

TEST_F(ClipEditorTest, EachOpeningMakesItsFontsAtItsOwnDpi) {
  StartClip();
  // A separate editor, not the clip room's, so the test can choose the DPI given to Open.
  // StartClip still supplies the files and the bar's window.
  CBCsetting editor(services, *files, {});
  // Going back to 96 shows that nothing from the 144 opening is reused. The label heights expected
  // are -12, -18 and -12.
  for (const int dpi : {96, 144, 96}) {
    ASSERT_TRUE(editor.Open(bar->hwnd(), dpi));
    LOGFONTW label{}, control{};
    ASSERT_TRUE(GetObjectW(editor.LabelFont(), sizeof label, &label));
    EXPECT_EQ(label.lfHeight, -MulDiv(9, dpi, 72)) << dpi << " DPI";
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // The buttons use the system's message font, so the expected height is asked for at the same
    // DPI and not written as a number.
    ASSERT_TRUE(SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi));
    ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(editor.OKBHandle(), WM_GETFONT, 0, 0)),
                           sizeof control, &control));
    EXPECT_EQ(control.lfHeight, metrics.lfMessageFont.lfHeight) << dpi << " DPI";
    // Only the handle's value is kept. After the close it must name no object, for which
    // GetObjectType returns 0; a font still alive would be a leak at each opening.
    const HFONT font = editor.LabelFont();
    editor.CancelB_Click();
    EXPECT_EQ(GetObjectType(font), 0u) << "freed with its opening";
  }
}

TEST_F(ClipEditorTest, TheBarIsEnabledWhenTheRoomGoesWithTheEditorOpen) {
  StartClip();
  OpenEditor();
  // Destroys the clip room without closing the editor first. The bar must not stay disabled with
  // no editor left to enable it; the fixture's later reset then finds the pointer already empty.
  clip.reset();
  EXPECT_TRUE(IsWindowEnabled(bar->hwnd()));
}

}  // namespace
}  // namespace velmora::testing
