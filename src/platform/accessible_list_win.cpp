/*
 * Gives a list box a COM accessibility object built on its first WM_GETOBJECT for the client area.
 * Questions about an entry are answered from the window's data and the live control; those about
 * the list itself come from stored texts or go to the system's standard object. The same subclass
 * procedure lets the list handle a message first, then compares caret and selection with the last
 * look and raises events. Child ids are 1-based throughout, while the control and the text
 * callback count from 0. Readers may hold the object longer than the list lives, so it is cut off
 * before it is released.
 */
#include "platform/accessible_list_win.h"

#include <commctrl.h>

#include <type_traits>
#include <utility>

#include "platform/accessible_com_win.h"

namespace velmora {

namespace {

HRESULT Long(long value, VARIANT* out) {
  if (!out) return E_POINTER;
  out->vt = VT_I4;
  out->lVal = value;
  return S_OK;
}

}  // namespace

class AccessibleListObject final : public AccessibleBase {
 public:
  // Takes over the caller's reference on `standard` without an AddRef; Cut releases it. It may be
  // null, and Ask then answers E_FAIL.
  AccessibleListObject(HWND list, AccessibleList::EntryText entries, std::string name,
                          std::string description, IAccessible* standard)
      : hwnd_(list),
        entries_(std::move(entries)),
        name_(std::move(name)),
        description_(std::move(description)),
        standard_(standard) {}

