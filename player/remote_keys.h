// What the player does with the keys and the application commands of a keyboard
// or a media remote while its window is in front. No system calls, so it builds for
// the host too.
#pragma once
#include <cstdint>

enum class RemoteAction { none, close, playPause, play, pause, stop };

// A key-down's virtual-key code: Backspace and Browser Back close, Space and Play/Pause
// pause or resume, Stop stops.
RemoteAction KeyAction(uint32_t virtualKey);
// The command of a WM_APPCOMMAND, which some remotes send instead of keys.
RemoteAction AppCommandAction(uint32_t command);
// Play/Pause made definite by the control's last play state: playing pauses, any
// other state (paused, stopped, ended) plays.
RemoteAction DefinitePlayAction(RemoteAction action, int32_t lastPlayState);
