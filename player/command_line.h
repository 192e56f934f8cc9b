// Reading the player's command line: split into words, asterisks back to spaces,
// the launch token and the loop flag. No system calls, so it builds for the host too.
#pragma once
#include <cstdint>

#include "player/launch_token.h"

constexpr int32_t wordCount = 20;
constexpr int32_t wordLength = playerWordLength + 1;  // with the terminating zero

struct WordTable {
    wchar_t words[wordCount][wordLength];
};

// Cuts the text at spaces (runs count as one, tabs are no separators) into the table;
// words beyond the 20th are dropped and a word longer than 259 characters is cut.
// Words the text does not supply read as empty.
void SplitCommandLine(const wchar_t* commandLine, WordTable& table);

// The menu writes each space of the path as '*', which no file name holds.
void RestoreSpaces(char* path);

// The whole word, ASCII letters in any case.
bool IsLaunchToken(const wchar_t* word);

// Leading white space, an optional sign, decimal digits up to the first other
// character; 0 without digits. Saturates instead of wrapping, so no run of digits
// can come out as 1 by accident.
int32_t ParseLoopFlag(const wchar_t* word);
