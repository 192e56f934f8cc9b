// Input capture under Wine: the hook rules called with real hook records, real input
// through the hooks installed on their thread, the window procedure, the pump and the
// cursor mapping against a real window. What the hooks record applies when the main
// loop's pump step applies it, as the tests do here.
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "menu/shell/input.h"
#include "menu/shell/input_queue.h"
#include "menu/state/cursor.h"
#include "menu/shell/input_win32.h"
#include "menu/state/menu_state.h"
#include "program_driver.h"

namespace {

void ResetInput()
{
    ApplyRecordedInput();  // whatever an earlier test left recorded
    std::memset(menu.keyTable, 0, sizeof(menu.keyTable));
    menu.rightButtonDown = 0;
    menu.rightButtonPass = 0;
    menu.passCount = 0;
    menu.quitRequested = 0;
    menu.repaintDue = 0;
}

LRESULT SendKeyboardHook(int code, WPARAM message, DWORD vkCode)
{
    KBDLLHOOKSTRUCT event = {};
    event.vkCode = vkCode;
    event.scanCode = MapVirtualKeyA(vkCode, MAPVK_VK_TO_VSC);
    event.time = GetTickCount();
    const LRESULT result = KeyboardHookProc(code, message, reinterpret_cast<LPARAM>(&event));
    ApplyRecordedInput();
    return result;
}

LRESULT SendMouseHook(int code, WPARAM message)
{
    MSLLHOOKSTRUCT event = {};
    GetCursorPos(&event.pt);
    event.time = GetTickCount();
    const LRESULT result = MouseHookProc(code, message, reinterpret_cast<LPARAM>(&event));
    ApplyRecordedInput();
    return result;
}

// ---- The keyboard hook's rule, one event at a time ----

struct KeyCase {
    const char* name;
    int code;
    WPARAM message;
    DWORD vkCode;
    int32_t before;  // the entry of vkCode before the event
    int32_t after;
};

void PrintTo(const KeyCase& key, std::ostream* out) { *out << key.name; }

class KeyboardHook : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardHook, ChangesOnlyTheEntryOfItsKey)
{
    const KeyCase key = GetParam();
    ResetInput();
    KeyTable want = {};
    if (key.vkCode < 256) {
        menu.keyTable[key.vkCode] = key.before;
        want[key.vkCode] = key.after;
    }

    SendKeyboardHook(key.code, key.message, key.vkCode);

