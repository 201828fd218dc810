/*
 * Answers screen readers' questions about one window and tells them when its content changes. The
 * first WM_GETOBJECT makes a COM object that later requests share; it asks the row source for
 * current rows, leaves most questions about the window itself to the system's standard object, and
 * answers child n from row n - 1. In the other direction, Announce compares row snapshots and
 * raises WinEvents carrying the same 1-based child numbers. A reader may hold the object longer
 * than the window lives, so Disconnect cuts it off from the window before letting go of it.
 */
#include "platform/accessible_win.h"

#include "platform/accessible_com_win.h"


namespace velmora {

namespace {

long RoleOf(AccessRole role) {
  switch (role) {
    case AccessRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case AccessRole::StaticText: return ROLE_SYSTEM_STATICTEXT;
    case AccessRole::ProgressBar: return ROLE_SYSTEM_PROGRESSBAR;
    case AccessRole::Text: return ROLE_SYSTEM_TEXT;
  }
  return ROLE_SYSTEM_CLIENT;
}

// Read-only is no flag of the row: it follows from the role. An invisible static text thus reports
// INVISIBLE and READONLY together.
long StateOf(const AccessRow& row) {
  long state = 0;
  if (row.state & kAccessInvisible) state |= STATE_SYSTEM_INVISIBLE;
  if (row.state & kAccessProtected) state |= STATE_SYSTEM_PROTECTED;
  if (row.state & kAccessUnavailable) state |= STATE_SYSTEM_UNAVAILABLE;
  if (row.state & kAccessFocusable) state |= STATE_SYSTEM_FOCUSABLE;
  if (row.state & kAccessFocused) state |= STATE_SYSTEM_FOCUSED;
  if (row.role == AccessRole::StaticText || row.role == AccessRole::ProgressBar) state |= STATE_SYSTEM_READONLY;
  return state;
}

}  // namespace

// A null rows_ marks the window as gone, and a method tests it before asking for rows. The
// destructor is private because holders let go through Release, not delete.
class AccessibleObject final : public AccessibleBase {
 public:
  // Takes over the caller's reference to `standard` without adding one; Cut releases it.
  // `standard` may be null, and children are still answered from the rows.
  AccessibleObject(HWND hwnd, AccessibleWindow::RowSource rows, IAccessible* standard,
                   std::function<std::string()> name, long role)
      : hwnd_(hwnd), rows_(std::move(rows)), standard_(standard), name_(std::move(name)), role_(role) {}

