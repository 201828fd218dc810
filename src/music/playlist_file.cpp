#include "music/playlist_file.h"

namespace velmora {

namespace {
constexpr const char* kNoEntries = "曲の項目がひとつもありません（1 項目はタイトルとパスの 2 行です）。";
}  // namespace

PlaylistSave DecidePlaylistSave(bool listChanged, bool fileRead, OnDisk disk) {
  // An unchanged list would write what the file held when it was read, or
  // fewer entries (a read cut short by a writer, a file not read at all).
  if (!listChanged) return PlaylistSave::Keep;
  // With the file gone there is nothing left to lose.
  if (disk == OnDisk::Gone) return PlaylistSave::Write;
  if (!fileRead) return PlaylistSave::AskOverUnread;
  return disk == OnDisk::Changed ? PlaylistSave::AskOverChanged : PlaylistSave::Write;
}

std::vector<PlaylistEntry> EntriesOf(LinesRead& read) {
  if (!read.ok()) return {};
  std::vector<PlaylistEntry> entries = ParsePlaylist(read.lines);
  if (entries.empty() && !read.lines.empty()) {
    read.status = ReadStatus::Unreadable;
    read.reason = kNoEntries;
    read.lines.clear();
    read.stamp.reset();
  }
  return entries;
}

std::string ReplaceQuestion(PlaylistSave step, std::string_view path) {
  std::string text = step == PlaylistSave::AskOverChanged
                         ? "プレイリストのファイルは、読み込んだ後でほかのプログラムに書き換えられています。\n"
                         : "プレイリストのファイルを読み込めませんでした。\n";
  text += path;
  text += "\nいまのリストでこのファイルを置き換えますか？";
  return text;
}

LinesRead PlaylistFile::Load(std::vector<PlaylistEntry>& entries) {
  LinesRead read = files_.Load(kPlaylistFile);
  entries = EntriesOf(read);
  read_ = !read.unreadable();
  stamp_ = read.stamp;
  return read;
}

PlaylistSave PlaylistFile::SaveFor(bool listChanged) const {
  if (!listChanged) return PlaylistSave::Keep;  // not even a look at the disk
  const std::optional<FileStamp> now = files_.StampOf(kPlaylistFile);
  OnDisk disk = OnDisk::AsKnown;
  if (!now) {
    // There at the read, whether it was read or not: gone now.
    if (stamp_ || !read_) disk = OnDisk::Gone;
  } else if (!read_ || !stamp_ || *now != *stamp_) {
    disk = OnDisk::Changed;
  }
  return DecidePlaylistSave(listChanged, read_, disk);
}

FileWrite PlaylistFile::Write(const std::vector<PlaylistEntry>& entries) {
  FileWrite written = files_.Write(kPlaylistFile, FormatPlaylist(entries));
  if (written) {
    read_ = true;
    stamp_ = files_.StampOf(kPlaylistFile);
  }
  return written;
}

}  // namespace velmora
