#include "platform/media_file_win.h"

#include <dshow.h>

#include <cstring>

#include <taglib/fileref.h>
#include <taglib/tfilestream.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/tag.h>

#include "platform/wide_win.h"

namespace velmora {

namespace {

// Old taggers wrote the system's 8-bit code page where the format says
// Latin-1; on a Japanese system that is Shift-JIS. Fields end at their first NUL.
TagLib::String FromAnsi(const TagLib::ByteVector& data) {
  const size_t n = strnlen(data.data(), data.size());
  if (n == 0) return {};
  const int len = static_cast<int>(n);
  const int wn = MultiByteToWideChar(CP_ACP, 0, data.data(), len, nullptr, 0);
  if (wn <= 0) return {};
  std::wstring wide(static_cast<size_t>(wn), L'\0');
  MultiByteToWideChar(CP_ACP, 0, data.data(), len, wide.data(), wn);
  return TagLib::String(Utf8(wide), TagLib::String::UTF8);
}

class AnsiId3v2Text final : public TagLib::ID3v2::Latin1StringHandler {
 public:
  TagLib::String parse(const TagLib::ByteVector& data) const override { return FromAnsi(data); }
};

class AnsiId3v1Text final : public TagLib::ID3v1::StringHandler {
 public:
  // ID3v1 fields are padded with spaces as well as NULs.
  TagLib::String parse(const TagLib::ByteVector& data) const override {
    return FromAnsi(data).stripWhiteSpace();
  }
};

// Once per process, before the first tag is read on any thread.
void UseAnsiForLegacyTags() {
  static const bool installed = [] {
    static const AnsiId3v2Text v2;
    static const AnsiId3v1Text v1;
    TagLib::ID3v2::Tag::setLatin1StringHandler(&v2);
    TagLib::ID3v1::Tag::setStringHandler(&v1);
    return true;
  }();
  (void)installed;
}

}  // namespace

std::wstring FullMediaPath(const std::wstring& path) {
  const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return {};
  std::wstring full(n, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  if (written == 0 || written >= n) return {};
  full.resize(written);
  return full;
}

bool IsPlainFile(const std::wstring& full) {
  const DWORD attrs = GetFileAttributesW(full.c_str());
  return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsUnplayable(HRESULT hr) {
  return hr == VFW_E_CANNOT_RENDER || hr == VFW_E_UNKNOWN_FILE_TYPE || hr == VFW_E_UNSUPPORTED_STREAM ||
         hr == VFW_E_INVALID_FILE_FORMAT;
}

void ReadTags(const std::wstring& full, std::string& title, std::string& author) {
  UseAnsiForLegacyTags();
  title.clear();
  author.clear();
  try {
    // Read-only: opened for writing as well, the file would keep out every
    // reader that does not share writing, such as another probe's source.
    TagLib::FileStream stream(full.c_str(), true);
    TagLib::FileRef ref(&stream, false);
    if (!ref.isNull() && ref.tag()) {
      title = ref.tag()->title().to8Bit(true);
      author = ref.tag()->artist().to8Bit(true);
    }
  } catch (...) {
    // Tags are a nicety: the file plays without them.
    title.clear();
    author.clear();
  }
}

}  // namespace velmora