    for (int i = 0; i < 256; ++i) EXPECT_EQ(menu.keyTable[i], want[i]) << "entry " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Events, KeyboardHook,
    ::testing::Values(KeyCase{"EscDownSets", HC_ACTION, WM_KEYDOWN, VK_ESCAPE, 0, 1},
                      KeyCase{"RepeatedDownKeepsSet", HC_ACTION, WM_KEYDOWN, VK_ESCAPE, 1, 1},
                      KeyCase{"EscUpClears", HC_ACTION, WM_KEYUP, VK_ESCAPE, 1, 0},
                      KeyCase{"LeftShiftDownSets160", HC_ACTION, WM_KEYDOWN, VK_LSHIFT, 0, 1},
                      KeyCase{"RightShiftDownSets161", HC_ACTION, WM_KEYDOWN, VK_RSHIFT, 0, 1},
                      KeyCase{"BracketDownSetsItsOwnCode", HC_ACTION, WM_KEYDOWN, VK_OEM_6, 0, 1},
                      KeyCase{"SystemKeyDownChangesNothing", HC_ACTION, WM_SYSKEYDOWN, VK_LMENU, 0, 0},
                      KeyCase{"SystemEscDownChangesNothing", HC_ACTION, WM_SYSKEYDOWN, VK_ESCAPE, 0, 0},
                      KeyCase{"SystemKeyUpChangesNothing", HC_ACTION, WM_SYSKEYUP, VK_ESCAPE, 1, 1},
                      KeyCase{"OtherCodeDownChangesNothing", 1, WM_KEYDOWN, VK_ESCAPE, 0, 0},
                      KeyCase{"NegativeCodeDownChangesNothing", -1, WM_KEYDOWN, VK_ESCAPE, 0, 0},
                      KeyCase{"OtherCodeUpChangesNothing", 3, WM_KEYUP, VK_ESCAPE, 1, 1},
                      KeyCase{"CodePastTheTableChangesNothing", HC_ACTION, WM_KEYDOWN, 0x100 + VK_ESCAPE, 0, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// ---- The mouse hook's rule ----

struct MouseCase {
    const char* name;
    int code;
    WPARAM message;
    int32_t passCount;
    int32_t rightButtonPass;
    int32_t downBefore;
    int32_t downAfter;
    int32_t passAfter;
};

void PrintTo(const MouseCase& mouse, std::ostream* out) { *out << mouse.name; }

class MouseHook : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseHook, AcceptsOnePressInThirteenPasses)
{
    const MouseCase mouse = GetParam();
    ResetInput();
    menu.passCount = mouse.passCount;
    menu.rightButtonPass = mouse.rightButtonPass;
    menu.rightButtonDown = mouse.downBefore;

    SendMouseHook(mouse.code, mouse.message);

    EXPECT_EQ(menu.rightButtonDown, mouse.downAfter);
    EXPECT_EQ(menu.rightButtonPass, mouse.passAfter);
    EXPECT_EQ(menu.passCount, mouse.passCount);
}

INSTANTIATE_TEST_SUITE_P(
    Events, MouseHook,
    ::testing::Values(MouseCase{"UpClears", HC_ACTION, WM_RBUTTONUP, 40, 20, 1, 0, 20},
                      MouseCase{"LeftPressIgnored", HC_ACTION, WM_LBUTTONDOWN, 40, 0, 0, 0, 0},
                      MouseCase{"LeftUpIgnored", HC_ACTION, WM_LBUTTONUP, 40, 0, 1, 1, 0},
                      MouseCase{"MoveIgnored", HC_ACTION, WM_MOUSEMOVE, 40, 0, 1, 1, 0},
                      MouseCase{"WheelIgnored", HC_ACTION, WM_MOUSEWHEEL, 40, 0, 0, 0, 0},
                      MouseCase{"OtherCodePressIgnored", 1, WM_RBUTTONDOWN, 40, 0, 0, 0, 0},
                      MouseCase{"NegativeCodePressIgnored", -1, WM_RBUTTONDOWN, 40, 0, 0, 0, 0},
                      MouseCase{"OtherCodeUpIgnored", 2, WM_RBUTTONUP, 40, 0, 1, 1, 0}),
    [](const ::testing::TestParamInfo<MouseCase>& info) { return info.param.name; });

// The pumps of passes 0 to 12 ignore a press; the 13th accepts it. From then on the
// next 12 passes ignore one, and the one after accepts again.
TEST(MouseHookPacing, PressesAreAcceptedInPassesThirteenApart)
{
    ResetInput();
    std::vector<int32_t> accepted;
    for (int32_t pass = 0; pass < 60; ++pass) {
        menu.passCount = pass;
        menu.rightButtonDown = 0;
        SendMouseHook(HC_ACTION, WM_RBUTTONDOWN);
        if (menu.rightButtonDown == 1) {
            EXPECT_EQ(menu.rightButtonPass, pass);
            accepted.push_back(pass);
        }
        SendMouseHook(HC_ACTION, WM_RBUTTONUP);
        EXPECT_EQ(menu.rightButtonDown, 0) << "pass " << pass;
    }
    EXPECT_EQ(accepted, (std::vector<int32_t>{13, 26, 39, 52}));
}

// ---- Real input through installed hooks ----

// A window of the test's own that records the keys it receives.
std::vector<UINT> windowKeys;

LRESULT CALLBACK KeyWitnessProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN) windowKeys.push_back(UINT(wParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateWitnessWindow()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = KeyWitnessProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "InputTestWitness";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "InputTestWitness", "witness", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    SetForegroundWindow(window);
    SetFocus(window);
    return window;
}

// A later hook is called first, so a hook installed before the menu's sees what the
// menu's hook passes on; it swallows F9 to show that its result comes back.
std::vector<DWORD> laterHookKeys;
std::vector<DWORD> laterHookKeyUps;
std::vector<WPARAM> laterHookButtons;

LRESULT CALLBACK LaterKeyboardHook(int code, WPARAM wParam, LPARAM lParam)
{
    const DWORD key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode;
    if (code == HC_ACTION && wParam == WM_KEYDOWN) {
        laterHookKeys.push_back(key);
        if (key == VK_F9) return 1;
    }
    if (code == HC_ACTION && wParam == WM_KEYUP) laterHookKeyUps.push_back(key);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK LaterMouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && (wParam == WM_RBUTTONDOWN || wParam == WM_RBUTTONUP))
        laterHookButtons.push_back(wParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void SendKey(WORD vk, WORD scan, bool up)
{
    ASSERT_EQ(SendKeyWithScan(vk, scan, up ? KEYEVENTF_KEYUP : 0), 1u);
}

void SendRightButton(bool up)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
    ASSERT_EQ(SendInput(1, &input, sizeof(INPUT)), 1u);
}

// Runs xdotool on the X server of this Wine session; Wine starts Unix programs too.
void RunXdotool(const std::string& arguments)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started = {};
    std::string commandLine = "/usr/bin/xdotool " + arguments;
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &started))
        << "cannot run " << commandLine;
    WaitForSingleObject(started.hProcess, 5000);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

