#include "menu/display/gl_window.h"

#include <windows.h>
#include <GL/gl.h>

#include "menu/shell/input_win32.h"
#include "menu/shell/menu_state.h"

namespace {

const char windowClassName[] = "OpenGL";

// Filled on the first creation only; later windows reuse it unchanged.
PIXELFORMATDESCRIPTOR pixelFormat;
bool pixelFormatFilled = false;

void ReportCreationFailure(const char* text)
{
    MessageBoxA(nullptr, text, "ERROR", MB_OK | MB_ICONEXCLAMATION);
}

void ReportShutdownFailure(const char* text)
{
    MessageBoxA(nullptr, text, "SHUTDOWN ERROR", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

bool CreateGLWindow(const char* title, int32_t width, int32_t height, int32_t colourBits)
{
    menu.instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = menu.instance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_WINLOGO);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_CROSS);
    windowClass.lpszClassName = windowClassName;
    if (!RegisterClassA(&windowClass)) {
        ReportCreationFailure("Failed To Register The Window Class.");
        return false;
    }

    RECT frame = {0, 0, width, height};
    AdjustWindowRectEx(&frame, WS_POPUP, FALSE, WS_EX_APPWINDOW);

    menu.window = CreateWindowExA(WS_EX_APPWINDOW, windowClassName, title,
                                  WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, menu.instance, nullptr);
    if (!menu.window) {
        DestroyGLWindow();
        ReportCreationFailure("Window Creation Error.");
        return false;
    }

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

    menu.deviceContext = GetDC(menu.window);
    if (!menu.deviceContext) {
        DestroyGLWindow();
        ReportCreationFailure("Can't Create A GL Device Context.");
        return false;
    }
    const int format = ChoosePixelFormat(menu.deviceContext, &pixelFormat);
    if (!format) {
        DestroyGLWindow();
        ReportCreationFailure("Can't Find A Suitable PixelFormat.");
        return false;
    }
    if (!SetPixelFormat(menu.deviceContext, format, &pixelFormat)) {
        DestroyGLWindow();
        ReportCreationFailure("Can't Set The PixelFormat.");
        return false;
    }
    menu.renderContext = wglCreateContext(menu.deviceContext);
    if (!menu.renderContext) {
        DestroyGLWindow();
        ReportCreationFailure("Can't Create A GL Rendering Context.");
        return false;
    }
    if (!wglMakeCurrent(menu.deviceContext, menu.renderContext)) {
        DestroyGLWindow();
        ReportCreationFailure("Can't Activate The GL Rendering Context.");
        return false;
    }

    ShowWindow(menu.window, SW_SHOW);
    SetForegroundWindow(menu.window);
    SetFocus(menu.window);
    return true;
}

void DestroyGLWindow()
{
    if (menu.renderContext) {
        if (!wglMakeCurrent(nullptr, nullptr)) ReportShutdownFailure("Release Of DC And RC Failed.");
        if (!wglDeleteContext(menu.renderContext)) ReportShutdownFailure("Release Rendering Context Failed.");
        menu.renderContext = nullptr;
    }
    if (menu.deviceContext) {
        if (!ReleaseDC(menu.window, menu.deviceContext)) ReportShutdownFailure("Release Device Context Failed.");
        menu.deviceContext = nullptr;
    }
    if (menu.window) {
        if (!DestroyWindow(menu.window)) ReportShutdownFailure("Could Not Release hWnd.");
        menu.window = nullptr;
    }
    if (!UnregisterClassA(windowClassName, menu.instance)) ReportShutdownFailure("Could Not Unregister Class.");
    menu.instance = nullptr;
}

bool OpenWindow()
{
    if (!CreateGLWindow("GAME", menu.canvasWidth * menu.zoom, menu.canvasHeight * menu.zoom, 16)) return false;
    ShowCursor(FALSE);
    return true;
}

void PresentCanvas()
{
    if (menu.zoom >= 1 && menu.zoom <= 5) glPixelZoom(GLfloat(menu.zoom), GLfloat(menu.zoom));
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
    glDrawPixels(menu.canvasWidth, menu.canvasHeight, GL_RGBA, GL_UNSIGNED_BYTE, menu.canvas);
    SwapBuffers(menu.deviceContext);
}
