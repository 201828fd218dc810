// The playlist's list as a screen reader's object tells it, in the program's
// own process: entries asked one by one, however long the list.
#include "accessible_questions.h"
#include "music_fixture.h"

namespace velmora::testing {
namespace {

std::string NameUtf8(IAccessible* a, long n) { return Utf8(NameOf(a, n)); }

long StateOf(IAccessible* a, long n) {
  VARIANT state;
  VariantInit(&state);
  return SUCCEEDED(a->get_accState(Child(n), &state)) && state.vt == VT_I4 ? state.lVal : -1;
}

IAccessible* ObjectOf(HWND control) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                        reinterpret_cast<void**>(&object))))
    return nullptr;
  return object;
}

TEST_F(MusicTest, AHundredThousandEntriesAreToldByIndexAsTheListDrawsThem) {
  StartMusic();
  Playlist& list = OpenList();
  constexpr int kCount = 100000;
  std::vector<PlaylistEntry> entries;
  for (int i = 0; i < kCount; ++i) entries.push_back({"曲 " + std::to_string(i), "C:\\m\\" + std::to_string(i)});
  list.SetAll(std::move(entries));
  list.SetSkipped(kCount - 2, true);
  list.Select(3);

  IAccessible* object = ObjectOf(list.MusicListHandle());
  ASSERT_NE(object, nullptr);
  long count = 0;
  EXPECT_EQ(object->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, kCount);
  EXPECT_EQ(NameUtf8(object, 1), "曲 0");
  EXPECT_EQ(NameUtf8(object, kCount - 1), "【スキップ】曲 99998");
  EXPECT_EQ(NameUtf8(object, kCount), "曲 99999");
  EXPECT_EQ(NameUtf8(object, kCount + 1), "?");  // no such entry

  // The selected entry, one in view and one far below it.
  EXPECT_NE(StateOf(object, 4) & STATE_SYSTEM_SELECTED, 0);
  EXPECT_EQ(StateOf(object, 1) & (STATE_SYSTEM_SELECTED | STATE_SYSTEM_INVISIBLE), 0);
  EXPECT_NE(StateOf(object, kCount) & STATE_SYSTEM_OFFSCREEN, 0);
  VARIANT selection;
  VariantInit(&selection);
  EXPECT_EQ(object->get_accSelection(&selection), S_OK);
  EXPECT_EQ(selection.vt, VT_I4);
  EXPECT_EQ(selection.lVal, 4);
  object->Release();
}

TEST_F(MusicTest, AReaderThatHoldsTheListsObjectAfterTheWindowClosedIsToldItIsGone) {
  StartMusic();
  Playlist& list = OpenListOf({{"A", "C:\\a.mp3"}});
  IAccessible* object = ObjectOf(list.MusicListHandle());
  ASSERT_NE(object, nullptr);
  list.Close();
  long count = -1;
  EXPECT_EQ(object->get_accChildCount(&count), RPC_E_DISCONNECTED);
  EXPECT_EQ(NameUtf8(object, 1), "?");
  object->Release();
  // A new opening answers afresh: A, read back from the file the close
  // saved, then B.
  Playlist& again = OpenListOf({{"B", "C:\\b.mp3"}});
  object = ObjectOf(again.MusicListHandle());
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(NameUtf8(object, 2), "B");
  EXPECT_EQ(NameUtf8(object, CHILDID_SELF), "BGM PLAYLIST");
  object->Release();
}

}  // namespace
}  // namespace velmora::testing