// Pumps as the main loop does until `done` holds or about rounds x 10 ms have passed.
bool PumpUntil(const std::function<bool()>& done, int rounds = 200)
{
    for (int round = 0; round < rounds; ++round) {
        while (PumpOneMessage()) {
        }
        ApplyRecordedInput();
        if (done()) return true;
        Sleep(10);
    }
    return false;
}

void PumpAWhile()
{
    PumpUntil([] { return false; }, 30);
}

class RealInput : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        witness = CreateWitnessWindow();
        laterKeyboardHook = SetWindowsHookExA(WH_KEYBOARD_LL, LaterKeyboardHook, GetModuleHandleA(nullptr), 0);
        laterMouseHook = SetWindowsHookExA(WH_MOUSE_LL, LaterMouseHook, GetModuleHandleA(nullptr), 0);
        InstallHooks();
    }
    static void TearDownTestSuite()
    {
        RemoveHooks();
        UnhookWindowsHookEx(laterKeyboardHook);
        UnhookWindowsHookEx(laterMouseHook);
        DestroyWindow(witness);
        PumpAWhile();
    }
    void SetUp() override
    {
        PumpAWhile();
        ResetInput();
        windowKeys.clear();
        laterHookKeys.clear();
        laterHookKeyUps.clear();
        laterHookButtons.clear();
        SetForegroundWindow(witness);
    }
    static HWND witness;
    static HHOOK laterKeyboardHook;
    static HHOOK laterMouseHook;
};

HWND RealInput::witness = nullptr;
HHOOK RealInput::laterKeyboardHook = nullptr;
HHOOK RealInput::laterMouseHook = nullptr;

TEST_F(RealInput, KeyDownIsRecordedAndStillReachesTheFocusedWindow)
{
    SendKey(VK_ESCAPE, 0x01, false);
    ASSERT_TRUE(PumpUntil([] { return menu.keyTable[VK_ESCAPE] == 1 && !windowKeys.empty(); }));
    EXPECT_EQ(laterHookKeys, std::vector<DWORD>{VK_ESCAPE});
    EXPECT_EQ(windowKeys, std::vector<UINT>{VK_ESCAPE});

    SendKey(VK_ESCAPE, 0x01, true);
    ASSERT_TRUE(PumpUntil([] { return menu.keyTable[VK_ESCAPE] == 0; }));
}

