// The player given hostile command lines, with the real media control: it either
// refuses at once with status 0, or opens its window, whatever the control or the
// "Error" box makes of the path is read and closed, and WM_CLOSE then ends it with
// status 0. A crash here exits with status 5; a hang runs into the waits.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "player/launch_token.h"
#include "program_driver.h"

namespace {

std::wstring WorkPath(const wchar_t* name)
{
    std::wstring path = Widen(ORBIS_WORK_DIR) + L"\\player_sweep\\" + name;
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) out += c < 128 ? char(c) : '?';
    return out;
}

// The message text of a box: its longest static text.
std::wstring BoxText(HWND box)
{
    std::wstring longest;
    HWND child = nullptr;
    while ((child = FindWindowExW(box, child, L"Static", nullptr)) != nullptr) {
        wchar_t text[1024] = {};
        GetWindowTextW(child, text, 1024);
        if (wcslen(text) > longest.size()) longest = text;
    }
    return longest;
}

struct ProcessWindows {
    DWORD processId;
    HWND frame = nullptr;
    HWND box = nullptr;
};

BOOL CALLBACK NoteWindow(HWND window, LPARAM context)
{
    auto* seen = reinterpret_cast<ProcessWindows*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != seen->processId || !IsWindowVisible(window)) return TRUE;
    wchar_t className[64] = {}, title[128] = {};
    GetClassNameW(window, className, 64);
    GetWindowTextW(window, title, 128);
    if (wcscmp(title, playerWindowTitleWide) == 0) seen->frame = window;
    else if (wcscmp(className, L"#32770") == 0) seen->box = window;
    return TRUE;
}

ProcessWindows WindowsOf(DWORD processId)
{
    ProcessWindows seen{processId};
    EnumWindows(NoteWindow, reinterpret_cast<LPARAM>(&seen));
    return seen;
}

struct HostileLine {
    const char* name;
    std::wstring (*parameters)();
    bool refused;  // ends at once with status 0, showing nothing
};
void PrintTo(const HostileLine& line, std::ostream* out) { *out << line.name; }

std::wstring ManyWords()
{
    std::wstring line = L"norvorun " + WorkPath(L"notes.txt") + L" 1";
    for (int i = 0; i < 30; ++i) line += L" word" + std::to_wstring(i);
    return line;
}

const HostileLine hostileLines[] = {
    {"NoWords", [] { return std::wstring(); }, true},
    {"TwentyFiveWordsNoToken", [] { return std::wstring(L"a b c d e f g h i j k l m n o p q r s t u v w x y"); }, true},
    {"LongTokenWord", [] { return L"norvorun" + std::wstring(9992, L'n') + L" x 0"; }, true},
    {"ThirtyThreeWords", ManyWords, false},
    {"LongPathWord", [] { return L"norvorun " + std::wstring(10000, L'p') + L" 0"; }, false},
    {"LongPathUnderFolder", [] { return L"norvorun " + WorkPath(L"") + std::wstring(10000, L'q') + L".avi 1"; }, false},
    {"MissingFile", [] { return L"norvorun " + WorkPath(L"no*such*clip.avi") + L" 1"; }, false},
    {"Folder", [] { return L"norvorun " + WorkPath(L"") + L" 1"; }, false},
    {"TextFile", [] { return L"norvorun " + WorkPath(L"notes.txt") + L" 1"; }, false},
    {"ZeroByteAvi", [] { return L"norvorun " + WorkPath(L"empty.avi") + L" 1"; }, false},
};

class PlayerSweep : public testing::TestWithParam<HostileLine> {
protected:
    void SetUp() override
    {
        CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
        CreateDirectoryW(WorkPath(L"").c_str(), nullptr);
        std::ofstream(Narrow(WorkPath(L"notes.txt"))) << "not a clip, just some words\n";
        std::ofstream(Narrow(WorkPath(L"empty.avi")));
    }
};

TEST_P(PlayerSweep, EndsWithStatusZeroAndNeverHangs)
{
    const std::wstring program = Widen(ORBIS_BIN_DIR) + L"\\norvo.exe";
    std::wstring commandLine = L"\"" + program + L"\" " + GetParam().parameters();
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    auto running = [&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT; };

    bool shown = false;
    if (GetParam().refused) {
        WaitFor(
            [&] {
                const ProcessWindows seen = WindowsOf(process.dwProcessId);
                shown = shown || seen.frame || seen.box;
                return !running();
            },
            10000);
        EXPECT_FALSE(shown) << "a refused command line showed a window";
    } else {
        // The window, then whatever the control makes of the path: a play, its own
        // complaint or an "Error" box, each read and closed.
        ProcessWindows seen{process.dwProcessId};
        ASSERT_TRUE(WaitFor([&] { return (seen = WindowsOf(process.dwProcessId)).frame || !running(); }, 20000))
            << "no window";
        ASSERT_TRUE(running()) << "ended before WM_CLOSE";
        Sleep(1500);
        for (int boxes = 0; boxes < 5 && (seen = WindowsOf(process.dwProcessId)).box; ++boxes) {
            wchar_t title[128] = {};
            GetWindowTextW(seen.box, title, 128);
            std::printf("box \"%s\": %s\n", Narrow(title).c_str(), Narrow(BoxText(seen.box)).c_str());
            PostMessageW(seen.box, WM_COMMAND, IDOK, 0);
            WaitFor([&] { return !IsWindow(seen.box); }, 3000);
        }
        ASSERT_TRUE(running()) << "ended before WM_CLOSE";
        seen = WindowsOf(process.dwProcessId);
        ASSERT_NE(seen.frame, nullptr);
        PostMessageW(seen.frame, WM_CLOSE, 0, 0);
    }
    const bool ended = WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
    DWORD status = STILL_ACTIVE;
    GetExitCodeProcess(process.hProcess, &status);
    if (!ended) TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_TRUE(ended) << "the player hangs";
    EXPECT_EQ(status, 0u);
}

INSTANTIATE_TEST_SUITE_P(Player, PlayerSweep, testing::ValuesIn(hostileLines),
                         [](const testing::TestParamInfo<HostileLine>& info) { return std::string(info.param.name); });

}  // namespace
