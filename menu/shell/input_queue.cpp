#include "menu/shell/input_queue.h"

#include <mutex>

#include "menu/state/menu_state.h"

namespace {

struct RecordedInput {
    InputKind kind;
    uint8_t key;
};

struct InputQueue {
    std::mutex lock;  // held for a few copies at a time, by either thread
    RecordedInput events[inputQueueSize];
    int32_t first = 0;
    int32_t count = 0;
} queue;

constexpr uint32_t keyTableSize = sizeof(KeyTable) / sizeof(int32_t);

}  // namespace

void RecordInput(InputKind kind, uint32_t key)
{
    if (key >= keyTableSize) return;
    const RecordedInput event = {kind, uint8_t(key)};
    std::lock_guard<std::mutex> hold(queue.lock);
    if (queue.count > 0) {
        const RecordedInput& last = queue.events[(queue.first + queue.count - 1) % inputQueueSize];
        if (last.kind == event.kind && last.key == event.key) return;
    }
    if (queue.count == inputQueueSize) {
        queue.first = (queue.first + 1) % inputQueueSize;
        --queue.count;
    }
    queue.events[(queue.first + queue.count) % inputQueueSize] = event;
    ++queue.count;
}

// At most one accepted press in 13 passes paces the clicks.
void ApplyRecordedInput()
{
    std::lock_guard<std::mutex> hold(queue.lock);
    for (int32_t i = 0; i < queue.count; ++i) {
        const RecordedInput& event = queue.events[(queue.first + i) % inputQueueSize];
        switch (event.kind) {
        case InputKind::keyDown:
            menu.keyTable[event.key] = 1;
            if (menu.keyHeldTable[event.key] == 0) menu.keyPressTable[event.key] = 1;
            menu.keyHeldTable[event.key] = 1;
            break;
        case InputKind::keyUp:
            menu.keyTable[event.key] = 0;
            menu.keyPressTable[event.key] = 0;
            menu.keyHeldTable[event.key] = 0;
            break;
        case InputKind::rightButtonDown:
            if (menu.passCount > menu.rightButtonPass + 12) {
                menu.rightButtonDown = 1;
                menu.rightButtonPass = menu.passCount;
            }
            break;
        case InputKind::rightButtonUp:
            menu.rightButtonDown = 0;
            break;
        }
    }
    queue.first = 0;
    queue.count = 0;
}
