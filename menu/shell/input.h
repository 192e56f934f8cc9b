// Keyboard and mouse capture and the message pump.
#pragma once

// The hooks run on a thread of their own; RemoveHooks removes them and ends it.
void InstallHooks();
void RemoveHooks();
bool PumpOneMessage();
