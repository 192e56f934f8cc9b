// The player program itself under Wine, with the real media control: its window, its
// plays and replays, its ends and its refusals. The clip is generated at build time
// (tests/media); norvo_events.exe is the test build that logs its opens and play
// states to testwork/norvo-<process id>.log.
#include <gtest/gtest.h>
#include <windows.h>
#include <olectl.h>

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <string>
#include <vector>

#include "player/launch_token.h"
#include "program_driver.h"

namespace {

std::wstring Program(const char* name, bool testBuild)
{
    return Widen(ORBIS_BIN_DIR) + (testBuild ? L"/../tests/" : L"/") + Widen(name);
}

// The clip's path as the menu writes it: backslashes, every space as '*'.
std::wstring ClipWord(const wchar_t* name = L"short clip.mpg")
{
    std::wstring path = Widen(ORBIS_BIN_DIR) + L"/../tests/media/" + name;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    std::replace(path.begin(), path.end(), L' ', L'*');
    return path;
}

// A top-level window of the process with the class and title.
HWND FindProcessWindow(DWORD processId, const wchar_t* className, const wchar_t* title)
{
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, className, title)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId) return window;
    }
    return nullptr;
}

std::wstring Text(HWND window)
{
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

// The message text of a message box: its longest static text.
std::wstring BoxText(HWND box)
{
    std::wstring longest;
    HWND child = nullptr;
    while ((child = FindWindowExW(box, child, L"Static", nullptr)) != nullptr)
        if (Text(child).size() > longest.size()) longest = Text(child);
    return longest;
}

class PlayerProcess {
public:
    PlayerProcess(const std::wstring& program, const std::wstring& parameters)
    {
        std::wstring commandLine = L"\"" + program + L"\" " + parameters;
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                                 nullptr, nullptr, &startup, &process);
        // Process ids come round again: a log left by an earlier process goes first.
        if (started) {
            DeleteFileA(LogPath().c_str());
            ResumeThread(process.hThread);
        }
    }
    ~PlayerProcess()
    {
        if (!started) return;
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 99);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    bool Running() const { return WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT; }
    // The exit status, or STILL_ACTIVE when the process did not end in time.
    DWORD WaitForExit(DWORD milliseconds) const
    {
        WaitForSingleObject(process.hProcess, milliseconds);
        DWORD status = STILL_ACTIVE;
        GetExitCodeProcess(process.hProcess, &status);
        return status;
    }
    HWND Window(const wchar_t* className, const wchar_t* title) const
    {
        return FindProcessWindow(process.dwProcessId, className, title);
    }
    HWND WaitForWindow(const wchar_t* className, const wchar_t* title, DWORD milliseconds = 20000) const
    {
        HWND window = nullptr;
        WaitFor([&] { return (window = Window(className, title)) != nullptr || !Running(); }, milliseconds);
        return window;
    }
    // The test build's log: "open <hresult>" after each URL setting, "state <n>" for
    // each play state the sink is told.
    std::vector<std::string> Log() const
    {
        std::vector<std::string> lines;
        std::ifstream log(LogPath());
        for (std::string line; std::getline(log, line);) lines.push_back(line);
        return lines;
    }
    std::string LogPath() const
    {
        return std::string(ORBIS_WORK_DIR) + "/norvo-" + std::to_string(process.dwProcessId) + ".log";
    }
    int Count(const std::string& line) const
    {
        const auto lines = Log();
        return int(std::count(lines.begin(), lines.end(), line));
    }

    bool started = false;
    PROCESS_INFORMATION process = {};
};

// Whether a line of the log before `end` starts with `what` and a space: a call
// that was made, whatever it returned (Wine's control does not implement close).
bool Logged(const std::vector<std::string>& log, std::vector<std::string>::const_iterator end, const std::string& what)
{
    return std::any_of(log.begin(), end, [&](const std::string& line) { return line.rfind(what + " ", 0) == 0; });
}

