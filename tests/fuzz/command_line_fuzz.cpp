// Arbitrary UTF-16 command lines through the player's splitter, and each word through
// the asterisk fix-up, the token check and the loop flag, each against a plain
// yardstick. Long words and more than 20 words come from long inputs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "player/command_line.h"
#include "player/launch_token.h"

namespace {

std::vector<std::wstring> WordsOf(const std::wstring& text)
{
    std::vector<std::wstring> words;
    size_t start = 0;
    while ((start = text.find_first_not_of(L' ', start)) != std::wstring::npos) {
        const size_t end = std::min(text.find(L' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

bool SameAsToken(const std::wstring& word)
{
    const std::string token = launchToken;
    if (word.size() != token.size()) return false;
    for (size_t i = 0; i < token.size(); ++i) {
        const wchar_t c = word[i] >= L'A' && word[i] <= L'Z' ? wchar_t(word[i] - L'A' + L'a') : word[i];
        if (c != wchar_t(token[i])) return false;
    }
    return true;
}

// strtol's rule in the C locale, saturated to int32.
int32_t LoopFlagOf(const wchar_t* word)
{
    const long value = std::wcstol(word, nullptr, 10);
    return int32_t(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

// The fix-up of the path in a buffer of exactly the word's size, so that a step past
// its zero is seen; code units stand in for the code page's bytes.
void CheckRestoreSpaces(const wchar_t* word)
{
    const size_t length = std::wcslen(word);
    const auto bytes = std::make_unique<char[]>(length + 1);
    for (size_t i = 0; i < length; ++i) bytes[i] = (word[i] & 0xFF) ? char(word[i] & 0xFF) : '?';
    bytes[length] = 0;
    std::string expected(bytes.get(), length);
    std::replace(expected.begin(), expected.end(), '*', ' ');
    RestoreSpaces(bytes.get());
    if (expected != bytes.get()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::wstring text;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const wchar_t unit = wchar_t(data[i] | (data[i + 1] << 8));
        if (unit == 0) break;
        text.push_back(unit);
    }
    // The table on the heap with nothing around it, as the player's is.
    const auto table = std::make_unique<WordTable>();
    std::memset(table.get(), 0x55, sizeof(WordTable));
    SplitCommandLine(text.c_str(), *table);

    const std::vector<std::wstring> words = WordsOf(text);
    for (int32_t k = 0; k < wordCount; ++k) {
        const wchar_t* word = table->words[k];
        const size_t length = std::wcslen(word);
        if (length >= size_t(wordLength)) std::abort();
        const std::wstring expected = size_t(k) < words.size() ? words[k].substr(0, wordLength - 1) : L"";
        if (expected != word) std::abort();
        if (IsLaunchToken(word) != SameAsToken(expected)) std::abort();
        if (ParseLoopFlag(word) != LoopFlagOf(word)) std::abort();
        CheckRestoreSpaces(word);
    }
    return 0;
}
