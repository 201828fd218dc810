#pragma once
// Resource identifiers shared by the resource script and the code.
#define IDI_VELMORA 1
#define IDB_LOGO 101
#define IDB_BAND 102
#define IDB_SCREENSAVER 103
#define IDB_LOCK 104
#define IDB_CLIP 105
#define IDB_NOTE_BLACK 106
#define IDB_NOTE_BLUE 107
#define IDB_PLAYLIST_TITLE 108
#define IDB_LOCK_BACKGROUND 150
#define IDB_LOCK_EMBLEM 151
#define IDR_CURSOR_HAND 201
#define IDR_CURSOR_ARROW 202