void ExpectViewFillsClient(HWND frame)
{
    HWND view = FindWindowExW(frame, nullptr, L"AtlAxWin90", nullptr);
    ASSERT_NE(view, nullptr);
    RECT client;
    GetClientRect(frame, &client);
    RECT viewRect;
    GetWindowRect(view, &viewRect);
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&viewRect), 2);
    EXPECT_TRUE(EqualRect(&viewRect, &client)) << viewRect.left << "," << viewRect.top << " " << viewRect.right << ","
                                               << viewRect.bottom << " in " << client.right << "x" << client.bottom;
    // The control's own window fills the hosting window.
    HWND control = GetWindow(view, GW_CHILD);
    ASSERT_NE(control, nullptr);
    RECT viewClient;
    GetClientRect(view, &viewClient);
    RECT controlRect;
    GetWindowRect(control, &controlRect);
    MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&controlRect), 2);
    EXPECT_TRUE(EqualRect(&controlRect, &viewClient));
}

bool ViewFillsClient(HWND frame)
{
    HWND view = FindWindowExW(frame, nullptr, L"AtlAxWin90", nullptr);
    RECT client, viewRect;
    GetClientRect(frame, &client);
    GetWindowRect(view, &viewRect);
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&viewRect), 2);
    return view && EqualRect(&viewRect, &client);
}

TEST(PlayerProgram, MenuAndNoIconInTheResources)
{
    HMODULE program = LoadLibraryExW(Program("norvo.exe", false).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(LoadIconW(program, MAKEINTRESOURCEW(204)), nullptr);
    HMENU menu = LoadMenuW(program, MAKEINTRESOURCEW(202));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    const struct {
        const wchar_t* popup;
        const wchar_t* item;
        UINT id;
    } want[] = {{L"Program", L"E&xit", 57665}, {L"Copyright", L"About", 300}};
    for (int i = 0; i < 2; ++i) {
        wchar_t text[64];
        GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
        EXPECT_STREQ(text, want[i].popup);
        HMENU popup = GetSubMenu(menu, i);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(GetMenuItemCount(popup), 1);
        GetMenuStringW(popup, 0, text, 64, MF_BYPOSITION);
        EXPECT_STREQ(text, want[i].item);
        EXPECT_EQ(GetMenuItemID(popup, 0), want[i].id);
    }
    DestroyMenu(menu);
    FreeLibrary(program);
}

class Refused : public testing::TestWithParam<const wchar_t*> {};

TEST_P(Refused, WithoutTheTokenEndsAtOnceShowingNothing)
{
    std::wstring parameters = GetParam();
    const size_t clip = parameters.find(L"CLIP");
    if (clip != std::wstring::npos) parameters.replace(clip, 4, ClipWord());
    PlayerProcess player(Program("norvo.exe", false), parameters);
    ASSERT_TRUE(player.started);
    bool shown = false;
    WaitFor(
        [&] {
            shown = shown || player.Window(nullptr, playerWindowTitleWide) || player.Window(L"#32770", nullptr);
            return !player.Running();
        },
        20000);
    EXPECT_EQ(player.WaitForExit(0), 0u);
    EXPECT_FALSE(shown);
}

INSTANTIATE_TEST_SUITE_P(Player, Refused,
                         testing::Values(L"", L"   ", L"norvorunx CLIP 0", L"norvoru CLIP 1", L"xnorvorun CLIP 1",
                                         L"CLIP norvorun 1", L"\"norvorun\" CLIP 0"));

struct Ending {
    const char* name;
    UINT message;
    WPARAM wParam;
};
void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

class Window : public testing::TestWithParam<Ending> {};

TEST_P(Window, OpensAt100x100SizedAndEndsWithStatusZero)
{
    // The token in capitals is the token. The test build of the same sources notes
    // how its window's end went.
    CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
    PlayerProcess player(Program("norvo_events.exe", true), L"NORVORUN " + ClipWord() + L" 0");
    ASSERT_TRUE(player.started);
    HWND frame = player.WaitForWindow(nullptr, playerWindowTitleWide);
    ASSERT_NE(frame, nullptr);
    // The window exists from inside its creation on; wait until it shows the control.
    EXPECT_TRUE(WaitFor(
        [&] { return IsWindowVisible(frame) && GetWindow(FindWindowExW(frame, nullptr, L"AtlAxWin90", nullptr), GW_CHILD); },
        20000));
    RECT rect;
    GetWindowRect(frame, &rect);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 100);
    EXPECT_EQ(rect.right - rect.left, 400);
    EXPECT_EQ(rect.bottom - rect.top, 400);
    ExpectViewFillsClient(frame);

    // A context menu request goes to the control's windowless object and comes back.
    DWORD_PTR result = 99;
    EXPECT_NE(SendMessageTimeoutW(frame, WM_CONTEXTMENU, WPARAM(frame), MAKELPARAM(200, 200), SMTO_NORMAL, 10000,
                                  &result),
              0);
    EXPECT_TRUE(player.Running());

    MoveWindow(frame, 40, 60, 640, 300, TRUE);
    EXPECT_TRUE(WaitFor([&] { return ViewFillsClient(frame); }, 5000));
    ExpectViewFillsClient(frame);

    PostMessageW(frame, GetParam().message, GetParam().wParam, 0);
    EXPECT_EQ(player.WaitForExit(20000), 0u);
    // The sink was disconnected and the control closed, both before COM went.
    const std::vector<std::string> log = player.Log();
    const auto end = std::find(log.cbegin(), log.cend(), "end 0");
    ASSERT_NE(end, log.cend());
    EXPECT_NE(std::find(log.cbegin(), end, "unadvise 0"), end);
    EXPECT_TRUE(Logged(log, end, "close"));
}

