#pragma once

#include "classlib/message_map.h"

// Anything with a message map: windows and the application.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Runs the handler of command `id` with notification `code`, if the map has one.
    BOOL OnCmdMsg(UINT id, UINT code);

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;
};
