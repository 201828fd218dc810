#pragma once
// A window's accessible object over rows the window fills: the window itself
// answered by the system's standard object, its drawn controls as simple
// children. A default action is posted back to the window and run from its
// own message loop, never inside the reader's call.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/accessible_rows.h"

namespace velmora {

class AccessibleObject;

class AccessibleWindow {
 public:
  static constexpr UINT kActionMessage = WM_APP + 0x61;
  using RowSource = std::function<std::vector<AccessRow>()>;

  // `rows` is asked afresh on every question; `run` gets the 1-based child
  // of a default action, on the window's thread.
  AccessibleWindow(RowSource rows, std::function<void(int child)> run);
  ~AccessibleWindow();
  AccessibleWindow(const AccessibleWindow&) = delete;
  AccessibleWindow& operator=(const AccessibleWindow&) = delete;

  // Takes WM_GETOBJECT and the posted actions; lets WM_DESTROY through after
  // cutting every object a reader still holds off the window.
  bool OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

  // The window's own name when it is not its title, asked afresh on every
  // question; before the first WM_GETOBJECT.
  void SetName(std::function<std::string()> name) { name_ = std::move(name); }
  // The window's own role when the system's ("client") says nothing, e.g.
  // ROLE_SYSTEM_DIALOG; before the first WM_GETOBJECT.
  void SetRole(long role) { role_ = role; }

  // Announces what changed since the last call (the first call only takes note).
  void Announce(HWND hwnd, bool valueDue);
  // Tells readers that the 1-based child's text is to be heard now, changed
  // or not (an alert: readers speak it wherever the focus is).
  static void Alert(HWND hwnd, int child);

  // Tells readers the keyboard is on `child` (1-based; CHILDID_SELF for
  // the window itself).
  void AnnounceFocus(HWND hwnd, int child);

  // Releases the object and stops answering; safe more than once.
  void Disconnect();

 private:
  RowSource rows_;
  std::function<void(int)> run_;
  std::function<std::string()> name_;
  long role_ = 0;
  AccessibleObject* object_ = nullptr;
  std::vector<AccessRow> last_;
  bool noted_ = false;
};

}  // namespace velmora