  // The window is going: every later question is told so.
  void Cut() override {
    rows_ = nullptr;
    name_ = nullptr;
    // The pointer is cleared after the release, so a second Cut releases nothing.
    if (standard_) standard_->Release();
    standard_ = nullptr;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
    if (!standard_) return RPC_E_DISCONNECTED;
    return standard_->get_accParent(out);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* out) override {
    if (!out) return E_POINTER;
    if (!rows_) return RPC_E_DISCONNECTED;
    *out = static_cast<long>(rows_().size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!rows_) return RPC_E_DISCONNECTED;
    // Children have no object of their own. With three rows, 1 to 3 give S_FALSE and a null `out`,
    // while 0 and 4 give E_INVALIDARG.
    const int n = ChildOf(child);
    if (n == 0) return E_INVALIDARG;
    return S_FALSE;  // simple elements: the parent answers for them
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    // The name callback replaces only the window's own name. Without one, the question goes
    // through Answer to the standard object.
    if (rows_ && name_ && child.vt == VT_I4 && child.lVal == CHILDID_SELF) return AccessText(name_(), out);
    return Answer(child, [&](IAccessible* s) { return s->get_accName(child, out); },
                  [&](const AccessRow& row) { return AccessText(row.name, out); });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    return Answer(child, [&](IAccessible* s) { return s->get_accValue(child, out); },
                  [&](const AccessRow& row) {
                    // Blanked here whatever the row carries, so protected text does not reach a
                    // reader even if the row source filled it in.
                    return AccessText(row.state & kAccessProtected ? std::string() : row.value, out);
                  });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    return Answer(child, [&](IAccessible* s) { return s->get_accDescription(child, out); },
                  [&](const AccessRow&) { return AccessText({}, out); });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    // A role_ of 0 means none was set, and the standard object's role is used.
    if (rows_ && role_ && out && child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
      out->vt = VT_I4;
      out->lVal = role_;
      return S_OK;
    }
    return Answer(child, [&](IAccessible* s) { return s->get_accRole(child, out); }, [&](const AccessRow& row) {
      if (!out) return E_POINTER;
      out->vt = VT_I4;
      out->lVal = RoleOf(row.role);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    return Answer(child, [&](IAccessible* s) { return s->get_accState(child, out); }, [&](const AccessRow& row) {
      if (!out) return E_POINTER;
      out->vt = VT_I4;
      out->lVal = StateOf(row);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override { return AccessText({}, out); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
    return Answer(child, [&](IAccessible* s) { return s->get_accKeyboardShortcut(child, out); },
                  [&](const AccessRow& row) { return AccessText(row.shortcut, out); });
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    // Both are needed: the rows to find a focused child, the standard object for when there is
    // none.
    if (!standard_ || !rows_) return RPC_E_DISCONNECTED;
    // A drawn control with the keyboard is named, not the window around it.
    if (const int child = AccessFocusedChild(rows_()); child && out) {
      out->vt = VT_I4;
      out->lVal = child;
      return S_OK;
    }
    return standard_->get_accFocus(out);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    if (!out) return E_POINTER;
    out->vt = VT_EMPTY;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
    return Answer(child, [&](IAccessible* s) { return s->get_accDefaultAction(child, out); },
                  [&](const AccessRow& row) { return AccessText(row.action, out); });
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return Answer(child, [&](IAccessible* s) { return s->accSelect(flags, child); },
                  [&](const AccessRow&) { return DISP_E_MEMBERNOTFOUND; });
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT child) override {
    return Answer(child, [&](IAccessible* s) { return s->accLocation(x, y, w, h, child); },
                  [&](const AccessRow& row) {
                    if (!x || !y || !w || !h) return E_POINTER;
                    // Row rectangles are relative to the client area, but the caller wants a
                    // screen position and a size. With the client origin at (200, 100), a row of
                    // left 10, top 20, right 90, bottom 44 gives x 210, y 120, w 80, h 24.
                    POINT origin{0, 0};
                    ClientToScreen(hwnd_, &origin);
                    *x = origin.x + row.rect.left;
                    *y = origin.y + row.rect.top;
                    *w = row.rect.right - row.rect.left;
                    *h = row.rect.bottom - row.rect.top;
                    return S_OK;
                  });
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long dir, VARIANT start, VARIANT* out) override {
    if (!out) return E_POINTER;
    out->vt = VT_EMPTY;
    if (!rows_) return RPC_E_DISCONNECTED;
    const long count = static_cast<long>(rows_().size());
    // 0 stands for "nowhere to go". The range test below turns it into S_FALSE, as it does a step
    // past either end: with three rows, next from 3 gives 4 and previous from 1 gives 0. The last
    // child of an empty list is also 0.
    long to = 0;
    // From the window itself only the first and last child are found in the rows; other directions
    // lead to its neighbours, which the standard object knows.
    if (start.vt == VT_I4 && start.lVal == CHILDID_SELF) {
      if (dir == NAVDIR_FIRSTCHILD) to = 1;
      else if (dir == NAVDIR_LASTCHILD) to = count;
      else return standard_ ? standard_->accNavigate(dir, start, out) : S_FALSE;
    } else {
      const int from = ChildOf(start);
      if (from == 0) return E_INVALIDARG;
      // Left and right follow the order of the rows, not their places on screen. Up and down leave
      // `to` at 0.
      if (dir == NAVDIR_NEXT || dir == NAVDIR_RIGHT) to = from + 1;
      else if (dir == NAVDIR_PREVIOUS || dir == NAVDIR_LEFT) to = from - 1;
    }
    if (to < 1 || to > count) return S_FALSE;
    out->vt = VT_I4;
    out->lVal = to;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
    if (!out) return E_POINTER;
    out->vt = VT_EMPTY;
    if (!rows_) return RPC_E_DISCONNECTED;
    // The point arrives in screen coordinates; the client rectangle and the rows use client ones.
    POINT p{x, y};
    ScreenToClient(hwnd_, &p);
    RECT client{};
    GetClientRect(hwnd_, &client);
    // PtInRect leaves out the right and bottom edges: in a client area 300 wide, x 299 is inside
    // and 300 is not.
    if (!PtInRect(&client, p)) return S_FALSE;
    out->vt = VT_I4;
    out->lVal = AccessChildAt(rows_(), p.x, p.y);  // 0: the window itself
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return Answer(child, [&](IAccessible* s) { return s->accDoDefaultAction(child); }, [&](const AccessRow& row) {
      // A row without an action text has nothing to run. Otherwise S_OK says only that the message
      // was queued, not that the action has run, and just the child number travels with it.
      if (row.action.empty()) return DISP_E_MEMBERNOTFOUND;
      // Run from the window's own loop: a menu or a dialog must not hold the reader's call.
      return PostMessageW(hwnd_, AccessibleWindow::kActionMessage, static_cast<WPARAM>(child.lVal), 0)
                 ? S_OK
                 : E_FAIL;
    });
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~AccessibleObject() = default;

  // 1-based child of a VARIANT, 0 for the window itself or none.
  int ChildOf(const VARIANT& child) const {
    // The window itself and an invalid child both come back as 0, so a caller that treats them
    // differently must test for CHILDID_SELF first, as Answer does.
    if (child.vt != VT_I4 || !rows_) return 0;
    const long n = child.lVal;
    return n >= 1 && n <= static_cast<long>(rows_().size()) ? static_cast<int>(n) : 0;
  }

  // The common path of most questions: `self` gets the standard object, `row` the child's row. The
  // order matters, since ChildOf gives 0 for CHILDID_SELF and the window would otherwise be
  // refused as an invalid child.
  template <typename Self, typename Row>
  HRESULT Answer(const VARIANT& child, Self self, Row row) {
    if (!rows_) return RPC_E_DISCONNECTED;
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF) return standard_ ? self(standard_) : E_FAIL;
    const int n = ChildOf(child);
    if (n == 0) return E_INVALIDARG;
    // Kept in a local so that the row passed by reference lives until the callback returns.
    const std::vector<AccessRow> rows = rows_();
    return row(rows[static_cast<size_t>(n - 1)]);
  }

  HWND hwnd_;
  AccessibleWindow::RowSource rows_;
  IAccessible* standard_;
  std::function<std::string()> name_;
  long role_;
};

AccessibleWindow::AccessibleWindow(RowSource rows, std::function<void(int child)> run)
    : rows_(std::move(rows)), run_(std::move(run)) {}

AccessibleWindow::~AccessibleWindow() { Disconnect(); }

void AccessibleWindow::Disconnect() {
  // Makes a repeated call do nothing. Below, Cut comes first so that calls through references
  // still held find the window gone, and this side's own reference goes last so that the object is
  // alive for both steps before it.
  if (!object_) return;
  object_->Cut();
  CoDisconnectObject(static_cast<IAccessible*>(object_), 0);  // readers' proxies let go of it
  object_->Release();
  object_ = nullptr;
}

bool AccessibleWindow::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_GETOBJECT: {
      // The object id is a 32-bit negative number that may reach a 64-bit LPARAM without its sign
      // extended, so only the low 32 bits are compared.
      if (static_cast<LONG>(lp) != OBJID_CLIENT || !rows_) return false;
      if (!object_) {
        IAccessible* standard = nullptr;
        // Without a standard object the children still work; questions passed on for the window
        // itself get E_FAIL.
        if (FAILED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, kIAccessible, reinterpret_cast<void**>(&standard))))
          standard = nullptr;
        // The name and role are copied in here, so setting them later does not change an object
        // already made.
        object_ = new AccessibleObject(hwnd, rows_, standard, name_, role_);
      }
      result = LresultFromObject(kIAccessible, wp, static_cast<IAccessible*>(object_));
      return true;
    }
    case kActionMessage:
      if (run_) run_(static_cast<int>(wp));
      result = 0;
      return true;
    case WM_DESTROY:
      Disconnect();
      // From here on no new object is made, and Announce and AnnounceFocus do nothing.
      rows_ = nullptr;
      return false;
    default:
      return false;
  }
}

void AccessibleWindow::AnnounceFocus(HWND hwnd, int child) {
  if (rows_) NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, child);
}

void AccessibleWindow::Announce(HWND hwnd, bool valueDue) {
  if (!rows_) return;
  std::vector<AccessRow> now = rows_();
  // There is no earlier snapshot to compare with, so the rows are stored and no event goes out.
  if (!noted_) {
    noted_ = true;
    last_ = std::move(now);
    return;
  }
  for (const AccessEvent& e : AccessChanges(last_, now, valueDue)) {
    DWORD event = EVENT_OBJECT_NAMECHANGE;
    switch (e.kind) {
      case AccessEventKind::NameChange: event = EVENT_OBJECT_NAMECHANGE; break;
      case AccessEventKind::ValueChange: event = EVENT_OBJECT_VALUECHANGE; break;
      case AccessEventKind::Show: event = EVENT_OBJECT_SHOW; break;
      case AccessEventKind::Hide: event = EVENT_OBJECT_HIDE; break;
    }
    NotifyWinEvent(event, hwnd, OBJID_CLIENT, e.child);
  }
  // A value not yet due stays as last told, so its change is told later.
  if (!valueDue && now.size() == last_.size())
    for (size_t i = 0; i < now.size(); ++i) now[i].value = last_[i].value;
  // If "10" was told and the value is "11" while not due, "10" is stored; a later due call with
  // "12" then compares it with "10". When the number of rows changed, the old values cannot be
  // matched by index and the new ones are kept.
  last_ = std::move(now);
}

void AccessibleWindow::Alert(HWND hwnd, int child) {
  // Child 0 would mean the window itself, so it is not announced.
  if (hwnd && child > 0) NotifyWinEvent(EVENT_SYSTEM_ALERT, hwnd, OBJID_CLIENT, child);
}

}  // namespace velmora
