#pragma once
// The bar as the Windows benchmarks run it: real files in the given folder and
// the real code page, fakes for the window manager, the shell and message
// boxes, so nothing moves, starts or waits for an answer.
#include <string>

#include "bar/form1_win.h"
#include "common/line_file.h"
#include "fakes.h"
#include "platform/ansi_codec_win.h"
#include "platform/file_system_win.h"
#include "platform/wide_win.h"

namespace velmora::bench {

struct BenchBar {
  explicit BenchBar(const std::wstring& folder) : files(fs, codec, Utf8(folder)) {}
  testing::FakeWindowManager windows;  // topmost for real; no move loop, no menus
  testing::FakeShell shell;
  testing::FakeFeedback feedback;
  Win32FileSystem fs;
  Win32AnsiCodec codec;
  Services services{windows, shell, feedback, fs, codec};
  LineFiles files;
  Form1 bar{services, files, NumberFormat{}, 96};
};

}  // namespace velmora::bench
