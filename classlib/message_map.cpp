/*
 * Looks up a handler from the most derived table to the base ones, so a class's own entry
 * overrides its base's; null without a match.
 */
#include "classlib/message_map.h"

namespace message_map {

const MessageMapEntry* find(const MessageMap* map, UINT message, UINT code, UINT id) {
    for (; map != nullptr; map = map->base ? map->base() : nullptr)
        for (const MessageMapEntry* entry = map->entries; entry->handle != nullptr; ++entry)
            if (entry->message == message && entry->code == code && entry->id == id) return entry;
    return nullptr;
}

}  // namespace message_map
