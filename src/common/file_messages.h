#pragma once
// The texts that tell the user a file could not be read or written: what it
// holds, its path and the system's reason, one per line.
#include <string>
#include <string_view>

#include "common/line_file.h"

namespace velmora {

// "<what>を読み込めませんでした。" + path + reason
std::string ReadFailureText(std::string_view what, const LinesRead& read);
// "<what>を保存できませんでした。" + path + reason
std::string SaveFailureText(std::string_view what, std::string_view path, const FileWrite& write);

}  // namespace velmora
