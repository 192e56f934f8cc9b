// A window that cannot be made is reported in a box captioned "ERROR"; the teardown
// before it skips what does not exist and reports nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "menu/display/gl_window_win32.h"
#include "menu/shell/main_loop.h"
#include "menu/state/menu_state.h"

namespace {

struct SeenBox {
    std::string caption;
    std::string text;
};

// Closes every message box of this process as it appears, keeping its caption and text.
// The watching thread records under the lock and counts its sweeps over the windows.
class BoxWatcher {
public:
    BoxWatcher() : thread_([this] { Watch(); }) {}
    ~BoxWatcher()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    // The boxes seen so far, once a whole sweep has begun and ended after the call, so
    // that a box showing now is among them.
    std::vector<SeenBox> Boxes()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        const uint64_t target = sweeps_ + 2;
        const bool swept = changed_.wait_for(lock, std::chrono::seconds(10), [&] { return sweeps_ >= target; });
        EXPECT_TRUE(swept) << "the watcher stopped sweeping";
        return seen_;
    }

private:
    static BOOL CALLBACK Visit(HWND window, LPARAM self)
    {
        char className[64] = {};
        GetClassNameA(window, className, sizeof(className));
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != GetCurrentProcessId() || std::string(className) != "#32770" || !IsWindowVisible(window))
            return TRUE;
        SeenBox box;
        char text[256] = {};
        GetWindowTextA(window, text, sizeof(text));
        box.caption = text;
        HWND label = GetDlgItem(window, 0xFFFF);  // a message box's text control
        GetWindowTextA(label, text, sizeof(text));
        box.text = text;
        BoxWatcher* watcher = reinterpret_cast<BoxWatcher*>(self);
        {
            std::lock_guard<std::mutex> lock(watcher->mutex_);
            watcher->seen_.push_back(box);
        }
        PostMessageA(window, WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    void Watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_) {
            lock.unlock();
            EnumWindows(Visit, LPARAM(this));
            lock.lock();
            ++sweeps_;
            changed_.notify_all();
            changed_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop_; });
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    uint64_t sweeps_ = 0;
    std::vector<SeenBox> seen_;
    std::thread thread_;
};

HHOOK creationBlocker;

// Refuses the menu's window only; the message box must still be made.
LRESULT CALLBACK RefuseWindowCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const char* className = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->lpszClass;
        if (HIWORD(reinterpret_cast<ULONG_PTR>(className)) && std::string(className) == "OpenGL") return 1;
    }
    return CallNextHookEx(creationBlocker, code, wParam, lParam);
}

void OpenCanvasWindow()
{
    ResizeCanvas(menu, 320, 200);
    menu.zoom = 2;
}

}  // namespace

TEST(WindowFailure, ClassRegistrationFailureIsReported)
{
    OpenCanvasWindow();
    // The class name is taken already, so the menu cannot register its own.
    WNDCLASSA taken = {};
    taken.lpfnWndProc = DefWindowProcA;
    taken.hInstance = GetModuleHandleA(nullptr);
    taken.lpszClassName = "OpenGL";
    ASSERT_TRUE(RegisterClassA(&taken));

    BoxWatcher watcher;
    EXPECT_FALSE(OpenWindow());
    const auto boxes = watcher.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "ERROR");
    EXPECT_EQ(boxes[0].text, "Failed To Register The Window Class.");
    EXPECT_EQ(menu.window, nullptr);
    UnregisterClassA("OpenGL", GetModuleHandleA(nullptr));
}

TEST(WindowFailure, FailedReopenSkipsWhatNoLongerExistsAndReportsOnlyTheCause)
{
    OpenCanvasWindow();
    BoxWatcher watcher;
    ASSERT_TRUE(OpenWindow());
    ASSERT_NE(menu.renderContext, nullptr);
    DestroyGLWindow(menu);
    EXPECT_EQ(menu.window, nullptr);
    EXPECT_EQ(menu.deviceContext, nullptr);
    EXPECT_EQ(menu.renderContext, nullptr);

    creationBlocker = SetWindowsHookExA(WH_CBT, RefuseWindowCreation, nullptr, GetCurrentThreadId());
    ASSERT_NE(creationBlocker, nullptr);
    EXPECT_FALSE(OpenWindow());
    UnhookWindowsHookEx(creationBlocker);

    const auto boxes = watcher.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "ERROR");
    EXPECT_EQ(boxes[0].text, "Window Creation Error.");
    // The class that this creation registered is gone again.
    WNDCLASSA left;
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "OpenGL", &left));

    // And the window can be opened again afterwards, like the first time.
    EXPECT_TRUE(OpenWindow());
    EXPECT_NE(menu.window, nullptr);
    DestroyGLWindow(menu);
    EXPECT_TRUE(watcher.Boxes().size() == 1u);
}