TEST_F(RealInput, KeyPressedAndReleasedWithinOnePumpIsNotSeen)
{
    SendKey('N', 0x31, false);
    SendKey('N', 0x31, true);
    // Both recorded before one pump step applies them: the hook after the menu's saw the up.
    ASSERT_TRUE(PumpUntil([] { return !windowKeys.empty() && !laterHookKeyUps.empty(); }));
    EXPECT_EQ(menu.keyTable['N'], 0);
    EXPECT_EQ(laterHookKeys, std::vector<DWORD>{'N'});
}

// Real keys from the X server (keycodes 50 and 62 are the left and the right Shift):
// the hook reports them as left and right Shift, and the table has them under 160
// and 161. X keys reach the hooks while the pointer is on a Wine window.
TEST_F(RealInput, ShiftKeysArriveAsLeftAndRightShift)
{
    RECT frame;
    GetWindowRect(witness, &frame);
    SetCursorPos(frame.left + 10, frame.top + 10);
    PumpAWhile();

    RunXdotool("keydown 50");
    ASSERT_TRUE(PumpUntil([] { return menu.keyTable[VK_LSHIFT] == 1; }));
    RunXdotool("keydown 62");
    ASSERT_TRUE(PumpUntil([] { return menu.keyTable[VK_RSHIFT] == 1; }));
    EXPECT_EQ(menu.keyTable[VK_SHIFT], 0);
    EXPECT_EQ(laterHookKeys, (std::vector<DWORD>{VK_LSHIFT, VK_RSHIFT}));

    RunXdotool("keyup 50 keyup 62");
    ASSERT_TRUE(PumpUntil([] { return menu.keyTable[VK_LSHIFT] == 0 && menu.keyTable[VK_RSHIFT] == 0; }));
}

// Injected input may carry a key code past the table; it is neither recorded nor
// folded onto a key of the table (0x11B is not Esc).
TEST_F(RealInput, KeyCodePastTheTableIsNotRecorded)
{
    SendKey(0x100 + VK_ESCAPE, 0x01, false);
    ASSERT_TRUE(PumpUntil([] { return !laterHookKeys.empty(); }));
    EXPECT_EQ(laterHookKeys, std::vector<DWORD>{0x100 + VK_ESCAPE});
    for (int i = 0; i < 256; ++i) EXPECT_EQ(menu.keyTable[i], 0) << "entry " << i;
    SendKey(0x100 + VK_ESCAPE, 0x01, true);
    PumpAWhile();
}

// The menu's hook hands back what the next hook returns: F9, swallowed there, never
// reaches the window, while F8 does; the menu records both.
TEST_F(RealInput, TheNextHooksResultIsReturned)
{
    SendKey(VK_F9, 0x43, false);
    SendKey(VK_F8, 0x42, false);
    ASSERT_TRUE(PumpUntil([] { return !windowKeys.empty(); }));
    PumpAWhile();
    EXPECT_EQ(windowKeys, std::vector<UINT>{VK_F8});
    EXPECT_EQ(menu.keyTable[VK_F9], 1);
    EXPECT_EQ(menu.keyTable[VK_F8], 1);
    SendKey(VK_F9, 0x43, true);
    SendKey(VK_F8, 0x42, true);
    PumpAWhile();
}