INSTANTIATE_TEST_SUITE_P(Player, Window,
                         testing::Values(Ending{"Exit", WM_COMMAND, 57665}, Ending{"CloseButton", WM_CLOSE, 0}));

struct LoopCase {
    const wchar_t* flag;
    bool replays;
};
void PrintTo(const LoopCase& c, std::ostream* out)
{
    *out << '"';
    for (const wchar_t* f = c.flag; *f; ++f) *out << char(*f);
    *out << '"';
}

class Loop : public testing::TestWithParam<LoopCase> {};

TEST_P(Loop, EachEndReplaysOnceOnlyWhenAskedFor)
{
    CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
    PlayerProcess player(Program("norvo_events.exe", true), L"norvorun " + ClipWord() + L" " + GetParam().flag);
    ASSERT_TRUE(player.started);
    HWND frame = player.WaitForWindow(nullptr, playerWindowTitleWide);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(WaitFor([&] { return player.Count("state 8") >= 1; }, 30000)) << "the clip never ended";
    if (GetParam().replays) {
        EXPECT_TRUE(WaitFor([&] { return player.Count("open 0") >= 3; }, 30000));
    } else {
        Sleep(4000);  // long enough for two more plays of the clip
    }
    // Ended or replaying, the player stays until it is closed.
    EXPECT_TRUE(player.Running());
    EXPECT_TRUE(IsWindow(frame));
    PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(player.WaitForExit(20000), 0u);

    // Each open but the first follows exactly one end since the open before it.
    const auto log = player.Log();
    int opens = 0;
    int endsSinceOpen = 0;
    for (const std::string& line : log) {
        if (line.rfind("open", 0) == 0) {
            EXPECT_EQ(line, "open 0");
            EXPECT_EQ(endsSinceOpen, opens == 0 ? 0 : 1) << "open " << opens;
            ++opens;
            endsSinceOpen = 0;
        }
        if (line == "state 8") ++endsSinceOpen;
    }
    if (GetParam().replays)
        EXPECT_GE(opens, 3);
    else
        EXPECT_EQ(opens, 1);
}

INSTANTIATE_TEST_SUITE_P(Player, Loop,
                         testing::Values(LoopCase{L"1", true}, LoopCase{L"1x", true}, LoopCase{L"0", false},
                                         LoopCase{L"2", false}, LoopCase{L"", false}));

