/*
 * Both failure texts go through one helper and differ in the verb phrase and in the path's source:
 * a read result carries its own, a save's caller passes it.
 */
#include "common/file_messages.h"

namespace velmora {

namespace {

std::string Compose(std::string_view what, std::string_view verb, std::string_view path, std::string_view reason) {
  std::string text(what);
  text += verb;
  text += "\n";
  text += path;
  // Without a reason the text ends at the path, with no blank last line.
  if (!reason.empty()) {
    text += "\n";
    text += reason;
  }
  return text;
}

}  // namespace

std::string ReadFailureText(std::string_view what, const LinesRead& read) {
  return Compose(what, "を読み込めませんでした。", read.path, read.reason);
}

std::string SaveFailureText(std::string_view what, std::string_view path, const FileWrite& write) {
  return Compose(what, "を保存できませんでした。", path, write.reason);
}

}  // namespace velmora