TEST_F(RealInput, RightClickIsAcceptedAfterThirteenPassesAndUpClearsIt)
{
    menu.passCount = 13;
    SendRightButton(false);
    ASSERT_TRUE(PumpUntil([] { return menu.rightButtonDown == 1; }));
    EXPECT_EQ(menu.rightButtonPass, 13);
    SendRightButton(true);
    ASSERT_TRUE(PumpUntil([] { return menu.rightButtonDown == 0; }));

    menu.passCount = 25;
    SendRightButton(false);
    SendRightButton(true);
    ASSERT_TRUE(PumpUntil([] { return laterHookButtons.size() == 4; }));
    EXPECT_EQ(menu.rightButtonPass, 13);
    EXPECT_EQ(laterHookButtons,
              (std::vector<WPARAM>{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}));
}

// ---- The hooks' own thread, while the main loop pauses ----

int32_t ThreadsOfThisProcess()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    int32_t threads = 0;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        threads += entry.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return threads;
}

// A key event as a typing hand makes it; how long the system took to take it, in
// milliseconds: Wine hands an event on only once the low-level hooks have answered.
struct TypedEvent {
    WORD key;  // 0: the right mouse button
    bool up;
    DWORD waited = 0;
};

void TypeEvents(std::vector<TypedEvent>& events)
{
    for (TypedEvent& event : events) {
        INPUT input = {};
        if (event.key != 0) {
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = event.key;
            input.ki.wScan = WORD(MapVirtualKeyA(event.key, MAPVK_VK_TO_VSC));
            input.ki.dwFlags = event.up ? KEYEVENTF_KEYUP : 0;
        } else {
            input.type = INPUT_MOUSE;
            input.mi.dwFlags = event.up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
        }
        const DWORD start = GetTickCount();
        if (SendInput(1, &input, sizeof(INPUT)) != 1) event.waited = ~DWORD(0);
        else event.waited = GetTickCount() - start;
        Sleep(20);
    }
}

// This thread stands for the main loop: it pauses as a command does, 480 ms without
// pumping, while another thread types. The hooks answer on their own thread
// meanwhile, and their records apply only at the pump step, in the order typed: A
// went down and up again (not seen), S down (seen), D down, up and down (seen), and
// the right button was pressed (accepted) and released.
TEST(HookThread, KeysTypedDuringAPauseActInTheNextPassInTheirOrder)
{
    const int32_t threadsBefore = ThreadsOfThisProcess();
    InstallHooks();
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore + 1) << "the hooks run on a thread of their own";
    ResetInput();
    menu.passCount = 13;

    std::vector<TypedEvent> typed = {{'A', false}, {'S', false}, {'A', true}, {'D', false},
                                     {0, false},   {'D', true},  {0, true},   {'D', false}};
    const DWORD pauseStart = GetTickCount();
    std::thread typist(TypeEvents, std::ref(typed));
    Sleep(480);
    typist.join();
    ASSERT_LT(GetTickCount() - pauseStart, 1000u) << "the typing took longer than the pause";
    for (const TypedEvent& event : typed)
        EXPECT_LT(event.waited, 150u) << "key " << event.key << (event.up ? " up" : " down")
                                      << " waited for the paused thread";
    for (int i = 0; i < 256; ++i) ASSERT_EQ(menu.keyTable[i], 0) << "entry " << i << " changed during the pass";
    ASSERT_EQ(menu.rightButtonPass, 0) << "the click was taken during the pass";

    ApplyRecordedInput();  // the pump step
    KeyTable want = {};
    want['S'] = 1;
    want['D'] = 1;
    for (int i = 0; i < 256; ++i) EXPECT_EQ(menu.keyTable[i], want[i]) << "entry " << i;
    EXPECT_EQ(menu.rightButtonPass, 13) << "the press was accepted";
    EXPECT_EQ(menu.rightButtonDown, 0) << "and released after";

    std::vector<TypedEvent> release = {{'S', true}, {'D', true}};
    TypeEvents(release);
    RemoveHooks();
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore) << "the hooks' thread ended";
    ResetInput();
    // Removed hooks record nothing.
    std::vector<TypedEvent> after = {{'A', false}};
    TypeEvents(after);
    ApplyRecordedInput();
    EXPECT_EQ(menu.keyTable['A'], 0);
    std::vector<TypedEvent> afterUp = {{'A', true}};
    TypeEvents(afterUp);
}

