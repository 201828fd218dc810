#pragma once
// The bar's one-second tick: the date label, the music icon's blink and tool
// tips, and the seek bar while music plays.
#include <functional>

#include "bar/date_text.h"
#include "bar/form1_win.h"
#include "platform/media_player.h"

namespace velmora {

class ClockTick {
 public:
  using Today = std::function<CivilDate()>;
  ClockTick(Form1& bar, const MediaPlayer& player, std::function<void()> updatePositionBar, Today today = {});

  ~ClockTick() { bar_.onTick = nullptr; }
  ClockTick(const ClockTick&) = delete;
  ClockTick& operator=(const ClockTick&) = delete;

  void SecT_Timer();

  // Today's date from the system clock, and the weekday names of the user's locale.
  static CivilDate SystemToday();
  static WeekdayNames UserWeekdayNames();

 private:
  Form1& bar_;
  const MediaPlayer& MP1;
  std::function<void()> updatePositionBar_;
  Today today_;
  WeekdayNames names_;
};

}  // namespace velmora
