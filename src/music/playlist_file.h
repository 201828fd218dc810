#pragma once
// The playlist file as the window keeps it: read when the window opens and
// written back only when the user changed the list, never unasked over a
// file the window could not read or another program rewrote since.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/line_file.h"
#include "music/playlist_rules.h"

namespace velmora {

// What a save of the window's list does.
enum class PlaylistSave {
  Keep,            // nothing: the list is as the file was read or last written
  Write,           // the list replaces the file
  AskOverUnread,   // the file was there but not read: replace it only if the user agrees
  AskOverChanged,  // another program wrote the file since: likewise
};

// The file now, against the window's last read or write of it.
enum class OnDisk {
  AsKnown,  // the same size and write time (or missing then and now)
  Changed,  // another size or write time, or there now and missing then
  Gone,     // there then, missing now
};

PlaylistSave DecidePlaylistSave(bool listChanged, bool fileRead, OnDisk disk);

// The entries a read of the file gives. A file that held lines but gave no
// entry (one long line, a title without its path) is no list this program
// wrote: the read is made unreadable, with the reason.
std::vector<PlaylistEntry> EntriesOf(LinesRead& read);

// The question asked before a save of `step` (one of the two Ask steps).
std::string ReplaceQuestion(PlaylistSave step, std::string_view path);

class PlaylistFile {
 public:
  explicit PlaylistFile(const LineFiles& files) : files_(files) {}

  // Reads the file afresh into `entries`; the result says whether it was
  // read, and why not.
  LinesRead Load(std::vector<PlaylistEntry>& entries);
  // What a save of a list that is `listChanged` since the last Load or Write does now.
  PlaylistSave SaveFor(bool listChanged) const;
  // On success the file counts as read, as it now stands.
  FileWrite Write(const std::vector<PlaylistEntry>& entries);
  std::string Path() const { return files_.PathOf(kPlaylistFile); }

 private:
  const LineFiles& files_;
  bool read_ = false;               // the last Load read the file, or found none
  std::optional<FileStamp> stamp_;  // then, or at the last Write; nullopt: missing
};

}  // namespace velmora
