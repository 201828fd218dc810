#include "clip/clip_copy_win.h"

#include "platform/wide_win.h"

namespace velmora {

namespace {
// The copy menu's entry items, entry order.
constexpr Command kEntryItems[kClipEntryCount] = {
    Command::mnuCCMA1,    Command::mnuCCMA2,    Command::mnuCCHP,     Command::mnuCCother1,
    Command::mnuCCother2, Command::mnuCCother3, Command::mnuCCother4,
};
}  // namespace

ClipCopy::ClipCopy(Form1& bar, Services& services, const LineFiles& files, Clipboard& clipboard)
    : bar_(bar), services_(services), files_(files), clipboard_(clipboard) {
  for (std::size_t i = 0; i < kClipEntryCount; ++i) {
    entries_[i] = bar_.MenuCaption(kEntryItems[i]);
    bar_.SetHandler(kEntryItems[i], [this, i] { CopyEntry(i); });
  }
  bar_.SetHandler(Command::mnuCBCsetting, [this] { OpenEditor(); });
  bar_.onLoadClipMenu = [this] { LoadClipMenu(); };
}

ClipCopy::~ClipCopy() {
  editor_.reset();  // closing it enables the bar
  bar_.onLoadClipMenu = nullptr;
  bar_.SetHandler(Command::mnuCBCsetting, nullptr);
  for (Command item : kEntryItems) bar_.SetHandler(item, nullptr);
}

void ClipCopy::LoadClipMenu() {
  entries_ = ApplyClipLines(entries_, files_.Read(kClipCopyFile));
  // The caption is shown as a menu caption ("&" marks the access key); the
  // copy takes the entry as stored.
  for (std::size_t i = 0; i < kClipEntryCount; ++i) bar_.SetMenuCaption(kEntryItems[i], entries_[i]);
}

void ClipCopy::CopyEntry(std::size_t entry) {
  const auto text = ClipboardTextOf(entries_[entry]);
  if (!text || !clipboard_.PutText(bar_.hwnd(), Wide(*text))) services_.feedback.Beep();
}

void ClipCopy::OpenEditor() {
  // One object for every opening; only its window comes and goes.
  if (!editor_) editor_ = std::make_unique<CBCsetting>(services_, files_, [this] { LoadClipMenu(); });
  editor_->Open(bar_.hwnd(), bar_.Dpi());
}

}  // namespace velmora
