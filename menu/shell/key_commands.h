// The key commands as data: the two groups of keys in the order in which the main
// loop tests them. A key acts in a pass when its keyTable entry is 1.
#pragma once
#include <cstdint>

#include "menu/state/menu_state.h"

struct KeyCommand {
    int32_t key;           // the virtual-key code the keyboard hook reports
    bool (*condition)();   // null: the key alone decides
    void (*action)();
    int32_t sleepAfter;                        // milliseconds, 0 for none
    int32_t MenuState::*alsoWhen = nullptr;    // a flag that runs the command without the key
    int32_t oncePerPress = 0;                  // 1: a held key's repeats do not run it again
};

extern const KeyCommand firstKeyGroup[];
extern const KeyCommand secondKeyGroup[];
extern const int32_t firstKeyGroupSize;
extern const int32_t secondKeyGroupSize;
