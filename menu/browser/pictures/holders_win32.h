// Holders that release a system handle or a COM interface when they go out of scope,
// so that every early return of a decode leaves nothing open. Copying one would
// release twice: the handles' holders are only ever filled in place.
#pragma once
#include <windows.h>

struct FileHolder {
    HANDLE file;
    ~FileHolder()
    {
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
};

template <typename Interface>
struct ComHolder {
    Interface* pointer = nullptr;
    ComHolder() = default;
    ComHolder(const ComHolder&) = delete;
    ComHolder& operator=(const ComHolder&) = delete;
    ~ComHolder()
    {
        if (pointer) pointer->Release();
    }
};

struct MemoryDcHolder {
    HDC dc = nullptr;
    ~MemoryDcHolder()
    {
        if (dc) DeleteDC(dc);
    }
};

struct BitmapHolder {
    HBITMAP bitmap = nullptr;
    ~BitmapHolder()
    {
        if (bitmap) DeleteObject(bitmap);
    }
};

// A bitmap cannot be deleted while a DC holds it: put the DC's own one back first.
struct SelectionHolder {
    HDC dc;
    HGDIOBJ previous;
    ~SelectionHolder() { SelectObject(dc, previous); }
};
