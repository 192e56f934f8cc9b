// Both programs carry the project's version in their version resource.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "program_driver.h"

namespace {

// The resource's product version, or an empty text when there is none.
std::string ProductVersion(const std::string& program)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(program.c_str(), &handle);
    if (size == 0) return {};
    std::string block(size, '\0');
    if (!GetFileVersionInfoA(program.c_str(), 0, size, block.data())) return {};
    char* text = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\StringFileInfo\\040904B0\\ProductVersion", reinterpret_cast<void**>(&text),
                        &length) ||
        length == 0)
        return {};
    return text;
}

TEST(Version, BothProgramsCarryTheProjectVersion)
{
    for (const char* program : {"orbishall.exe", "norvo.exe"})
        EXPECT_EQ(ProductVersion(WindowsPath(ORBIS_BIN_DIR "/") + program), ORBIS_VERSION) << program;
}

}  // namespace
