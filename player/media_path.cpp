#include "player/media_path.h"

#include <windows.h>

#include "player/command_line.h"

void FixUpMediaPath(wchar_t* word)
{
    char ansi[wordLength] = {};
    WideCharToMultiByte(CP_ACP, 0, word, -1, ansi, wordLength, nullptr, nullptr);
    ansi[wordLength - 1] = 0;
    RestoreSpaces(ansi);
    wchar_t wide[wordLength] = {};
    MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide, wordLength);
    wide[wordLength - 1] = 0;
    lstrcpyW(word, wide);
}
