#include "player/media_path.h"

#include <windows.h>

#include "player/command_line.h"

namespace {

// A word in the ANSI code page: up to three bytes a UTF-16 unit in UTF-8 (four for
// the two units of a character beyond U+FFFF), two in a double-byte code page.
constexpr int ansiWordBytes = 3 * wordLength;

}  // namespace

void FixUpMediaPath(wchar_t* word)
{
    // A path that cannot make the round trip whole opens nothing rather than a cut one.
    char ansi[ansiWordBytes];
    wchar_t wide[wordLength];
    if (WideCharToMultiByte(CP_ACP, 0, word, -1, ansi, ansiWordBytes, nullptr, nullptr) == 0) {
        word[0] = 0;
        return;
    }
    RestoreSpaces(ansi);
    if (MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide, wordLength) == 0) {
        word[0] = 0;
        return;
    }
    lstrcpyW(word, wide);
}
