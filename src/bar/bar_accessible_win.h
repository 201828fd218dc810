#pragma once
// The bar's accessible object: its rows from what the bar shows, changes
// told on the tick and on mode changes, default actions through the bar's
// own dispatch.
#include "bar/form1_win.h"
#include "platform/accessible_win.h"
#include "platform/media_player.h"

namespace velmora {

class BarAccessibility {
 public:
  // After the clock tick is plugged in: it announces what each tick changed.
  BarAccessibility(Form1& bar, const MediaPlayer& player);
  ~BarAccessibility();
  BarAccessibility(const BarAccessibility&) = delete;
  BarAccessibility& operator=(const BarAccessibility&) = delete;

 private:
  std::vector<AccessRow> Rows() const;
  void Press(int child);

  Form1& bar_;
  const MediaPlayer& player_;
  AccessibleWindow window_;
  std::function<void()> tick_;
};

}  // namespace velmora
