#pragma once
// A clipboard that records what the program puts on it, and can be busy.
#include <string>
#include <vector>

#include "platform/clipboard_win.h"

namespace velmora::testing {

class FakeClipboard final : public Clipboard {
 public:
  bool PutText(HWND, std::wstring_view text) override {
    if (busy) return false;
    puts.emplace_back(text);
    return true;
  }
  std::vector<std::wstring> puts;
  bool busy = false;
};

}  // namespace velmora::testing
