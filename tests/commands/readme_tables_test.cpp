// The README's key and button tables against the menu's own tables: every key and
// button the code has is in the README, and the README names none the code lacks.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/views/browser_pick.h"
#include "menu/shell/key_commands.h"
#include "menu/shell/toolbar.h"

namespace {

// How the README names the keys that are neither letters nor digits.
const std::map<int32_t, std::string> keyNames = {
    {8, "Backspace"},     {13, "Enter"},          {27, "Esc"},          {32, "Space"},        {33, "Page Up"},
    {34, "Page Down"},    {179, "Play/Pause"},
    {35, "End"},          {36, "Home"},           {37, "Left"},         {38, "Up"},           {39, "Right"},
    {40, "Down"},         {116, "F5"},            {117, "F6"},          {118, "F7"},          {119, "F8"},
    {160, "Left Shift"},  {161, "Right Shift"},   {166, "Browser Back"}, {176, "Next Track"}, {177, "Previous Track"},
    {188, ","},           {190, "."},             {219, "["},           {221, "]"},
};

std::string KeyName(int32_t key)
{
    if (std::isupper(key) || std::isdigit(key)) return std::string(1, char(key));
    const auto named = keyNames.find(key);
    return named == keyNames.end() ? "code " + std::to_string(key) : named->second;
}

// Every `name` in the first column of the table under the heading `section`.
std::set<std::string> NamesInTable(const std::string& readme, const std::string& section)
{
    std::set<std::string> names;
    std::ifstream in(readme);
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#", 0) == 0) inSection = line == section;
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open + 1)) {
            const size_t close = cell.find('`', open + 1);
            names.insert(cell.substr(open + 1, close - open - 1));
            open = close;
        }
    }
    return names;
}

TEST(ReadmeTables, NameEveryKeyOfTheCodeAndNoOther)
{
    std::set<std::string> code = {KeyName(gridPageStartKey)};
    for (int32_t i = 0; i < firstKeyGroupSize; ++i) code.insert(KeyName(firstKeyGroup[i].key));
    for (int32_t i = 0; i < secondKeyGroupSize; ++i) code.insert(KeyName(secondKeyGroup[i].key));
    EXPECT_EQ(NamesInTable(ORBIS_README_PATH, "## Keys"), code);
}

TEST(ReadmeTables, NameEveryButtonOfTheCodeAndNoOther)
{
    std::set<std::string> code;
    for (const ToolbarButton& button : toolbarButtons) code.insert(button.label);
    EXPECT_EQ(NamesInTable(ORBIS_README_PATH, "## Toolbar buttons"), code);
}

}  // namespace