class Hostile : public testing::TestWithParam<const char*> {};

TEST_P(Hostile, CommandLineOpensTheWindowAndEndsCleanly)
{
    std::wstring parameters = L"norvorun ";
    const std::string kind = GetParam();
    if (kind == "LongWordsAndMany") {
        parameters += std::wstring(10000, L'x') + L" 1";
        for (int i = 0; i < 30; ++i) parameters += L" " + std::wstring(300, wchar_t(L'a' + i % 26));
    } else if (kind == "MissingFile") {
        parameters += L"Z:\\no*such*folder\\clip.mpg 1";
    }  // "TokenOnly": no path at all
    PlayerProcess player(Program("norvo_events.exe", true), parameters);
    ASSERT_TRUE(player.started);
    HWND frame = player.WaitForWindow(nullptr, playerWindowTitleWide);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(WaitFor([&] { return player.Count("open 0") + (player.Window(L"#32770", L"Error") != nullptr) > 0; },
                        20000));
    Sleep(1500);  // whatever the control makes of it
    // Nothing the control made of the path ends at the file's end: no replay.
    EXPECT_EQ(player.Count("state 8"), 0);
    if (HWND box = player.Window(L"#32770", L"Error")) PostMessageW(box, WM_COMMAND, IDOK, 0);
    PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(player.WaitForExit(20000), 0u);
}

INSTANTIATE_TEST_SUITE_P(Player, Hostile, testing::Values("LongWordsAndMany", "MissingFile", "TokenOnly"));

// The play states the log holds from line `from` on.
std::vector<std::string> StatesFrom(const std::vector<std::string>& log, size_t from)
{
    std::vector<std::string> states;
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].rfind("state ", 0) == 0) states.push_back(log[i]);
    return states;
}

