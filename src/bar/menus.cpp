/*
 * Holds the four pop-up menus as constant tables, with no function of its own. Each Menu refers to
 * an array of entries, and an entry carries a command, refers to a further array for its submenu,
 * or is a separator. The spans copy nothing; they stay valid because the arrays have static
 * storage. A submenu's array must be defined above the table that refers to it. Form1 derives a
 * menu id from the command, 1000 plus its value, so two rows with one command would share an id.
 */
#include "bar/menus.h"

namespace velmora {

namespace {
// Fills the command field of separators and of rows that open a submenu, since neither has
// anything to run.
constexpr std::nullopt_t kNone = std::nullopt;

constexpr MenuEntry kModeEntries[] = {
    {"mnuIconMode", "アイコンモード(&I)", Command::mnuIconMode, {}},
    {"mnuCompactMode", "コンパクトモード(&M)", Command::mnuCompactMode, {}},
    {"mnuNormalMode", "ノーマルモード(&N)", Command::mnuNormalMode, {}},
    {"mnuFullMode", "フルモード(&F)", Command::mnuFullMode, {}},
};

// The last true on mnuShowFront and mnuStick is their tick at start; rows that leave it out start
// unticked.
constexpr MenuEntry kMenu1Entries[] = {
    {"mnuShowPlaylist", "BGMプレイリスト(&L)", Command::mnuShowPlaylist, {}},
    {"mnuLine14", "-", kNone, {}},
    {"mnuShowSetting", "各種設定(&S)", Command::mnuShowSetting, {}},
    {"mnuCBCsetting", "CBC設定(&C)", Command::mnuCBCsetting, {}},
    {"mnuLine9", "-", kNone, {}},
    {"mnuChangeMode", "モード切替", kNone, kModeEntries},
    {"mnuShowFront", "常に手前に表示(&F)", Command::mnuShowFront, {}, true},
    {"mnuStick", "貼り付け(&P)", Command::mnuStick, {}, true},
    {"mnuLine13", "-", kNone, {}},
    {"mnuVersion", "Velmora のバージョン情報(&V)", Command::mnuVersion, {}},
    {"mnuExit", "Velmora の終了(&X)", Command::mnuExit, {}},
};

// A single row still makes a submenu, because any non-empty span counts as one. With {} in its
// place, the parent row would have neither a submenu nor a command.
constexpr MenuEntry kOpenFolder[] = {
    {"mnuWinF", "Windows", Command::mnuWinF, {}},
};
// The letter after "&" has to be unique within one menu only: Windows runs a unique match at once
// but merely moves the selection between duplicates. The same letter in another table does not
// clash.
constexpr MenuEntry kStart[] = {
    {"mnuSearchFileAndFolda", "ファイルやフォルダの検索(&F)", Command::mnuSearchFileAndFolda, {}},
    {"mnuSearchOtherComputer", "ほかのコンピューターの検索(&C)", Command::mnuSearchOtherComputer, {}},
    {"mnuLine1", "-", kNone, {}},
    {"mnuFileRun", "ファイル名を指定して実行(&R)", Command::mnuFileRun, {}},
    {"mnuHelpOfWindows", "ヘルプ(&H)", Command::mnuHelpOfWindows, {}},
    {"mnuLine2", "-", kNone, {}},
    {"mnuShutDown", "Windows の終了(&U)", Command::mnuShutDown, {}},
};
constexpr MenuEntry kProperties[] = {
    {"mnuWinP", "ウインドウズのプロパティ(&W)", Command::mnuWinP, {}},
    {"mnuPropertyOfTaskBar", "タスクバーのプロパティ(&T)", Command::mnuPropertyOfTaskBar, {}},
    {"mnuPropertyOfTimeAndDate", "日時と時刻のプロパティ(&N)", Command::mnuPropertyOfTimeAndDate, {}},
    {"mnuDisplayP", "画面のプロパティ(&D)", Command::mnuDisplayP, {}},
    {"mnuLine3", "-", kNone, {}},
    {"mnuAppP", "アプリケーションの追加と削除(&A)", Command::mnuAppP, {}},
    {"mnuInternetP", "インターネットエクスプローラのプロパティ(&E)", Command::mnuInternetP, {}},
};
constexpr MenuEntry kWinApp[] = {
    {"mnuExp", "エクスプローラ(&E)", Command::mnuExp, {}},
    {"muLine4", "-", kNone, {}},
    {"mnuScanDisk", "スキャンディスク(&S)", Command::mnuScanDisk, {}},
    {"mnuDeflag", "デフラグ(&D)", Command::mnuDeflag, {}},
    {"mnuReg", "レジストリエディタ(&R)", Command::mnuReg, {}},
    {"mnuLine5", "-", kNone, {}},
    {"mnuPaint", "ペイント(&P)", Command::mnuPaint, {}},
    {"mnuNotepad", "メモ帳(&N)", Command::mnuNotepad, {}},
    {"mnuCalculator", "電卓(&C)", Command::mnuCalculator, {}},
};
constexpr MenuEntry kBenri[] = {
    {"mnuRubbish", "ごみ箱を空にする(&R)", Command::mnuRubbish, {}},
    {"mnuDeleteRecent", "最近使ったファイルのクリア(&C)", Command::mnuDeleteRecent, {}},
};
constexpr MenuEntry kJustOnce[] = {
    {"mnuJustFastRestart", "一発で高速再起動(&K)", Command::mnuJustFastRestart, {}},
    {"mnuJustRestart", "一発で再起動(&R)", Command::mnuJustRestart, {}},
    {"mnuJustLogOff", "一発でログオフ(&L)", Command::mnuJustLogOff, {}},
    {"mnuJustShutDown", "一発でシャットダウン(&S)", Command::mnuJustShutDown, {}},
};
// The hyphen inside the mnuWindowUndo caption is harmless: IsSeparator wants "-" as the whole
// text, and this caption does not start with it.
constexpr MenuEntry kWindow[] = {
    {"mnuWindowCascade", "重ねて表示(&S)", Command::mnuWindowCascade, {}},
    {"mnuWindowUpDown", "上下に並べて表示(&H)", Command::mnuWindowUpDown, {}},
    {"mnuWindowRightLeft", "左右に並べて表示(&E)", Command::mnuWindowRightLeft, {}},
    {"mnuAllWindowMinimize", "全ウインドウ最小化(&M)", Command::mnuAllWindowMinimize, {}},
    {"mnuWindowUndo", "元に戻す-すべて最小化(&U)", Command::mnuWindowUndo, {}},
};
// Fields are filled by position, so mnuLine8 has to spell out false and nullptr to reach visible,
// which hides it at start. "F7" and "F5" are display text kept apart from the caption; they bind
// no key here.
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
    {"mnuSuspend", "サスペンド(&P)", Command::mnuSuspend, {}, false, "F7"},
    {"mnuScreanSaver", "スクリーンセイバー起動(&S)", Command::mnuScreanSaver, {}, false, "F5"},
    {"mnuLine8", "-", kNone, {}, false, nullptr, false},
};

// These two rows, the one in kHomePage and the four in kOther make seven, in the same order as the
// text boxes of CBCsetting. Their captions are starting texts that Form1::SetMenuCaption can
// replace.
constexpr MenuEntry kMailAddresses[] = {
    {"mnuCCMA1", "1", Command::mnuCCMA1, {}},
    {"mnuCCMA2", "2", Command::mnuCCMA2, {}},
};
constexpr MenuEntry kHomePage[] = {
    {"mnuCCHP", "ホームページアドレス", Command::mnuCCHP, {}},
};
constexpr MenuEntry kOther[] = {
    {"mnuCCother1", "Other1", Command::mnuCCother1, {}},
    {"mnuCCother2", "Other2", Command::mnuCCother2, {}},
    {"mnuCCother3", "Other3", Command::mnuCCother3, {}},
    {"mnuCCother4", "Other4", Command::mnuCCother4, {}},
};
// mnuCBCsetting2 is a separate command from mnuCBCsetting in kMenu1Entries, which keeps the ids of
// the two rows apart.
constexpr MenuEntry kClipEntries[] = {
    {"mnuCBCsetting2", "設定(&S)", Command::mnuCBCsetting2, {}},
    {"mnuLine11", "-", kNone, {}},
    {"mnuCCMailAddreses", "メールアドレス", kNone, kMailAddresses},
    {"mnuCCHomePageAddress", "ホームページアドレス", kNone, kHomePage},
    {"mnuLine10", "-", kNone, {}},
    {"mnuCCother", "その他", kNone, kOther},
};

// As with the clip menu, the playlist row has its own command here, distinct from mnuShowPlaylist.
constexpr MenuEntry kPlayerEntries[] = {
    {"mnuShowBGMPL", "BGMプレイリスト(&B)", Command::mnuShowBGMPL, {}},
    {"mnuLine12", "-", kNone, {}},
    {"mnuPlay", "演奏(&P)", Command::mnuPlay, {}},
    {"mnuPause", "一時停止(&A)", Command::mnuPause, {}},
    {"mnuStop", "停止(&S)", Command::mnuStop, {}},
};
}  // namespace

// A const at namespace scope is private to its source file unless declared extern first; the
// declarations in menus.h are what let other files link to these four.
const Menu kPopUpMenu1{"PopUpMenu1", "PMenu1", kMenu1Entries};
const Menu kPopUpLanchar{"PopUpLanchar", "Pop Up1", kLancharEntries};
const Menu kPopupClipCopy{"PopupClipCopy", "クリップボードコピー", kClipEntries};
const Menu kPopupPlayer{"popupPlayer", "BGMプレイヤー操作", kPlayerEntries};

}  // namespace velmora
