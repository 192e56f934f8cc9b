// The players that the tests start the menu beside, as norvo.exe: the stand-in
// (fake_norvo.exe), which appends one line for each start to starts.txt beside it, and
// the test build of the real one (norvo_events.exe), which logs its play states to
// ORBIS_WORK_DIR/norvo-PROCESS.log. Starts are counted once the menu has ended and no
// player runs any more, so that a late start is counted too.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "player/launch_token.h"
#include "program_driver.h"

// Closes every player window, each within 5 s; false when one stays open.
inline bool ClosePlayers()
{
    while (HWND player = FindWindowA(nullptr, playerWindowTitle)) {
        PostMessageA(player, WM_CLOSE, 0, 0);
        if (!WaitFor([&] { return !IsWindow(player); }, 5000)) return false;
    }
    return true;
}

// Closes the players as their windows show until no norvo.exe runs; false when one
// still does after 30 s. Called once the menu has ended: every start is logged then.
inline bool NoPlayerLeft()
{
    return WaitFor([] { return ClosePlayers() && ProcessesNamed("norvo.exe").empty(); }, 30000);
}

struct PlayerStart {
    std::string commandLine;  // in UTF-8
    std::string folder;       // its current directory
};

inline std::string PlayerStartsFile(const std::string& folder)
{
    return folder + "\\starts.txt";
}

// The stand-in's starts from `folder`, in order; a line still being written is not one.
inline std::vector<PlayerStart> PlayerStarts(const std::string& folder)
{
    std::vector<PlayerStart> starts;
    const std::string text = ReadWholeFile(PlayerStartsFile(folder));
    for (size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
        const std::string line = text.substr(from, end - from);
        const size_t tab = line.find('\t');
        starts.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
    }
    return starts;
}

// Lines equal to `wanted` in the log of the player process `processId`.
inline int PlayerLogLines(DWORD processId, const std::string& wanted)
{
    const std::string text = ReadWholeFile(WindowsPath(ORBIS_WORK_DIR "/norvo-") + std::to_string(processId) + ".log");
    int count = 0;
    for (size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
        const size_t length = end > from && text[end - 1] == '\r' ? end - 1 - from : end - from;  // a text-mode line end
        count += text.compare(from, length, wanted) == 0;
    }
    return count;
}

// The logs of the players that ran (and their count); `remove` deletes them.
inline int PlayerLogs(bool remove = false)
{
    int count = 0;
    WIN32_FIND_DATAA found;
    HANDLE logs = FindFirstFileA(WindowsPath(ORBIS_WORK_DIR "/norvo-*.log").c_str(), &found);
    if (logs == INVALID_HANDLE_VALUE) return 0;
    do {
        ++count;
        if (remove) DeleteFileA((WindowsPath(ORBIS_WORK_DIR "/") + found.cFileName).c_str());
    } while (FindNextFileA(logs, &found));
    FindClose(logs);
    return count;
}
