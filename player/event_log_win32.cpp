#include "player/event_log.h"

#include <windows.h>

#include <cstdio>

void LogPlayerEvent(const char* what, long value)
{
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s/norvo-%lu.log", NORVO_EVENT_LOG_DIR, GetCurrentProcessId());
    if (FILE* log = fopen(path, "a")) {
        fprintf(log, "%s %ld\n", what, value);
        fclose(log);
    }
}