// ---- The window procedure and the pump ----

HWND CreateMenuClassWindow(int x, int y, int width, int height)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "InputTestMenu";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, "InputTestMenu", "menu", WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr,
                           nullptr, windowClass.hInstance, nullptr);
}

struct WindowCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    int32_t quitRequested;
    std::function<bool(HWND)> expected;  // what default processing did, or did not do
    int32_t repaintDue = 0;              // the next pass presents its frame, changed or not
};

void PrintTo(const WindowCase& row, std::ostream* out) { *out << row.name; }

class WindowProcedure : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowProcedure, AnswersItsMessages)
{
    const WindowCase row = GetParam();
    ResetInput();
    HWND window = CreateMenuClassWindow(10, 10, 200, 100);
    ASSERT_NE(window, nullptr);
    // Past the messages of its creation, with something to paint, as an uncovered
    // window has.
    PumpAWhile();
    menu.repaintDue = 0;
    InvalidateRect(window, nullptr, FALSE);

    SetFocus(nullptr);
    EXPECT_EQ(SendMessageA(window, row.message, row.wParam, row.lParam), row.result);
    EXPECT_EQ(menu.quitRequested, row.quitRequested);
    EXPECT_EQ(menu.repaintDue, row.repaintDue);
    EXPECT_TRUE(IsWindow(window)) << "the window is never destroyed by a message here";
    if (row.expected) {
        EXPECT_TRUE(row.expected(window));
    }
    DestroyWindow(window);
    PumpAWhile();
}

const char newTitle[] = "renamed";