  // The list is going: every later question is told so.
  void Cut() override {
    // A null hwnd_ is the mark that Ask and Answer test before anything else. Dropping the
    // callback also frees whatever it captured, which a reader's lingering reference would
    // otherwise keep alive.
    hwnd_ = nullptr;
    entries_ = nullptr;
    if (standard_) standard_->Release();
    standard_ = nullptr;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
    return Ask([&](IAccessible* s) { return s->get_accParent(out); });
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* out) override {
    if (!out) return E_POINTER;
    // Count gives 0 for a list that is gone, so without this test a reader would take it for an
    // empty list.
    if (!hwnd_) return RPC_E_DISCONNECTED;
    *out = Count();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    return Entry(child) >= 0 ? S_FALSE : E_INVALIDARG;  // entries are simple: the list answers for them
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    // The text is fetched at the moment of the question, so it follows the window's data. The
    // lambdas may capture by reference because Answer runs them before it returns.
    return Answer(child, [&] { return AccessText(name_, out); }, [&](int i) { return AccessText(entries_(i), out); },
                  [&](IAccessible* s) { return s->get_accName(child, out); });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    // An empty description falls through, so the system's object is asked for the list's own.
    if (IsSelf(child) && !description_.empty()) return hwnd_ ? AccessText(description_, out) : RPC_E_DISCONNECTED;
    return Answer(child, nullptr, [&](int) { return AccessText({}, out); },
                  [&](IAccessible* s) { return s->get_accDescription(child, out); });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    return Answer(child, nullptr, [&](int) { return AccessText({}, out); },
                  [&](IAccessible* s) { return s->get_accValue(child, out); });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    // The system's object of a list box says "client" under Wine.
    if (IsSelf(child)) return hwnd_ ? Long(ROLE_SYSTEM_LIST, out) : RPC_E_DISCONNECTED;
    return Answer(child, nullptr, [&](int) { return Long(ROLE_SYSTEM_LISTITEM, out); },
                  [&](IAccessible* s) { return s->get_accRole(child, out); });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    return Answer(child, nullptr, [&](int i) { return Long(EntryState(i), out); },
                  [&](IAccessible* s) { return s->get_accState(child, out); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
    return Answer(child, nullptr, [&](int) { return AccessText({}, out); },
                  [&](IAccessible* s) { return s->get_accHelp(child, out); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return Answer(child, nullptr, [&](int) { return S_FALSE; },
                  [&](IAccessible* s) { return s->get_accHelpTopic(file, child, topic); });
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
    return Answer(child, nullptr, [&](int) { return AccessText({}, out); },
                  [&](IAccessible* s) { return s->get_accKeyboardShortcut(child, out); });
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    if (!hwnd_ || GetFocus() != hwnd_) return Ask([&](IAccessible* s) { return s->get_accFocus(out); });
    // With 10 entries and the caret at index 4 the answer is child 5. In an empty list no caret
    // passes the range check, and the list itself is named as focused.
    const long caret = static_cast<long>(SendMessageW(hwnd_, LB_GETCARETINDEX, 0, 0));
    return Long(caret >= 0 && caret < Count() ? caret + 1 : CHILDID_SELF, out);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    if (!out) return E_POINTER;
    out->vt = VT_EMPTY;
    if (!hwnd_) return RPC_E_DISCONNECTED;
    // Without a selection the message gives LB_ERR, which is negative: the answer is then S_FALSE
    // with the VARIANT left empty.
    const long selected = static_cast<long>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0));
    return selected >= 0 ? Long(selected + 1, out) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
    return Answer(child, nullptr, [&](int) { return AccessText({}, out); },
                  [&](IAccessible* s) { return s->get_accDefaultAction(child, out); });
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return Answer(child, nullptr, [&](int) { return DISP_E_MEMBERNOTFOUND; },
                  [&](IAccessible* s) { return s->accSelect(flags, child); });
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT child) override {
    return Answer(child, nullptr, [&](int i) {
      if (!x || !y || !w || !h) return E_POINTER;
      RECT r{};
      if (SendMessageW(hwnd_, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
        return E_FAIL;
      // The item's rectangle is in client coordinates and readers expect the screen's; the RECT is
      // mapped as its two corner points. Corners (10,20) and (110,36) on the screen become place
      // 10,20 and size 100 by 16.
      MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
      *x = r.left;
      *y = r.top;
      *w = r.right - r.left;
      *h = r.bottom - r.top;
      return S_OK;
    }, [&](IAccessible* s) { return s->accLocation(x, y, w, h, child); });
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long dir, VARIANT start, VARIANT* out) override {
    if (!out) return E_POINTER;
    out->vt = VT_EMPTY;
    if (!hwnd_) return RPC_E_DISCONNECTED;
    // A 1-based target; 0 means there is none, which the range check at the end turns into
    // S_FALSE.
    long to = 0;
    if (IsSelf(start)) {
      if (dir == NAVDIR_FIRSTCHILD) to = 1;
      else if (dir == NAVDIR_LASTCHILD) to = Count();
      else return Ask([&](IAccessible* s) { return s->accNavigate(dir, start, out); });
    } else {
      const int from = Entry(start);
      if (from < 0) return E_INVALIDARG;
      // `from` is 0-based and `to` 1-based, so the next entry is from + 2 and the previous one is
      // from. Child 3 has from = 2: next is 4, previous is 2. Before the first entry `to` is 0,
      // after the last it exceeds Count(), and both end as S_FALSE, as do left and right.
      if (dir == NAVDIR_NEXT || dir == NAVDIR_DOWN) to = from + 2;
      else if (dir == NAVDIR_PREVIOUS || dir == NAVDIR_UP) to = from;
    }
    return to >= 1 && to <= Count() ? Long(to, out) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
    if (!out) return E_POINTER;
    out->vt = VT_EMPTY;
    if (!hwnd_) return RPC_E_DISCONNECTED;
    // Readers pass screen coordinates, while the client rectangle and the list box's own messages
    // use client ones.
    POINT p{x, y};
    ScreenToClient(hwnd_, &p);
    RECT client{};
    GetClientRect(hwnd_, &client);
    if (!PtInRect(&client, p)) return S_FALSE;
    const LRESULT hit = SendMessageW(hwnd_, LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
    const bool outside = HIWORD(hit) != 0;
    return Long(outside ? CHILDID_SELF : static_cast<long>(LOWORD(hit)) + 1, out);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return Answer(child, nullptr, [&](int) { return DISP_E_MEMBERNOTFOUND; },
                  [&](IAccessible* s) { return s->accDoDefaultAction(child); });
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~AccessibleListObject() = default;

  static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
  // Asks the control rather than the window's data, and treats an error answer or a list that is
  // gone as empty.
  long Count() const {
    const LRESULT n = hwnd_ ? SendMessageW(hwnd_, LB_GETCOUNT, 0, 0) : 0;
    return n > 0 ? static_cast<long>(n) : 0;
  }
  // The 0-based entry a VARIANT names, -1 for the list itself or none.
  int Entry(const VARIANT& child) const {
    // Ids are checked against the count at this moment: with 5 entries, 1 to 5 give 0 to 4, and an
    // id 6 kept from a longer list gives -1. After Cut the callback is empty, so nothing matches.
    if (!entries_ || child.vt != VT_I4 || child.lVal < 1 || child.lVal > Count()) return -1;
    return static_cast<int>(child.lVal - 1);
  }
  long EntryState(int i) const {
    long state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    // The test is > 0 and not merely nonzero because LB_ERR is -1.
    if (SendMessageW(hwnd_, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) state |= STATE_SYSTEM_SELECTED;
    if (GetFocus() == hwnd_ && SendMessageW(hwnd_, LB_GETCARETINDEX, 0, 0) == i) state |= STATE_SYSTEM_FOCUSED;
    RECT r{}, client{}, seen{};
    GetClientRect(hwnd_, &client);
    SendMessageW(hwnd_, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    // A row that shows even in part counts as visible: in a client area 100 high, a row from 96 to
    // 112 is seen, one from 112 to 128 is not.
    if (!IntersectRect(&seen, &r, &client)) state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    return state;
  }

  template <typename Standard>
  HRESULT Ask(Standard standard) {
    // Tested before standard_, since Cut clears both and a reader should hear that the list is
    // gone, not that a call failed.
    if (!hwnd_) return RPC_E_DISCONNECTED;
    return standard_ ? standard(standard_) : E_FAIL;
  }
  // `self` answers for the list itself (the system's object when null),
  // `entry` for an entry.
  template <typename Self, typename EntryAnswer, typename Standard>
  HRESULT Answer(const VARIANT& child, Self self, EntryAnswer entry, Standard standard) {
    if (!hwnd_) return RPC_E_DISCONNECTED;
    if (IsSelf(child)) {
      // Decided at compile time, because a nullptr `self` cannot be called and the line would not
      // compile for it.
      if constexpr (!std::is_same_v<Self, std::nullptr_t>) return self();
      return Ask(standard);
    }
    const int i = Entry(child);
    // `entry` gets only an index that Entry has just checked, so the callbacks need no range test
    // of their own.
    if (i >= 0) return entry(i);
    return E_INVALIDARG;
  }

  HWND hwnd_;
  AccessibleList::EntryText entries_;
  std::string name_, description_;
  // An owned reference, or null.
  IAccessible* standard_;
};

AccessibleList::AccessibleList(std::string name, std::string description, EntryText entries)
    : name_(std::move(name)), description_(std::move(description)), entries_(std::move(entries)) {}

AccessibleList::~AccessibleList() {
  // The subclass goes first, so that no later message reaches Proc with a pointer to a destroyed
  // object. list_ is already null if the window was destroyed earlier.
  if (list_) RemoveWindowSubclass(list_, &AccessibleList::Proc, reinterpret_cast<UINT_PTR>(this));
  Disconnect();
}

bool AccessibleList::Attach(HWND list) {
  // One list at a time; once that list is destroyed, list_ is null again and another can be
  // attached.
  if (!list || list_) return false;
  if (!SetWindowSubclass(list, &AccessibleList::Proc, reinterpret_cast<UINT_PTR>(this),
                         reinterpret_cast<DWORD_PTR>(this)))
    return false;
  list_ = list;
  return true;
}

void AccessibleList::Disconnect() {
  if (!object_) return;
  // Cut comes first, so the object already refuses questions while references to it remain. Our
  // own reference goes last, since both earlier calls need the object alive. Clearing object_
  // makes a second call do nothing.
  object_->Cut();
  CoDisconnectObject(static_cast<IAccessible*>(object_), 0);  // readers' proxies let go of it
  object_->Release();
  object_ = nullptr;
}

void AccessibleList::Announce(bool focused) {
  const LRESULT count = SendMessageW(list_, LB_GETCOUNT, 0, 0);
  const int caret = count > 0 ? static_cast<int>(SendMessageW(list_, LB_GETCARETINDEX, 0, 0)) : -1;
  const int selected = count > 0 ? static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0)) : -1;
  // A reader follows the focus: the entry it lands on. The system tells of
  // the list itself as it takes the focus, never of an entry.
  if (focused && caret >= 0 && (!focused_ || caret != caret_))
    NotifyWinEvent(EVENT_OBJECT_FOCUS, list_, OBJID_CLIENT, caret + 1);
  // A lost selection is not announced but is remembered, so going from row 2 to none and back to
  // row 2 announces child 3 again.
  if (selected != selected_ && selected >= 0) NotifyWinEvent(EVENT_OBJECT_SELECTION, list_, OBJID_CLIENT, selected + 1);
  focused_ = focused;
  caret_ = caret;
  selected_ = selected;
}

LRESULT CALLBACK AccessibleList::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data) {
  auto* self = reinterpret_cast<AccessibleList*>(data);
  switch (msg) {
    // What can move the focused entry or the selection: looked at once the
    // list has done it.
    case WM_SETFOCUS: case WM_KILLFOCUS: case WM_KEYDOWN: case WM_CHAR: case WM_LBUTTONDOWN: case WM_LBUTTONUP:
    case WM_MOUSEMOVE: case LB_SETCURSEL: case LB_SETCARETINDEX: case LB_DELETESTRING: case LB_RESETCONTENT:
    case LB_SETCOUNT: case LB_ADDSTRING: case LB_INSERTSTRING: {
      const LRESULT result = DefSubclassProc(hwnd, msg, wp, lp);
      // Handling the message may have destroyed the list, and list_ is then null. WM_KILLFOCUS
      // counts as unfocused whatever GetFocus says at that moment.
      if (self->list_ == hwnd) self->Announce(msg != WM_KILLFOCUS && GetFocus() == hwnd);
      return result;
    }
    case WM_GETOBJECT:
      // OBJID_CLIENT is a negative 32-bit value; the cast makes the comparison independent of how
      // lp was widened to 64 bits.
      if (static_cast<LONG>(lp) != OBJID_CLIENT) break;
      if (!self->object_) {
        IAccessible* standard = nullptr;
        // Failure here is tolerated: names and entries can still be told without the system's
        // object.
        if (FAILED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, kIAccessible, reinterpret_cast<void**>(&standard))))
          standard = nullptr;
        self->object_ =
            new AccessibleListObject(hwnd, self->entries_, self->name_, self->description_, standard);
      }
      return LresultFromObject(kIAccessible, wp, static_cast<IAccessible*>(self->object_));
    case WM_NCDESTROY:
      // The window's last message. The break below still passes it on to the rest of the subclass
      // chain.
      self->Disconnect();
      self->list_ = nullptr;
      RemoveWindowSubclass(hwnd, &AccessibleList::Proc, id);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace velmora
