// The player's answer to each key and application command of a keyboard or a media
// remote, and Play/Pause against each play state.
#include <gtest/gtest.h>

#include "player/remote_keys.h"

namespace {

// The system's codes, as its headers number them.
struct Case {
    uint32_t code;
    RemoteAction action;
};

TEST(RemoteKeys, EveryKeyOfTheRemote)
{
    const Case keys[] = {
        {0x08, RemoteAction::close},      // VK_BACK
        {0xA6, RemoteAction::close},      // VK_BROWSER_BACK
        {0x20, RemoteAction::playPause},  // VK_SPACE
        {0xB3, RemoteAction::playPause},  // VK_MEDIA_PLAY_PAUSE
        {0xB2, RemoteAction::stop},       // VK_MEDIA_STOP
        {0x1B, RemoteAction::none},       // VK_ESCAPE: the menu closes its player
        {0x0D, RemoteAction::none},       // VK_RETURN
        {0xB0, RemoteAction::none},       // VK_MEDIA_NEXT_TRACK
        {0x25, RemoteAction::none},       // VK_LEFT
        {0x50, RemoteAction::none},       // P
    };
    for (const Case& key : keys) EXPECT_EQ(KeyAction(key.code), key.action) << "key " << key.code;
}

TEST(RemoteKeys, EveryApplicationCommand)
{
    const Case commands[] = {
        {1, RemoteAction::close},       // APPCOMMAND_BROWSER_BACKWARD
        {14, RemoteAction::playPause},  // APPCOMMAND_MEDIA_PLAY_PAUSE
        {46, RemoteAction::play},       // APPCOMMAND_MEDIA_PLAY
        {47, RemoteAction::pause},      // APPCOMMAND_MEDIA_PAUSE
        {13, RemoteAction::stop},       // APPCOMMAND_MEDIA_STOP
        {2, RemoteAction::none},        // APPCOMMAND_BROWSER_FORWARD
        {11, RemoteAction::none},       // APPCOMMAND_MEDIA_NEXTTRACK
        {8, RemoteAction::none},        // APPCOMMAND_VOLUME_MUTE
    };
    for (const Case& command : commands)
        EXPECT_EQ(AppCommandAction(command.code), command.action) << "command " << command.code;
}

TEST(RemoteKeys, PlayPauseFollowsTheLastPlayState)
{
    // The control's states: 0 undefined, 1 stopped, 2 paused, 3 playing, 8 ended, 9 transitioning, 10 ready.
    const struct {
        int32_t state;
        RemoteAction action;
    } states[] = {{3, RemoteAction::pause}, {2, RemoteAction::play}, {1, RemoteAction::play},
                  {8, RemoteAction::play},  {10, RemoteAction::play}, {0, RemoteAction::play}};
    for (const auto& s : states) EXPECT_EQ(DefinitePlayAction(RemoteAction::playPause, s.state), s.action) << s.state;
    // The definite commands stay what they are in every state.
    for (RemoteAction definite : {RemoteAction::play, RemoteAction::pause, RemoteAction::stop, RemoteAction::close})
        for (int32_t state : {1, 2, 3})
            EXPECT_EQ(DefinitePlayAction(definite, state), definite);
}

}  // namespace
