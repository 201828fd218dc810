#include "launcher/run_command.h"

#include "bar/menus.h"

namespace velmora {

namespace {

std::optional<std::string> CaptionIn(std::span<const MenuEntry> entries, Command command) {
  for (const MenuEntry& e : entries) {
    if (e.command == command) return e.caption;
    if (auto found = CaptionIn(e.children, command)) return found;
  }
  return std::nullopt;
}

}  // namespace

std::string ItemNameOf(Command command) {
  std::optional<std::string> found;
  for (const Menu* menu : {&kPopUpLanchar, &kPopUpMenu1})
    if (!found) found = CaptionIn(menu->entries, command);
  std::string caption = found.value_or(NameOf(command));
  // The access key, "(&R)" after the words or "&" inside them, is not part of the name.
  if (const auto at = caption.find("(&"); at != std::string::npos) caption.erase(at);
  std::erase(caption, '&');
  return caption;
}

std::string StartFailureText(std::string_view commandLine, std::string_view reason) {
  return "次のコマンドを実行できませんでした。\n\n" + std::string(commandLine) + "\n\n" + std::string(reason);
}

std::string ShellFailureText(Command item, std::string_view reason) {
  return "「" + ItemNameOf(item) + "」を実行できませんでした。\n\n" + std::string(reason);
}

namespace {

// true when it ran; a failure has been shown by then.
bool Start(const LauncherCommand& row, LauncherHost& host) {
  const auto failure = host.StartProcess(row.commandLine, row.showState);
  if (failure) host.ShowFailure(StartFailureText(row.commandLine, *failure));
  return !failure;
}

bool Shell(const LauncherCommand& row, LauncherHost& host) {
  const auto failure = host.CallShell(row.method);
  if (failure) host.ShowFailure(ShellFailureText(row.command, *failure));
  return !failure;
}

}  // namespace

void RunLauncherCommand(const LauncherCommand& row, LauncherHost& host) {
  switch (row.kind) {
    case LaunchKind::Start:
      Start(row, host);
      return;
    case LaunchKind::Shell:
      Shell(row, host);
      return;
    // The place is saved before anything that may end the session starts.
    // When nothing started, the bar stays: closing it would look like the
    // session ending when it does not.
    case LaunchKind::OneShot:
      host.SaveWindowState();
      if (Start(row, host)) host.CloseBar();
      return;
    case LaunchKind::ShutDownDialog:
      host.SaveWindowState();
      if (Shell(row, host)) host.CloseBar();
      return;
    case LaunchKind::EmptyRecycleBin:
      host.EmptyRecycleBin();
      return;
    case LaunchKind::ClearRecentDocuments:
      host.ClearRecentDocuments();
      host.Beep();
      return;
  }
}

}  // namespace velmora
