/*
 * Refreshes the bar on each tick: the constructor plugs SecT_Timer into the bar's onTick, and each
 * run reads the play state, then updates the music icon, its tool tips and the date label. Weekday
 * names are read once, at construction.
 */
#include "bar/clock_tick_win.h"

#include <windows.h>

#include "platform/wide_win.h"

namespace velmora {

ClockTick::ClockTick(Form1& bar, const MediaPlayer& player, std::function<void()> updatePositionBar, Today today)
    : bar_(bar),
      MP1(player),
      updatePositionBar_(std::move(updatePositionBar)),
      today_(today ? std::move(today) : Today(&ClockTick::SystemToday)),
      names_(UserWeekdayNames()) {
  bar_.onTick = [this] { SecT_Timer(); };
}

CivilDate ClockTick::SystemToday() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay};
}

WeekdayNames ClockTick::UserWeekdayNames() {
  WeekdayNames names;
  for (int i = 0; i < 7; ++i) {
    wchar_t buf[80] = {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, static_cast<LCTYPE>(LOCALE_SDAYNAME1 + i), buf, 80);
    names[static_cast<size_t>(i)] = Utf8(buf);
  }
  return names;
}

void ClockTick::SecT_Timer() {
  if (MP1.PlayState() == kPlayStatePlaying) {
    // BGML2 has the same rectangle and lies behind, so hiding BGML uncovers it and the icon
    // blinks.
    bar_.SetControlVisible(ControlId::BGML, !bar_.ControlVisible(ControlId::BGML));
    const std::string title = bar_.Caption(ControlId::MusicL);
    bar_.SetTooltip(ControlId::BGML, title);
    bar_.SetTooltip(ControlId::BGML2, title);
    if (updatePositionBar_) updatePositionBar_();
  } else {
    bar_.SetTooltip(ControlId::BGML, "BGM OFF");
    bar_.SetTooltip(ControlId::BGML2, "BGM OFF");
    // The last tick of playback may have left the icon hidden, so it is shown again.
    bar_.SetControlVisible(ControlId::BGML, true);
  }
  bar_.SetCaption(ControlId::DateL, DateText(today_(), names_));
}

}  // namespace velmora