// The remote's keys and commands, each where a remote puts it: a key posted to the
// control's own window (where the focus may be) and to the frame, application
// commands sent to the frame, and keys typed through the X server with the player in
// front. The log shows what the control did.
TEST(PlayerProgram, TheRemotesKeysPauseResumeStopAndClose)
{
    CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
    PlayerProcess player(Program("norvo_events.exe", true), L"norvorun " + ClipWord(L"long clip.mpg") + L" 0");
    ASSERT_TRUE(player.started);
    HWND frame = player.WaitForWindow(nullptr, playerWindowTitleWide);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(WaitFor([&] { return player.Count("state 3") >= 1; }, 20000)) << "never playing";
    HWND view = FindWindowExW(frame, nullptr, L"AtlAxWin90", nullptr);
    HWND control = GetWindow(view, GW_CHILD);
    ASSERT_NE(control, nullptr);

    // Play/Pause: the control leaves playing (paused, or stopped where it cannot pause)
    // and stays there past the clip's length, then plays again and ends.
    size_t from = player.Log().size();
    PostMessageW(control, WM_KEYDOWN, VK_MEDIA_PLAY_PAUSE, 1);
    PostMessageW(control, WM_KEYUP, VK_MEDIA_PLAY_PAUSE, 1 | 3u << 30);
    ASSERT_TRUE(WaitFor([&] { return !StatesFrom(player.Log(), from).empty(); }, 10000)) << "Play/Pause did nothing";
    const std::vector<std::string> paused = StatesFrom(player.Log(), from);
    EXPECT_TRUE(paused.back() == "state 2" || paused.back() == "state 1") << paused.back();
    EXPECT_EQ(std::count(paused.begin(), paused.end(), "state 3"), 0);
    Sleep(5000);  // longer than the whole clip
    EXPECT_EQ(player.Count("state 8"), 0) << "the clip went on while paused";

    // Space on the frame resumes; a repeat of the held key is no new press.
    from = player.Log().size();
    PostMessageW(frame, WM_KEYDOWN, VK_SPACE, 1);
    PostMessageW(frame, WM_KEYDOWN, VK_SPACE, 1 | 1u << 30);
    PostMessageW(frame, WM_KEYUP, VK_SPACE, 1 | 3u << 30);
    ASSERT_TRUE(WaitFor([&] { return player.Count("state 8") >= 1; }, 15000)) << "never ended after resuming";
    const std::vector<std::string> resumed = StatesFrom(player.Log(), from);
    const auto end = std::find(resumed.begin(), resumed.end(), "state 8");
    EXPECT_NE(std::find(resumed.begin(), end, "state 3"), end) << "no play before the end";
    EXPECT_EQ(std::count(resumed.begin(), end, "state 1") + std::count(resumed.begin(), end, "state 2"), 0)
        << "the repeat paused again";

    // The application commands: play after the end plays again, stop stops it.
    const auto command = [&](int which) {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(frame, WM_APPCOMMAND, WPARAM(frame), MAKELPARAM(0, which | FAPPCOMMAND_OEM),
                                   SMTO_NORMAL, 10000, &result) != 0 &&
               result == TRUE;
    };
    from = player.Log().size();
    EXPECT_TRUE(command(APPCOMMAND_MEDIA_PLAY));
    EXPECT_TRUE(WaitFor([&] { return StatesFrom(player.Log(), from).size() >= 1 &&
                                     StatesFrom(player.Log(), from).back() == "state 3"; }, 10000))
        << "Play did not play";
    from = player.Log().size();
    EXPECT_TRUE(command(APPCOMMAND_MEDIA_STOP));
    EXPECT_TRUE(WaitFor([&] { return StatesFrom(player.Log(), from).size() >= 1 &&
                                     StatesFrom(player.Log(), from).back() == "state 1"; }, 10000))
        << "Stop did not stop";
    // A command the player has no use for goes on to default processing, unanswered.
    DWORD_PTR result = 99;
    SendMessageTimeoutW(frame, WM_APPCOMMAND, WPARAM(frame), MAKELPARAM(0, APPCOMMAND_VOLUME_MUTE | FAPPCOMMAND_OEM),
                        SMTO_NORMAL, 10000, &result);
    EXPECT_NE(result, DWORD_PTR(TRUE));

    // Typed with the player in front: Play/Pause plays, Backspace closes it on its way up.
    SetForegroundWindow(frame);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == frame; }, 5000)) << "the player is not in front";
    from = player.Log().size();
    ASSERT_TRUE(Xdotool("keydown XF86AudioPlay sleep 0.2 keyup XF86AudioPlay"));
    EXPECT_TRUE(WaitFor([&] { return StatesFrom(player.Log(), from).size() >= 1 &&
                                     StatesFrom(player.Log(), from).back() == "state 3"; }, 10000))
        << "the typed Play/Pause did not play";
    // Wine's video window took the front as the clip played: the player takes it back.
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == frame; }, 5000)) << "the player lost the front";
    ASSERT_TRUE(Xdotool("keydown BackSpace sleep 0.3 keyup BackSpace"));
    EXPECT_EQ(player.WaitForExit(20000), 0u) << "Backspace did not close the player";
}

// The application command Browser Back closes the player at once.
TEST(PlayerProgram, BrowserBackCommandClosesThePlayer)
{
    CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
    PlayerProcess player(Program("norvo_events.exe", true), L"norvorun " + ClipWord() + L" 1");
    ASSERT_TRUE(player.started);
    HWND frame = player.WaitForWindow(nullptr, playerWindowTitleWide);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(WaitFor([&] { return player.Count("state 3") >= 1; }, 20000)) << "never playing";
    PostMessageW(frame, WM_APPCOMMAND, WPARAM(frame), MAKELPARAM(0, APPCOMMAND_BROWSER_BACKWARD | FAPPCOMMAND_OEM));
    EXPECT_EQ(player.WaitForExit(20000), 0u);
    EXPECT_GE(player.Count("end 0"), 1);
}