INSTANTIATE_TEST_SUITE_P(
    Messages, WindowProcedure,
    ::testing::Values(
        // Default processing would give the activated window the focus.
        WindowCase{"ActivateIsAnsweredZeroAndNothingElse", WM_ACTIVATE, WA_ACTIVE, 0, 0, 0,
                   [](HWND window) { return GetFocus() != window; }},
        WindowCase{"ScreenSaverIsRefused", WM_SYSCOMMAND, SC_SCREENSAVE, 0, 0, 0, nullptr},
        WindowCase{"MonitorPowerDownIsRefused", WM_SYSCOMMAND, SC_MONITORPOWER, 2, 0, 0, nullptr},
        // Minimising moves and sizes the window.
        WindowCase{"OtherSystemCommandsAreDefault", WM_SYSCOMMAND, SC_MINIMIZE, 0, 0, 0,
                   [](HWND window) { return IsIconic(window) != 0; }, 1},
        // The screen may have lost the frame, or shows it elsewhere: the next pass
        // presents it again. Each is also processed as by default: the paint
        // validates what was to be painted, so that it does not come again and again.
        WindowCase{"PaintAsksForARepaint", WM_PAINT, 0, 0, 0, 0,
                   [](HWND window) { return GetUpdateRect(window, nullptr, FALSE) == FALSE; }, 1},
        WindowCase{"ShowAsksForARepaint", WM_SHOWWINDOW, TRUE, 0, 0, 0, nullptr, 1},
        WindowCase{"RestoreAsksForARepaint", WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 100), 0, 0, nullptr, 1},
        WindowCase{"MoveAsksForARepaint", WM_MOVE, 0, MAKELPARAM(40, 30), 0, 0, nullptr, 1},
        WindowCase{"CloseRequestsTheQuit", WM_CLOSE, 0, 0, 0, 1, nullptr},
        WindowCase{"OtherMessagesAreDefault", WM_SETTEXT, 0, reinterpret_cast<LPARAM>(newTitle), TRUE, 0,
                   [](HWND window) {
                       char title[32] = {};
                       GetWindowTextA(window, title, sizeof(title));
                       return std::string(title) == newTitle;
                   }}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST(Pump, TakesOneMessageAtATimeWithoutWaiting)
{
    ResetInput();
    HWND window = CreateMenuClassWindow(10, 10, 200, 100);
    PumpAWhile();

    const DWORD start = GetTickCount();
    EXPECT_FALSE(PumpOneMessage());
    EXPECT_LT(GetTickCount() - start, 1000u) << "an empty queue must not block";

    // Posted messages are dispatched to the window procedure, one per call.
    PostMessageA(window, WM_CLOSE, 0, 0);
    PostMessageA(window, WM_NULL, 0, 0);
    EXPECT_TRUE(PumpOneMessage());
    EXPECT_EQ(menu.quitRequested, 1);
    EXPECT_TRUE(PumpOneMessage());
    EXPECT_FALSE(PumpOneMessage());

    // A key-down is translated: its character follows as a message of its own.
    PostMessageA(window, WM_KEYDOWN, 'A', 0x001E0001);
    EXPECT_TRUE(PumpOneMessage());
    MSG character;
    EXPECT_TRUE(PeekMessageA(&character, window, WM_CHAR, WM_CHAR, PM_NOREMOVE));
    EXPECT_TRUE(PumpOneMessage());
    EXPECT_FALSE(PumpOneMessage());

    // WM_QUIT is a message like any other.
    PostQuitMessage(0);
    EXPECT_TRUE(PumpOneMessage());
    EXPECT_FALSE(PumpOneMessage());
    DestroyWindow(window);
}

// ---- The cursor in canvas pixels, against a real window ----

struct CursorCase {
    const char* name;
    int screenX;
    int screenY;
    int32_t canvasX;
    int32_t canvasY;
};

void PrintTo(const CursorCase& cursor, std::ostream* out) { *out << cursor.name; }

class Cursor : public ::testing::TestWithParam<CursorCase> {};

// A 400 x 300 window at (100, 200) showing a 200 x 150 canvas: rows count up from
// the window's bottom edge (screen row 499 is canvas row 0).
TEST_P(Cursor, MapsTheScreenPositionIntoTheCanvas)
{
    const CursorCase cursor = GetParam();
    HWND window = CreateMenuClassWindow(100, 200, 400, 300);
    RECT frame;
    ASSERT_TRUE(GetWindowRect(window, &frame));
    ASSERT_EQ(frame.left, 100);
    ASSERT_EQ(frame.bottom, 500);
    menu.window = window;
    menu.canvasWidth = 200;
    menu.canvasHeight = 150;

    ASSERT_TRUE(SetCursorPos(cursor.screenX, cursor.screenY));
    POINT where;
    ASSERT_TRUE(PumpUntil([&] { return GetCursorPos(&where) && where.x == cursor.screenX && where.y == cursor.screenY; }));
    EXPECT_EQ(CursorX(), cursor.canvasX);
    EXPECT_EQ(CursorY(), cursor.canvasY);

    menu.window = nullptr;
    menu.canvasWidth = 0;
    menu.canvasHeight = 0;
    DestroyWindow(window);
    PumpAWhile();
}

INSTANTIATE_TEST_SUITE_P(
    Positions, Cursor,
    ::testing::Values(CursorCase{"TopLeftCorner", 100, 200, 0, 149}, CursorCase{"BottomRightCorner", 499, 499, 199, 0},
                      CursorCase{"Middle", 300, 350, 100, 75}, CursorCase{"SecondColumnAndRow", 102, 497, 1, 1},
                      CursorCase{"LeftOfAndBelow", 40, 700, 0, 0}, CursorCase{"RightOfAndAbove", 900, 100, 199, 149},
                      CursorCase{"JustPastTheRightAndBottomEdges", 500, 500, 199, 0}),
    [](const ::testing::TestParamInfo<CursorCase>& info) { return info.param.name; });

}  // namespace
