// The test build of the player notes what it opens and every play state it is told
// in a file named after its process id, so that tests can follow a run from outside.
// The shipped program logs nothing.
#pragma once

#ifdef NORVO_EVENT_LOG_DIR
void LogPlayerEvent(const char* what, long value);
#else
inline void LogPlayerEvent(const char*, long) {}
#endif