TEST(PlayerProgram, AboutBoxIsOwnedByTheWindowAndPlaybackGoesOn)
{
    CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
    PlayerProcess player(Program("norvo_events.exe", true), L"norvorun " + ClipWord() + L" 1");
    ASSERT_TRUE(player.started);
    HWND frame = player.WaitForWindow(nullptr, playerWindowTitleWide);
    ASSERT_NE(frame, nullptr);
    PostMessageW(frame, WM_COMMAND, 300, 0);
    HWND box = player.WaitForWindow(L"#32770", L"Copyright");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetWindow(box, GW_OWNER), frame);
    const std::wstring text = BoxText(box);
    EXPECT_NE(text.find(L"\n\n"), std::wstring::npos) << "two paragraphs";
    EXPECT_NE(text.find(L"Microsoft"), std::wstring::npos);

    // The control plays on while the box is up (the ends arrive), and the loop
    // replays once the box is closed.
    const int ends = player.Count("state 8");
    EXPECT_TRUE(WaitFor([&] { return player.Count("state 8") > ends; }, 30000));
    const int opens = player.Count("open 0");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return player.Count("open 0") > opens; }, 30000));

    PostMessageW(frame, WM_COMMAND, 57665, 0);
    EXPECT_EQ(player.WaitForExit(20000), 0u);
}

TEST(PlayerProgram, ControlThatCannotBeCreatedGivesOneErrorBoxAndStatusZero)
{
    PlayerProcess player(Program("norvo_unknown_control.exe", true), L"norvorun " + ClipWord() + L" 1");
    ASSERT_TRUE(player.started);
    HWND box = player.WaitForWindow(L"#32770", L"Error");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    // Nothing answers to the class: the hosting window passes on what COM says.
    const std::wstring text = BoxText(box);
    wchar_t want[64];
    swprintf(want, 64, L"Error code = %08X", unsigned(REGDB_E_CLASSNOTREG));
    EXPECT_EQ(text, want);
    PostMessageW(box, WM_COMMAND, IDOK, 0);

    int boxes = 1;
    HWND seen = box;
    WaitFor(
        [&] {
            HWND other = player.Window(L"#32770", nullptr);
            if (other && other != seen) {
                ++boxes;
                seen = other;
                PostMessageW(other, WM_COMMAND, IDOK, 0);
            }
            return !player.Running();
        },
        20000);
    EXPECT_EQ(player.WaitForExit(0), 0u);
    EXPECT_EQ(boxes, 1);
}

// The control exists, then no event connection is found: one error box, and the
// window, the control and the connection end before COM does.
TEST(PlayerProgram, ConnectionThatCannotBeMadeEndsWithTheControlReleasedFirst)
{
    CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
    PlayerProcess player(Program("norvo_no_event_point.exe", true), L"norvorun " + ClipWord() + L" 1");
    ASSERT_TRUE(player.started);
    HWND box = player.WaitForWindow(L"#32770", L"Error");
    ASSERT_NE(box, nullptr);
    wchar_t want[64];
    swprintf(want, 64, L"Error code = %08X", unsigned(CONNECT_E_NOCONNECTION));
    EXPECT_EQ(BoxText(box), want);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(player.WaitForExit(20000), 0u);

    const std::vector<std::string> log = player.Log();
    const auto end = std::find(log.cbegin(), log.cend(), "end 0");
    ASSERT_NE(end, log.cend());
    EXPECT_TRUE(Logged(log, end, "close"));
    // Never advised: nothing to disconnect.
    EXPECT_FALSE(Logged(log, log.cend(), "unadvise"));
}

// The window cannot be made at all: no WM_QUIT will come, and the process ends at once.
TEST(PlayerProgram, WindowThatCannotBeMadeEndsWithStatusZero)
{
    PlayerProcess player(Program("norvo_gone_parent.exe", true), L"norvorun " + ClipWord() + L" 0");
    ASSERT_TRUE(player.started);
    EXPECT_EQ(player.WaitForExit(20000), 0u);
}

}  // namespace
