#include "bar/menus.h"

namespace velmora {

namespace {
using C = Command;
constexpr std::nullopt_t kNone = std::nullopt;

constexpr MenuEntry kModeEntries[] = {
    {"mnuIconMode", "アイコンモード(&I)", C::mnuIconMode, {}},
    {"mnuCompactMode", "コンパクトモード(&M)", C::mnuCompactMode, {}},
    {"mnuNormalMode", "ノーマルモード(&N)", C::mnuNormalMode, {}},
    {"mnuFullMode", "フルモード(&F)", C::mnuFullMode, {}},
};

constexpr MenuEntry kMenu1Entries[] = {
    {"mnuShowPlaylist", "BGMプレイリスト(&L)", C::mnuShowPlaylist, {}},
    {"mnuLine14", "-", kNone, {}},
    {"mnuShowSetting", "各種設定(&S)", C::mnuShowSetting, {}},
    {"mnuCBCsetting", "CBC設定(&C)", C::mnuCBCsetting, {}},
    {"mnuLine9", "-", kNone, {}},
    {"mnuChangeMode", "モード切替", kNone, kModeEntries},
    {"mnuShowFront", "常に手前に表示(&F)", C::mnuShowFront, {}, true},
    {"mnuStick", "貼り付け(&P)", C::mnuStick, {}, true},
    {"mnuLine13", "-", kNone, {}},
    {"mnuVersion", "Velmora のバージョン情報(&V)", C::mnuVersion, {}},
    {"mnuExit", "Velmora の終了(&X)", C::mnuExit, {}},
};

constexpr MenuEntry kOpenFolder[] = {
    {"mnuWinF", "Windows", C::mnuWinF, {}},
};
constexpr MenuEntry kStart[] = {
    {"mnuSearchFileAndFolda", "ファイルやフォルダの検索(&F)", C::mnuSearchFileAndFolda, {}},
    {"mnuSearchOtherComputer", "ほかのコンピューターの検索(&C)", C::mnuSearchOtherComputer, {}},
    {"mnuLine1", "-", kNone, {}},
    {"mnuFileRun", "ファイル名を指定して実行(&R)", C::mnuFileRun, {}},
    {"mnuHelpOfWindows", "ヘルプ(&H)", C::mnuHelpOfWindows, {}},
    {"mnuLine2", "-", kNone, {}},
    {"mnuShutDown", "Windows の終了(&U)", C::mnuShutDown, {}},
};
constexpr MenuEntry kProperties[] = {
    {"mnuWinP", "ウインドウズのプロパティ(&W)", C::mnuWinP, {}},
    {"mnuPropertyOfTaskBar", "タスクバーのプロパティ(&T)", C::mnuPropertyOfTaskBar, {}},
    {"mnuPropertyOfTimeAndDate", "日時と時刻のプロパティ(&N)", C::mnuPropertyOfTimeAndDate, {}},
    {"mnuDisplayP", "画面のプロパティ(&D)", C::mnuDisplayP, {}},
    {"mnuLine3", "-", kNone, {}},
    {"mnuAppP", "アプリケーションの追加と削除(&A)", C::mnuAppP, {}},
    {"mnuInternetP", "インターネットエクスプローラのプロパティ(&E)", C::mnuInternetP, {}},
};
constexpr MenuEntry kWinApp[] = {
    {"mnuExp", "エクスプローラ(&E)", C::mnuExp, {}},
    {"muLine4", "-", kNone, {}},
    {"mnuScanDisk", "スキャンディスク(&S)", C::mnuScanDisk, {}},
    {"mnuDeflag", "デフラグ(&D)", C::mnuDeflag, {}},
    {"mnuReg", "レジストリエディタ(&R)", C::mnuReg, {}},
    {"mnuLine5", "-", kNone, {}},
    {"mnuPaint", "ペイント(&P)", C::mnuPaint, {}},
    {"mnuNotepad", "メモ帳(&N)", C::mnuNotepad, {}},
    {"mnuCalculator", "電卓(&C)", C::mnuCalculator, {}},
};
constexpr MenuEntry kBenri[] = {
    {"mnuRubbish", "ごみ箱を空にする(&R)", C::mnuRubbish, {}},
    {"mnuDeleteRecent", "最近使ったファイルのクリア(&C)", C::mnuDeleteRecent, {}},
};
constexpr MenuEntry kJustOnce[] = {
    {"mnuJustFastRestart", "一発で高速再起動(&K)", C::mnuJustFastRestart, {}},
    {"mnuJustRestart", "一発で再起動(&R)", C::mnuJustRestart, {}},
    {"mnuJustLogOff", "一発でログオフ(&L)", C::mnuJustLogOff, {}},
    {"mnuJustShutDown", "一発でシャットダウン(&S)", C::mnuJustShutDown, {}},
};
constexpr MenuEntry kWindow[] = {
    {"mnuWindowCascade", "重ねて表示(&S)", C::mnuWindowCascade, {}},
    {"mnuWindowUpDown", "上下に並べて表示(&H)", C::mnuWindowUpDown, {}},
    {"mnuWindowRightLeft", "左右に並べて表示(&E)", C::mnuWindowRightLeft, {}},
    {"mnuAllWindowMinimize", "全ウインドウ最小化(&M)", C::mnuAllWindowMinimize, {}},
    {"mnuWindowUndo", "元に戻す-すべて最小化(&U)", C::mnuWindowUndo, {}},
};
constexpr MenuEntry kLancharEntries[] = {
    {"mnuOpenFolder", "フォルダを開く", kNone, kOpenFolder},
    {"mnuStart", "スタートメニュー", kNone, kStart},
    {"mnuProperties", "システムプロパティ", kNone, kProperties},
    {"mnuWinApp", "Windowsアプリケーション", kNone, kWinApp},
    {"mnuLine6", "-", kNone, {}},
    {"mnuBenri", "便利機能", kNone, kBenri},
    {"mnuJustOnce", "一発機能", kNone, kJustOnce},
    {"mnuWindow", "ウインドウ操作", kNone, kWindow},
    {"mnuLine7", "-", kNone, {}},
    {"mnuSuspend", "サスペンド(&P)", C::mnuSuspend, {}, false, "F7"},
    {"mnuScreanSaver", "スクリーンセイバー起動(&S)", C::mnuScreanSaver, {}, false, "F5"},
    {"mnuLine8", "-", kNone, {}, false, nullptr, false},
};

constexpr MenuEntry kMailAddresses[] = {
    {"mnuCCMA1", "1", C::mnuCCMA1, {}},
    {"mnuCCMA2", "2", C::mnuCCMA2, {}},
};
constexpr MenuEntry kHomePage[] = {
    {"mnuCCHP", "ホームページアドレス", C::mnuCCHP, {}},
};
constexpr MenuEntry kOther[] = {
    {"mnuCCother1", "Other1", C::mnuCCother1, {}},
    {"mnuCCother2", "Other2", C::mnuCCother2, {}},
    {"mnuCCother3", "Other3", C::mnuCCother3, {}},
    {"mnuCCother4", "Other4", C::mnuCCother4, {}},
};
constexpr MenuEntry kClipEntries[] = {
    {"mnuCBCsetting2", "設定(&S)", C::mnuCBCsetting2, {}},
    {"mnuLine11", "-", kNone, {}},
    {"mnuCCMailAddreses", "メールアドレス", kNone, kMailAddresses},
    {"mnuCCHomePageAddress", "ホームページアドレス", kNone, kHomePage},
    {"mnuLine10", "-", kNone, {}},
    {"mnuCCother", "その他", kNone, kOther},
};

constexpr MenuEntry kPlayerEntries[] = {
    {"mnuShowBGMPL", "BGMプレイリスト(&B)", C::mnuShowBGMPL, {}},
    {"mnuLine12", "-", kNone, {}},
    {"mnuPlay", "演奏(&P)", C::mnuPlay, {}},
    {"mnuPause", "一時停止(&A)", C::mnuPause, {}},
    {"mnuStop", "停止(&S)", C::mnuStop, {}},
};
}  // namespace

const Menu kPopUpMenu1{"PopUpMenu1", "PMenu1", kMenu1Entries};
const Menu kPopUpLanchar{"PopUpLanchar", "Pop Up1", kLancharEntries};
const Menu kPopupClipCopy{"PopupClipCopy", "クリップボードコピー", kClipEntries};
const Menu kPopupPlayer{"popupPlayer", "BGMプレイヤー操作", kPlayerEntries};

}  // namespace velmora
