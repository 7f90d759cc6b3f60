/*
 * Supplies the root message map, which has no parent, and runs command handlers.
 */
#include "classlib/cmd_target.h"

const MessageMap* CCmdTarget::GetThisMessageMap() {
    static constexpr MessageMapEntry entries[] = {{0, 0, 0, nullptr}};
    static constexpr MessageMap map{nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code) {
    // GetMessageMap is virtual, so a derived class's map is used here.
    const MessageMapEntry* entry = message_map::find(GetMessageMap(), WM_COMMAND, code, id);
    if (entry == nullptr) return FALSE;
    entry->handle(*this, MAKEWPARAM(id, code), 0);
    return TRUE;
}
