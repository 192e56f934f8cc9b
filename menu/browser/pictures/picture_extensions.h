// Which file extensions get a picture: bmp, jpg and jpeg always, and every one that
// the system's imaging codecs claim; and which are clips, whose cell shows a frame:
// every one that the system's media stack opens. Both are asked once, at start-up, so
// that a codec the user has installed since the last start works too.
#pragma once
#include <cstddef>

// Room for the codecs' extensions: Windows with its camera raw codec claims about 40.
constexpr size_t maxPictureExtensions = 128;
// Longest extension kept, in bytes; a longer one is no codec's.
constexpr size_t longestPictureExtension = 15;

// Adds one codec's list as the registry gives it: names separated by ',' or ';' (both
// occur: ".bmp,.dib,.rle", ".jpg;.jpeg;.jfif"), each with or without its leading '.'.
// Empty and over-long names are passed over, and so is any beyond
// maxPictureExtensions. Called before the decode workers start; never afterwards.
void AddPictureExtensions(const char* list);
// The same for clips, into a table of their own of the same room.
void AddClipExtensions(const char* list);

// True when a name with this extension (the text after its last '.') gets a picture:
// bmp, jpg, jpeg or an added one, compared without regard to ASCII letter case.
bool IsPictureExtension(const char* extension);
// True when it is an added clip extension and no picture's: a picture stays a picture.
bool IsClipExtension(const char* extension);

// Asks the platform's codec registry for its decoders' extensions and adds them.
void AddCodecExtensions();
// Asks the platform's media stack for the extensions it has a handler for and adds
// them; where it registers none (Wine), adds the containers that open there.
void AddMediaExtensions();
