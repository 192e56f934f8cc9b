#include "player/remote_keys.h"

namespace {

// The system's codes, without its headers.
constexpr uint32_t keyBackspace = 0x08, keySpace = 0x20, keyBrowserBack = 0xA6;
constexpr uint32_t keyMediaStop = 0xB2, keyMediaPlayPause = 0xB3;
constexpr uint32_t commandBrowserBack = 1, commandStop = 13, commandPlayPause = 14, commandPlay = 46,
                   commandPause = 47;
constexpr int32_t playStatePlaying = 3;

}  // namespace

RemoteAction KeyAction(uint32_t virtualKey)
{
    switch (virtualKey) {
    case keyBackspace:
    case keyBrowserBack:
        return RemoteAction::close;
    case keySpace:
    case keyMediaPlayPause:
        return RemoteAction::playPause;
    case keyMediaStop:
        return RemoteAction::stop;
    }
    return RemoteAction::none;
}

RemoteAction AppCommandAction(uint32_t command)
{
    switch (command) {
    case commandBrowserBack:
        return RemoteAction::close;
    case commandPlayPause:
        return RemoteAction::playPause;
    case commandPlay:
        return RemoteAction::play;
    case commandPause:
        return RemoteAction::pause;
    case commandStop:
        return RemoteAction::stop;
    }
    return RemoteAction::none;
}

RemoteAction DefinitePlayAction(RemoteAction action, int32_t lastPlayState)
{
    if (action != RemoteAction::playPause) return action;
    return lastPlayState == playStatePlaying ? RemoteAction::pause : RemoteAction::play;
}
