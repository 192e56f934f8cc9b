// Drives the programs under test from outside, as a user would: starts them in a
// folder, waits for their windows, and sends keys and right-clicks through SendInput,
// so that they pass the menu's own hooks, waiting on the menu's own passes. Shared by
// the end-to-end tests and the soak driver.
#pragma once
#include <windows.h>
#include <tlhelp32.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "menu/shell/main_loop.h"

// The build's paths with backslashes, as the menu writes and compares them.
inline std::string WindowsPath(std::string path)
{
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// An ASCII text (a build path, a test's own name) as a wide one.
inline std::wstring Widen(const std::string& ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

// The folder of the running test program, where the stand-in programs are built.
inline std::string TestsFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.rfind('\\'));
}

// `bytes` (a string, a text in quotes without its end, or a byte vector, also given
// as a list of bytes) as the whole of the file at `path`, narrow, or wide for the long
// form of paths past 259 characters; false when the file could not be written whole.
template <typename Path, typename Bytes = std::vector<uint8_t>>
bool WriteBytes(const Path& path, const Bytes& bytes)
{
    if constexpr (std::is_array_v<Bytes>) {
        return WriteBytes(path, std::string(bytes));
    } else {
        HANDLE file;
        if constexpr (std::is_same_v<Path, std::wstring>)
            file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        else
            file = CreateFileA(std::string(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        DWORD written = 0;
        const BOOL ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
        CloseHandle(file);
        return ok && written == bytes.size();
    }
}

// The whole of the file at `path` (which another process may be writing); empty when
// it cannot be read.
inline std::string ReadWholeFile(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "";
    std::string text;
    char block[4096];
    DWORD got = 0;
    while (ReadFile(file, block, sizeof(block), &got, nullptr) && got > 0) text.append(block, got);
    CloseHandle(file);
    return text;
}

// Polls every 50 ms; true as soon as the check holds, or at the last look.
template <typename Check>
bool WaitFor(Check check, DWORD milliseconds)
{
    for (DWORD waited = 0; waited < milliseconds; waited += 50) {
        if (check()) return true;
        Sleep(50);
    }
    return check();
}

inline void PumpOwnMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Waits for the process while keeping the caller's own windows answering.
inline bool WaitForExitPumping(HANDLE process, DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    for (;;) {
        PumpOwnMessages();
        const DWORD spent = GetTickCount() - start;
        if (spent >= milliseconds) return false;
        const DWORD result = MsgWaitForMultipleObjects(1, &process, FALSE, milliseconds - spent, QS_ALLINPUT);
        if (result == WAIT_OBJECT_0) return true;
    }
}

// A program a test starts: still running when this goes, it is ended; its handles are
// closed either way. A test that wants a gentler end asks for it before.
struct ProgramProcess : PROCESS_INFORMATION {
    ProgramProcess() : PROCESS_INFORMATION{} {}
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;
    ~ProgramProcess()
    {
        if (!hProcess) return;
        if (WaitForSingleObject(hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(hProcess, 99);
        WaitForSingleObject(hProcess, 5000);
        CloseHandle(hThread);
        CloseHandle(hProcess);
    }
};

// `program` started with `folder` as its current directory: the menu browses it.
// `processors`, when given, is the affinity mask the program runs under from its
// first instruction: a test that must see work in progress gets the pace of a small
// machine on a large one.
inline bool StartInFolder(const std::string& program, const std::string& folder, PROCESS_INFORMATION& process,
                          DWORD_PTR processors = 0)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    const DWORD flags = processors ? CREATE_SUSPENDED : 0;
    if (!CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, flags, nullptr, folder.c_str(), &startup,
                        &process))
        return false;
    if (!processors) return true;
    if (SetProcessAffinityMask(process.hProcess, processors) && ResumeThread(process.hThread) != DWORD(-1)) return true;
    TerminateProcess(process.hProcess, 1);
    return false;
}

// The menu's window once it shows; null when it has not within 15 s.
inline HWND WaitForMenuWindow()
{
    HWND window = nullptr;
    WaitFor([&] { return (window = FindWindowA("OpenGL", "GAME")) != nullptr; }, 15000);
    return window;
}

// Ids of the running processes of the program file `name` (say "norvo.exe"), those
// that `parentId` started only when it is given.
inline std::vector<DWORD> ProcessesNamed(const char* name, DWORD parentId = 0)
{
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (lstrcmpiA(entry.szExeFile, name) == 0 && (parentId == 0 || entry.th32ParentProcessID == parentId))
            ids.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}

inline void SendMouse(DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(INPUT));
}

// One key event; the number of events the system took.
inline UINT SendKeyWithScan(WORD key, WORD scan, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    return SendInput(1, &input, sizeof(INPUT));
}

// One key event with the scan code the keyboard would give for it.
inline void SendKey(WORD key, DWORD flags)
{
    SendKeyWithScan(key, WORD(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)), flags);
}

