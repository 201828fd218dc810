/*
 * Passes the composed failure texts to the caller's Feedback as an exclamation box, converting
 * them to wide characters only at this last step, so composing them needs no window.
 */
#include "common/file_messages_win.h"

#include "platform/wide_win.h"

namespace velmora {

void TellReadFailure(Feedback& feedback, HWND owner, std::string_view what, const LinesRead& read) {
  feedback.Message(owner, Wide(ReadFailureText(what, read)), L"Velmora", MB_ICONEXCLAMATION);
}

void TellSaveFailure(Feedback& feedback, HWND owner, std::string_view what, std::string_view path,
                     const FileWrite& written) {
  feedback.Message(owner, Wide(SaveFailureText(what, path, written)), L"Velmora", MB_ICONEXCLAMATION);
}

}  // namespace velmora
