#include "menu/display/gl_window_win32.h"

#include <GL/gl.h>

namespace {

const char windowClassName[] = "OpenGL";

// Filled on the first creation only; later windows reuse it unchanged.
PIXELFORMATDESCRIPTOR pixelFormat;
bool pixelFormatFilled = false;

void ReportCreationFailure(const char* text)
{
    MessageBoxA(nullptr, text, "ERROR", MB_OK | MB_ICONEXCLAMATION);
}

// Undoes what the creation made so far and says which step failed.
bool AbandonCreation(GLWindow& glWindow, const char* text)
{
    DestroyGLWindow(glWindow);
    ReportCreationFailure(text);
    return false;
}

void ReportShutdownFailure(const char* text)
{
    MessageBoxA(nullptr, text, "SHUTDOWN ERROR", MB_OK | MB_ICONINFORMATION);
}

// A swap that waits for the display paces the passes by itself; wherever passes
// still come faster (no such swap offered, refused, or not waiting anyway), the main
// loop paces them to the refresh rate read here.
void SetUpPacing(GLWindow& glWindow)
{
    using SwapIntervalCall = BOOL(WINAPI*)(int);
    // Through void (*)(), which the compiler takes for any function type unwarned.
    const auto swapInterval = reinterpret_cast<SwapIntervalCall>(
        reinterpret_cast<void (*)()>(wglGetProcAddress("wglSwapIntervalEXT")));
    glWindow.swapIntervalAnswer = swapInterval ? (swapInterval(1) ? 1 : 0) : -1;
    DEVMODEA mode = {};
    mode.dmSize = sizeof(mode);
    glWindow.refreshRate =
        EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode) ? int32_t(mode.dmDisplayFrequency) : 0;
}

}  // namespace

bool CreateGLWindow(GLWindow& glWindow, const char* title, int32_t width, int32_t height, int32_t colourBits,
                    WNDPROC windowProcedure)
{
    glWindow.instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = glWindow.instance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_WINLOGO);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_CROSS);
    windowClass.lpszClassName = windowClassName;
    if (!RegisterClassA(&windowClass)) {
        ReportCreationFailure("Failed To Register The Window Class.");
        return false;
    }

    RECT frame = {0, 0, width, height};
    AdjustWindowRectEx(&frame, WS_POPUP, FALSE, WS_EX_APPWINDOW);

    glWindow.window = CreateWindowExA(WS_EX_APPWINDOW, windowClassName, title,
                                      WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                                      frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                      nullptr, glWindow.instance, nullptr);
    if (!glWindow.window) return AbandonCreation(glWindow, "Window Creation Error.");

    if (!pixelFormatFilled) {
        pixelFormat = {};
        pixelFormat.nSize = sizeof(PIXELFORMATDESCRIPTOR);
        pixelFormat.nVersion = 1;
        pixelFormat.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pixelFormat.iPixelType = PFD_TYPE_RGBA;
        pixelFormat.cColorBits = BYTE(colourBits);
        pixelFormat.cDepthBits = 16;
        pixelFormat.iLayerType = PFD_MAIN_PLANE;
        pixelFormatFilled = true;
    }

    glWindow.deviceContext = GetDC(glWindow.window);
    if (!glWindow.deviceContext) return AbandonCreation(glWindow, "Can't Create A GL Device Context.");
    const int format = ChoosePixelFormat(glWindow.deviceContext, &pixelFormat);
    if (!format) return AbandonCreation(glWindow, "Can't Find A Suitable PixelFormat.");
    if (!SetPixelFormat(glWindow.deviceContext, format, &pixelFormat))
        return AbandonCreation(glWindow, "Can't Set The PixelFormat.");
    glWindow.renderContext = wglCreateContext(glWindow.deviceContext);
    if (!glWindow.renderContext) return AbandonCreation(glWindow, "Can't Create A GL Rendering Context.");
    if (!wglMakeCurrent(glWindow.deviceContext, glWindow.renderContext))
        return AbandonCreation(glWindow, "Can't Activate The GL Rendering Context.");
    SetUpPacing(glWindow);

    ShowWindow(glWindow.window, SW_SHOW);
    SetForegroundWindow(glWindow.window);
    SetFocus(glWindow.window);
    return true;
}

void DestroyGLWindow(GLWindow& glWindow)
{
    if (glWindow.renderContext) {
        if (!wglMakeCurrent(nullptr, nullptr)) ReportShutdownFailure("Release Of DC And RC Failed.");
        if (!wglDeleteContext(glWindow.renderContext)) ReportShutdownFailure("Release Rendering Context Failed.");
        glWindow.renderContext = nullptr;
    }
    if (glWindow.deviceContext) {
        if (!ReleaseDC(glWindow.window, glWindow.deviceContext))
            ReportShutdownFailure("Release Device Context Failed.");
        glWindow.deviceContext = nullptr;
    }
    if (glWindow.window) {
        if (!DestroyWindow(glWindow.window)) ReportShutdownFailure("Could Not Release hWnd.");
        glWindow.window = nullptr;
    }
    if (!UnregisterClassA(windowClassName, glWindow.instance)) ReportShutdownFailure("Could Not Unregister Class.");
    glWindow.instance = nullptr;
}

void PresentCanvas(const GLWindow& glWindow, const Canvas& canvas, int32_t zoom)
{
    if (zoom >= 1 && zoom <= 5) glPixelZoom(GLfloat(zoom), GLfloat(zoom));
    // Nothing between the canvas and the screen may drop or alter a pixel.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glDrawPixels(canvas.canvasWidth, canvas.canvasHeight, GL_RGBA, GL_UNSIGNED_BYTE, canvas.canvas);
    SwapBuffers(glWindow.deviceContext);
}
