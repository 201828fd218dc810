/*
 * Backs the file interface with POSIX calls on real files and lets tests stage failures through
 * public fields. Load uses up heldFor before touching the disk, then opens, stamps and reads
 * through one descriptor. ReplaceAll fills a temporary beside the target and renames it into
 * place, asking Fails at its main steps. Injected failures set errno as real ones do, so both
 * kinds end in the same strerror text.
 */
#include "support/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora::test {

namespace {

// Owns one descriptor and closes it on every return path; a negative value means there is nothing
// to close.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // close() can report a failed write-back; the caller must see it.
  bool Close() {
    int fd = fd_;
    // Cleared first, so the destructor cannot close the same number again after it may have been
    // given to another file.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than offered: if 3 of 10 go through, the loop drops those 3 and
    // offers the other 7.
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string PosixFileSystem::NativePath(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

namespace {
FileStamp StampFrom(const struct stat& st) {
  // Time is in nanoseconds, so 2 s and 5 ns becomes 2000000005 and two writes within one second
  // can still differ.
  return {static_cast<std::uint64_t>(st.st_size),
          static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000000000u + static_cast<std::uint64_t>(st.st_mtim.tv_nsec)};
}
}  // namespace

std::optional<FileStamp> PosixFileSystem::StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(NativePath(path).c_str(), &st) == 0) return StampFrom(st);
  // Other failures, such as a folder that may not be searched, must not pass for a missing file.
  if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
  return kUnknownStamp;
}

FileRead PosixFileSystem::Load(const std::string& path, std::uint64_t largest) {
  ++loads;
  if (heldFor > 0) {
    --heldFor;
    return {ReadStatus::Unreadable, {}, "held by another program", {}};
  }
  Fd fd(::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return {ReadStatus::Unreadable, {}, std::strerror(errno), {}};
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return {ReadStatus::Unreadable, {}, std::strerror(errno), {}};
  // Taken from the open descriptor, so the stamp belongs to the file being read even if the path
  // is replaced meanwhile.
  const FileStamp stamp = StampFrom(st);
  if (stamp.size > largest) return {ReadStatus::TooLarge, {}, {}, stamp};
  FileRead read{ReadStatus::Read, {}, {}, stamp};
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {ReadStatus::Unreadable, {}, std::strerror(errno), {}};  // a folder, or a read error
    }
    if (n == 0) {
      if (read.bytes.size() > largestRead) largestRead = read.bytes.size();
      return read;
    }
    read.bytes.append(buf, static_cast<std::size_t>(n));
  }
}

void PosixFileSystem::Pause(std::chrono::milliseconds span) { pauses.push_back(span); }

bool PosixFileSystem::Fails(Step step) const {
  if (failAt != step) return false;
  errno = step == Step::CreateTemporary ? EACCES : step == Step::Write ? ENOSPC : EIO;
  return true;
}

FileWrite PosixFileSystem::ReplaceAll(const std::string& path, std::string_view bytes) {
  const std::string target = NativePath(path);
  std::string temp = target + ".tmp-XXXXXX";
  Fd fd(Fails(Step::CreateTemporary) ? -1 : ::mkstemp(temp.data()));
  if (fd.get() < 0) return {false, std::strerror(errno)};

  // mkstemp makes the file private; keep the mode of the file it replaces.
  struct stat old {};
  // 07777 also keeps the setuid, setgid and sticky bits; a new file gets 0644.
  mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  // A full disk takes the first half and refuses the rest.
  const bool full = failAt == Step::Write;
  // The chain stops at its first failure. With Step::Write injected, 5 of 10 bytes are written
  // before Fails reports ENOSPC.
  bool ok = ::fchmod(fd.get(), mode) == 0 &&
            WriteAll(fd.get(), full ? bytes.substr(0, bytes.size() / 2) : bytes) && !Fails(Step::Write) &&
            !Fails(Step::Sync) && ::fsync(fd.get()) == 0;
  // Close comes first in the expression so that it runs even when ok is already false.
  ok = fd.Close() && ok;
  if (ok) ok = !Fails(Step::Rename) && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    // Copied before unlink, which may change errno.
    const std::string reason = std::strerror(errno);
    ::unlink(temp.c_str());
    return {false, reason};
  }
  // Make the rename itself durable; the new file is in place either way.
  Fd dir(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return {true, {}};
}

bool PosixFileSystem::Remove(const std::string& path) {
  return ::unlink(NativePath(path).c_str()) == 0;
}

}  // namespace velmora::test
