// What the input hooks record, queued on their own thread and applied by the main
// loop at the end of its pass: the system's input never waits for the menu's pauses,
// and the pass still sees what it would have seen had the hooks run in its pump.
#pragma once
#include <cstdint>

enum class InputKind : uint8_t { keyDown, keyUp, rightButtonDown, rightButtonUp };

// Room for far more than a pass takes: a held key's repeats take one place, and
// everything else is a hand's work. When full, the oldest event goes: the newest
// decide what the keys are when the pass looks.
constexpr int32_t inputQueueSize = 256;

// From the hooks' thread. A key code past the key table is not recorded; an event
// equal to the one queued last changes nothing and takes no place.
void RecordInput(InputKind kind, uint32_t key = 0);
// From the main loop: applies what was recorded since, in its order, to the key
// table and the click as the hooks applied it, and empties the queue.
void ApplyRecordedInput();
