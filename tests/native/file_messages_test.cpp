/*
 * Pins the exact wording of the read and save failure texts. Both put what was concerned first,
 * then the path, then the reason, on lines parted by a bare LF and with no line break at the end.
 */
#include "common/file_messages.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(FileMessages, ReadFailureNamesWhatThePathAndTheReason) {
  LinesRead read;
  read.status = ReadStatus::Unreadable;
  read.path = "C:\\Velmora\\Setting";
  read.reason = "共有違反です。";
  EXPECT_EQ(ReadFailureText("設定", read), "設定を読み込めませんでした。\nC:\\Velmora\\Setting\n共有違反です。");
}

TEST(FileMessages, SaveFailureNamesWhatThePathAndTheReason) {
  EXPECT_EQ(SaveFailureText("ウインドウの位置", "C:\\Velmora\\Load.stg", FileWrite{false, "ディスクがいっぱいです。"}),
            "ウインドウの位置を保存できませんでした。\nC:\\Velmora\\Load.stg\nディスクがいっぱいです。");
  // Without a reason there is no empty last line.
  EXPECT_EQ(SaveFailureText("設定", "Setting", FileWrite{}), "設定を保存できませんでした。\nSetting");
}

}  // namespace
}  // namespace velmora
