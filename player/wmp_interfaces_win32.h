// The media player control's interfaces and event ids. MinGW ships the declarations
// but no library with their GUIDs, so they are defined here (as selectany data).
#pragma once
#include <windows.h>
#include <ole2.h>

#include <initguid.h>
#include <wmp.h>
#include <wmpids.h>
