#include "support/iconv_codec.h"

#include <cerrno>
#include <stdexcept>

namespace velmora::test {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

iconv_t Open(const std::string& to, const std::string& from) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == kNoHandle) throw std::runtime_error("iconv cannot convert " + from + " to " + to);
  return cd;
}

enum class Stop { Done, BadInput, Incomplete };

// Converts as much of `in` as iconv can, appending to `out`. `irreversible`
// counts characters iconv replaced by a near match.
Stop Convert(iconv_t cd, std::string_view& in, std::string& out, std::size_t& irreversible) {
  char* src = const_cast<char*>(in.data());  // iconv does not write through it
  std::size_t left = in.size();
  char buf[4096];
  Stop stop = Stop::Done;
  for (bool flushing = false;;) {
    flushing = flushing || left == 0;  // once the input is used up, end the shift state
    char* dst = buf;
    std::size_t room = sizeof buf;
    std::size_t n = flushing ? iconv(cd, nullptr, nullptr, &dst, &room)
                             : iconv(cd, &src, &left, &dst, &room);
    out.append(buf, static_cast<std::size_t>(dst - buf));
    if (n != static_cast<std::size_t>(-1)) {
      irreversible += n;
      if (flushing) break;
      continue;
    }
    if (errno == E2BIG) continue;
    stop = errno == EINVAL ? Stop::Incomplete : Stop::BadInput;
    break;
  }
  in = std::string_view(src, left);
  return stop;
}

}  // namespace

IconvCodec::IconvCodec(const std::string& codePage)
    : to_ansi_(Open(codePage, "UTF-8")), to_utf8_(kNoHandle) {
  try {
    to_utf8_ = Open("UTF-8", codePage);
  } catch (...) {
    iconv_close(to_ansi_);
    throw;
  }
}

IconvCodec::~IconvCodec() {
  iconv_close(to_ansi_);
  iconv_close(to_utf8_);
}

std::optional<std::string> IconvCodec::FromUtf8(std::string_view utf8) const {
  iconv(to_ansi_, nullptr, nullptr, nullptr, nullptr);  // fresh shift state
  std::string out;
  out.reserve(utf8.size());
  std::size_t irreversible = 0;
  std::string_view rest = utf8;
  if (Convert(to_ansi_, rest, out, irreversible) != Stop::Done || irreversible != 0) {
    return std::nullopt;
  }
  // glibc maps some characters one way without saying so (U+00A5 to the
  // byte of "\", U+301C to the pair of U+FF5E); only text that comes back
  // unchanged has an exact form.
  if (ToUtf8(out) != utf8) return std::nullopt;
  return out;
}

std::string IconvCodec::ToUtf8(std::string_view ansi) const {
  iconv(to_utf8_, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  out.reserve(ansi.size() * 2);
  std::size_t irreversible = 0;
  while (Convert(to_utf8_, ansi, out, irreversible) != Stop::Done) {
    // Skip one undecodable byte and go on with the next, as Windows does.
    out += kReplacement;
    if (ansi.empty()) break;
    ansi.remove_prefix(1);
    iconv(to_utf8_, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

}  // namespace velmora::test
