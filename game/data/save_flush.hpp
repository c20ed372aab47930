// When the running game's saves reach the disk. A frame may change a record many times
// (a win changes the level record, the star counter, the chest meter...); with frame-end
// writing on, each changed record is written once, at the end of the frame that changed
// it, and the preference store likewise. A crash loses at most that frame's changes.
//
//   SetFrameEndWrites(true);   // GameApp, at boot: before the data manager opens its files
//   ... every frame: step ...; FlushSaves();
//   FlushSaves();              // also at exit and when the window loses focus
//
// Off (tools, tests that build managers by hand): every change is written at once.
#pragma once

// Applies to the data manager's file service opened from now on, and to PersistPrefs().
void SetFrameEndWrites(bool on);
bool FrameEndWrites();
// Writes every record changed since the last flush once, then the preferences if they
// changed. False when a write failed (the record stays pending, data_manager.hpp).
// Preferences that failed to be written are tried again when they change or after
// DataManager::kRetrySeconds, not every frame; `now` (at exit, when the window loses
// focus) tries them at once.
bool FlushSaves(bool now = false);
