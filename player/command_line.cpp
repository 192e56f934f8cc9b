#include "player/command_line.h"

#include "player/launch_token.h"

void SplitCommandLine(const wchar_t* commandLine, WordTable& table)
{
    for (auto& word : table.words) word[0] = 0;
    const wchar_t* p = commandLine;
    for (int32_t k = 0; k < wordCount; ++k) {
        while (*p == L' ') ++p;
        if (*p == 0) break;
        int32_t length = 0;
        for (; *p != 0 && *p != L' '; ++p)
            if (length < wordLength - 1) table.words[k][length++] = *p;
        table.words[k][length] = 0;
    }
}

void RestoreSpaces(char* path)
{
    for (char* c = path; *c != 0; ++c)
        if (*c == '*') *c = ' ';
}

static wchar_t AsciiLower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c;
}

bool IsLaunchToken(const wchar_t* word)
{
    int32_t i = 0;
    for (; launchToken[i] != 0; ++i)
        if (AsciiLower(word[i]) != wchar_t(launchToken[i])) return false;
    return word[i] == 0;
}

int32_t ParseLoopFlag(const wchar_t* word)
{
    const wchar_t* p = word;
    while (*p == L' ' || (*p >= L'\t' && *p <= L'\r')) ++p;
    const bool negative = *p == L'-';
    if (*p == L'+' || *p == L'-') ++p;
    int64_t value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
        if (value <= INT32_MAX) value = value * 10 + (*p - L'0');
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return int32_t(value);
}
