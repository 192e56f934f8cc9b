// The media path's round trip through the ANSI code page.
#pragma once

// Converts the word to the ANSI code page (the default character standing in for
// what it cannot hold), turns every '*' into a space and converts it back. A word
// that cannot make the trip whole becomes empty.
void FixUpMediaPath(wchar_t* word);
