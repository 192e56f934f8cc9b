// Benchmark, not a test: the list view's pass over 2,999 names in Cyrillic and in CJK beside 2,999 ASCII names of the same length, once as
// many characters and once as many bytes. The three are measured in turn, seven rounds
// of 0.4 s each, and each keeps its best round, so that other load on the machine
// weighs on none of them alone. Prints passes per second and ratios (goal: each script
// at least 0.9 times the ASCII rate).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "menu/browser/views/views.h"
#include "menu/display/canvas.h"
#include "menu/state/menu_state.h"

namespace {

constexpr int32_t nameCount = 2999;

double PassesPerSecond()
{
    using Clock = std::chrono::steady_clock;
    DrawListView();
    int32_t passes = 0;
    const Clock::time_point start = Clock::now();
    Clock::time_point now = start;
    while (now - start < std::chrono::milliseconds(400)) {
        DrawListView();
        ++passes;
        now = Clock::now();
    }
    return passes / std::chrono::duration<double>(now - start).count();
}

// Entry k's name: `words` and the entry number, then an extension.
std::string Name(const std::vector<std::string>& words, int32_t k)
{
    char number[16];
    std::snprintf(number, sizeof(number), " %04d", int(k));
    return words[size_t(k) % words.size()] + number + ".jpg";
}

// A name of ASCII letters with as many characters, or as many bytes, as `name`.
std::string AsciiLike(const std::string& name, bool sameBytes)
{
    std::string ascii;
    for (size_t i = 0; i < name.size(); ++i) {
        const uint8_t byte = uint8_t(name[i]);
        if (byte < 0x80) ascii += name[i];
        else if (sameBytes || (byte & 0xC0) != 0x80) ascii += char('a' + i % 26);
    }
    return ascii;
}

double RateOf(const std::vector<std::string>& names)
{
    ClearEntryList();
    for (const std::string& name : names) AppendEntry(name.data(), name.size(), 1);
    return PassesPerSecond();
}

}  // namespace

int main()
{
    ResizeCanvas(menu, 960, 540);
    menu.currentEntry = 1;
    menu.listView = 1;

    const struct {
        const char* script;
        std::vector<std::string> words;
    } scripts[] = {
        {"Cyrillic", {"Фотографии с моря", "Летний отпуск", "Москва зимой", "Семейный альбом"}},
        {"CJK", {"写真の記録", "夏休みの思い出", "東京の冬", "家族のアルバム"}},
    };
    std::printf("list pass, %d names, 960 x 540 canvas: passes per second\n", int(nameCount));
    for (const auto& [script, words] : scripts) {
        std::vector<std::string> names, sameCharacters, sameBytes;
        for (int32_t k = 1; k <= nameCount; ++k) {
            names.push_back(Name(words, k));
            sameCharacters.push_back(AsciiLike(names.back(), false));
            sameBytes.push_back(AsciiLike(names.back(), true));
        }
        double rate = 0, characterRate = 0, byteRate = 0;
        for (int round = 0; round < 7; ++round) {
            rate = std::max(rate, RateOf(names));
            characterRate = std::max(characterRate, RateOf(sameCharacters));
            byteRate = std::max(byteRate, RateOf(sameBytes));
        }
        std::printf("%-8s %8.1f | ASCII, as many characters %8.1f, ratio %.2f | ASCII, as many bytes %8.1f, "
                    "ratio %.2f (goal >= 0.9)\n",
                    script, rate, characterRate, rate / characterRate, byteRate, rate / byteRate);
    }
    return 0;
}
