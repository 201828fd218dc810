/*
 * Compares two snapshots of a window's rows to find what to announce, and looks up the focused row
 * or the one under a point. A row is known only by its position, and child ids are that index plus
 * one.
 */
#include "platform/accessible_rows.h"

namespace velmora {

std::vector<AccessEvent> AccessChanges(const std::vector<AccessRow>& before, const std::vector<AccessRow>& after,
                                       bool valueDue) {
  std::vector<AccessEvent> events;
  // Rows are matched by index, so snapshots of different length cannot be compared and announce
  // nothing.
  if (before.size() != after.size()) return events;
  for (size_t i = 0; i < after.size(); ++i) {
    const int child = static_cast<int>(i) + 1;
    const bool wasShown = (before[i].state & kAccessInvisible) == 0;
    const bool isShown = (after[i].state & kAccessInvisible) == 0;
    if (wasShown != isShown) events.push_back({isShown ? AccessEventKind::Show : AccessEventKind::Hide, child});
    if (before[i].name != after[i].name) events.push_back({AccessEventKind::NameChange, child});
    if (valueDue && before[i].value != after[i].value) events.push_back({AccessEventKind::ValueChange, child});
  }
  return events;
}

int AccessFocusedChild(const std::vector<AccessRow>& rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].state & kAccessFocused) return static_cast<int>(i) + 1;
  return 0;
}

int AccessChildAt(const std::vector<AccessRow>& rows, int x, int y) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const AccessRect& r = rows[i].rect;
    if (rows[i].state & kAccessInvisible) continue;
    // Right and bottom edges are exclusive: where rows meet at x = 10, that point belongs to the
    // right one.
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace velmora