// xdotool (started as Wine starts a Unix program) with these words: input made through
// the X server's test extension, as a hand on the keyboard or the mouse makes it, where
// SendInput would stay inside Wine. True once it started: Wine gives no handle of a Unix
// program to wait on, so the caller waits for what it does.
inline bool Xdotool(const std::string& words)
{
    std::string command = "/usr/bin/xdotool " + words;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started = {};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return false;
    if (started.hThread) CloseHandle(started.hThread);
    if (started.hProcess) CloseHandle(started.hProcess);
    return true;
}

// One of the counts that the menu shows on its window (passCountProperty,
// presentCountProperty); 0 before its first pass.
inline uint32_t MenuCount(HWND window, const char* property)
{
    return uint32_t(reinterpret_cast<uintptr_t>(GetPropA(window, property)));
}

// At least `count` passes of the menu, however slow they are (its commands' sleeps
// included), read from the pass count it shows; at once when the window has gone (a
// screen-mode change replaced it, or the menu ended). Passes paced to the display
// pump many times each, so its pumps are not its passes. A menu that has not run them
// within 5 s a pass is stuck: that throws, which fails the test (GoogleTest reports the
// exception) or the soak, wherever the wait was.
// Under Wine the menu's full-screen window holds the X pointer: SetCursorPos from
// another process then moves only Wine's record of the cursor, which readers trust
// for 100 ms after each change and then see the pointer where it was. `holdCursor`
// is set again at every look, so that the passes waited for see the cursor there.
inline void WaitPasses(HWND window, int count, const POINT* holdCursor = nullptr)
{
    const uint32_t start = MenuCount(window, passCountProperty);
    const DWORD began = GetTickCount();
    for (;;) {
        if (holdCursor) SetCursorPos(holdCursor->x, holdCursor->y);
        if (!IsWindow(window)) return;
        const uint32_t ran = MenuCount(window, passCountProperty) - start;
        if (ran >= uint32_t(count)) return;
        if (GetTickCount() - began >= DWORD(count) * 5000)
            throw std::runtime_error("the menu ran " + std::to_string(ran) + " of " + std::to_string(count) +
                                     " passes in " + std::to_string(count * 5) + " s");
        Sleep(5);
    }
}

// True once the menu has presented no frame for `stillMilliseconds` (its drawing has
// settled); false when it still presents after `milliseconds`, or its window went.
inline bool WaitFramesStill(HWND window, DWORD stillMilliseconds, DWORD milliseconds)
{
    const DWORD began = GetTickCount();
    uint32_t frames = MenuCount(window, presentCountProperty);
    DWORD since = began;
    while (IsWindow(window)) {
        const DWORD now = GetTickCount();
        const uint32_t seen = MenuCount(window, presentCountProperty);
        if (seen != frames) {
            frames = seen;
            since = now;
        } else if (now - since >= stillMilliseconds) {
            return true;
        }
        if (now - began >= milliseconds) return false;
        Sleep(10);
    }
    return false;
}

// Down over two passes of the menu, so that a pass sees it down (a key down and up
// within one pump is never seen), then `settlePasses` passes, by which the menu has
// acted on it.
inline void PressKey(HWND window, WORD key, int settlePasses = 2)
{
    SendKey(key, 0);
    WaitPasses(window, 2);
    SendKey(key, KEYEVENTF_KEYUP);
    WaitPasses(window, settlePasses);
}

// A right-click at a screen point: the cursor there before a pass reads it and held
// there until the click was acted on, down and up in different passes (as a key's),
// then 14 passes, past the 13 in which the mouse hook takes no other click.
inline void RightClickAt(HWND window, int32_t x, int32_t y, int passesAfter = 14)
{
    const POINT cursor = {x, y};
    WaitPasses(window, 1, &cursor);
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    WaitPasses(window, 2, &cursor);
    SendMouse(MOUSEEVENTF_RIGHTUP);
    WaitPasses(window, passesAfter);
}

// The menu program started in `folder`, which it browses: its window once it shows
// and answers (its first pass, with the hooks in), past the first passes in which the
// mouse hook takes no click. Null when it did not start, show or answer in time.
inline HWND StartMenu(const std::string& program, const std::string& folder, PROCESS_INFORMATION& process,
                      DWORD_PTR processors = 0)
{
    if (!StartInFolder(program, folder, process, processors)) return nullptr;
    HWND window = WaitForMenuWindow();
    DWORD_PTR answer = 0;
    if (!window || !SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer)) return nullptr;
    WaitPasses(window, 15);
    return window;
}

// The menu asked to end by a close of its window: its exit status once it has ended,
// STILL_ACTIVE when it has not within 10 s.
inline DWORD EndMenuStatus(HWND window, HANDLE process)
{
    if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) {
        PostMessageA(window, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) return STILL_ACTIVE;
    }
    DWORD status = STILL_ACTIVE;
    return GetExitCodeProcess(process, &status) ? status : STILL_ACTIVE;
}
