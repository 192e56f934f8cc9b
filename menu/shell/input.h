// Keyboard and mouse capture and the message pump.
#pragma once

void InstallHooks();
bool PumpOneMessage();
