// A release zip, unpacked into an empty folder (package_test.sh does that, copies a
// clip in and names the zip in ORBIS_PACKAGE_ZIP): the zip is named for the version and
// the architecture, its guide is the README's guide sections and its font notices the
// source tree's, both with Windows line ends,
// the menu starts there and lists that folder, and P on the clip's line starts the
// player of the same folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "folder_listing.h"
#include "menu_end_check.h"
#include "menu_screen.h"
#include "player_starts.h"

namespace {

constexpr char clipName[] = "short clip.mpg";

const std::string folder = WindowsPath(ORBIS_WORK_DIR "/package");
// The zip's architecture, as its name and its guide give it.
const char* const architecture = sizeof(void*) == 8 ? "x86_64" : "i686";

std::string ProcessImage(HWND window)
{
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (!process) return {};
    char path[MAX_PATH];
    DWORD size = MAX_PATH;
    const bool named = QueryFullProcessImageNameA(process, 0, path, &size);
    CloseHandle(process);
    return named ? std::string(path, size) : std::string();
}

// The guide as the README gives it: the text of every section between its guide
// markers, one after the other.
std::string GuideOfReadme()
{
    const std::string readme = ReadWholeFile(WindowsPath(ORBIS_SOURCE_DIR "/README.md"));
    const std::string open = "<!-- guide -->", close = "<!-- /guide -->";
    std::string guide;
    for (size_t start = readme.find(open); start != std::string::npos; start = readme.find(open, start)) {
        start += open.size();
        const size_t end = readme.find(close, start);
        if (end == std::string::npos) break;
        guide += readme.substr(start, end - start);
        start = end + close.size();
    }
    return guide;
}

// A text file of the zip with its line ends made "\n"; a failure where one is not "\r\n"
// or the file is empty.
testing::AssertionResult WithUnixLineEnds(const std::string& text, std::string& lines)
{
    if (text.empty()) return testing::AssertionFailure() << "no text";
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n')
                return testing::AssertionFailure() << "a lone carriage return at byte " << i;
            continue;
        }
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return testing::AssertionFailure() << "a line end without \\r at byte " << i;
        lines += text[i];
    }
    return testing::AssertionSuccess();
}

TEST(Package, ZipNamedForItsVersionWithTheGuideInWindowsLineEnds)
{
    char zip[MAX_PATH] = "";
    GetEnvironmentVariableA("ORBIS_PACKAGE_ZIP", zip, MAX_PATH);
    EXPECT_EQ(std::string(zip), std::string("orbishall-" ORBIS_VERSION "-") + architecture + ".zip");

    std::string lines;
    ASSERT_TRUE(WithUnixLineEnds(ReadWholeFile(folder + "\\README.txt"), lines));
    const std::string guide = GuideOfReadme();
    ASSERT_GT(guide.size(), 1000u) << "the README's guide sections";
    EXPECT_EQ(lines, std::string("orbishall and norvo " ORBIS_VERSION " (") + architecture + ")\n" + guide);
}

// The fonts' notices as the source tree holds them, in Windows line ends.
TEST(Package, FontNoticesAreTheSourcesInWindowsLineEnds)
{
    std::string lines;
    ASSERT_TRUE(WithUnixLineEnds(ReadWholeFile(folder + "\\FONTS.txt"), lines));
    const std::string notices = ReadWholeFile(WindowsPath(ORBIS_SOURCE_DIR "/resources/FONTS.txt"));
    ASSERT_GT(notices.size(), 500u) << "the source tree's notices";
    EXPECT_EQ(lines, notices);
}

// libjpeg-turbo's terms as its source gives them, after the statement that its IJG
// licence asks of a program shipped without the source, in Windows line ends.
TEST(Package, LibjpegTurboNoticeHoldsItsLicenceFilesWhole)
{
    std::string lines;
    ASSERT_TRUE(WithUnixLineEnds(ReadWholeFile(folder + "\\LIBJPEG-TURBO.txt"), lines));
    const std::string source = WindowsPath(ORBIS_LIBJPEG_TURBO_SOURCE);
    const std::string licence = ReadWholeFile(source + "\\LICENSE.md"), ijg = ReadWholeFile(source + "\\README.ijg");
    ASSERT_GT(licence.size(), 1000u);
    ASSERT_GT(ijg.size(), 1000u);
    EXPECT_EQ(lines, "orbishall contains libjpeg-turbo " ORBIS_LIBJPEG_TURBO_VERSION " (Debian's source package).\n"
                     "This software is based in part on the work of the Independent JPEG Group.\n\n" +
                         licence + "\n" + ijg);
}

TEST(Package, UnpackedZipListsItsFolderAndPlaysWithItsOwnPlayer)
{
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    const std::vector<Listed> listed = Enumerate(folder);
    // ".", "..", the two programs, the guide, the fonts' and libjpeg-turbo's notices and
    // the clip: nothing else came out of the zip.
    ASSERT_EQ(listed.size(), 8u);
    for (const char* name : {"orbishall.exe", "norvo.exe", "README.txt", "FONTS.txt", "LIBJPEG-TURBO.txt", clipName})
        ASSERT_NE(EntryOf(listed, name), 0) << name;
    ASSERT_EQ(FindWindowA(nullptr, playerWindowTitle), nullptr) << "a player from before is still open";

    ProgramProcess menu;
    HWND window = StartMenu(folder + "\\orbishall.exe", folder, menu);
    ASSERT_NE(window, nullptr);

    // The clip's line, where the list of this folder has it, selected; then P.
    RightClickCanvas(window, 14, canvasHeight - 26 - 8 * EntryOf(listed, clipName) - 5);
    PressKey(window, 'P');
    HWND player = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (player = FindWindowA(nullptr, playerWindowTitle)) != nullptr; }, 15000));
    if (player) {
        EXPECT_EQ(ProcessImage(player), folder + "\\norvo.exe");
    }
    EXPECT_TRUE(ClosePlayers()) << "the player did not close";
    EXPECT_TRUE(EndMenu(window, menu.hProcess));
}

}  // namespace
