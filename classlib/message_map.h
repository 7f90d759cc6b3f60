#pragma once

#include <windows.h>

#include <type_traits>

// Static message maps: each class's table of (message, notification, id,
// handler), with a pointer to its base class's table. Entries are made by the
// ON_… macros below from member pointers checked against the handler's
// signature at compile time.

class CCmdTarget;

struct MessageMapEntry {
    UINT message;  // WM_COMMAND for commands and control notifications
    UINT code;     // notification code, for WM_COMMAND
    UINT id;       // command or control identifier, for WM_COMMAND
    LRESULT (*handle)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);
};

struct MessageMap {
    const MessageMap* (*base)();
    const MessageMapEntry* entries;  // ends with an entry whose handle is null
};

namespace message_map {

template <class Member>
struct MemberFunction;

template <class Class, class Signature>
struct MemberFunction<Signature Class::*> {
    using Owner = Class;
    using Type = Signature;
};

template <class Target, auto Handler, class Signature>
constexpr bool isHandler() {
    using Member = MemberFunction<decltype(Handler)>;
    static_assert(std::is_same_v<typename Member::Type, Signature>, "handler has the wrong signature");
    static_assert(std::is_base_of_v<typename Member::Owner, Target>, "handler is not a member of this class");
    return true;
}

template <class Target, auto Handler>
LRESULT call(CCmdTarget& target, WPARAM, LPARAM) {
    static_assert(isHandler<Target, Handler, void()>());
    (static_cast<Target&>(target).*Handler)();
    return 0;
}

template <class Target, auto Handler>
LRESULT callSysCommand(CCmdTarget& target, WPARAM wParam, LPARAM lParam) {
    static_assert(isHandler<Target, Handler, void(UINT, LPARAM)>());
    (static_cast<Target&>(target).*Handler)(static_cast<UINT>(wParam), lParam);
    return 0;
}

template <class Target, auto Handler>
LRESULT callQueryDragIcon(CCmdTarget& target, WPARAM, LPARAM) {
    static_assert(isHandler<Target, Handler, HCURSOR()>());
    return reinterpret_cast<LRESULT>((static_cast<Target&>(target).*Handler)());
}

template <class Target, auto Handler>
LRESULT callMessage(CCmdTarget& target, WPARAM wParam, LPARAM lParam) {
    static_assert(isHandler<Target, Handler, LRESULT(WPARAM, LPARAM)>());
    return (static_cast<Target&>(target).*Handler)(wParam, lParam);
}

// Finds the handler of a message in a map or the maps it is based on.
const MessageMapEntry* find(const MessageMap* map, UINT message, UINT code, UINT id);

}  // namespace message_map

#define DECLARE_MESSAGE_MAP()                        \
protected:                                           \
    static const MessageMap* GetThisMessageMap();    \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const MessageMap* theClass::GetThisMessageMap() {                                 \
        using ThisClass [[maybe_unused]] = theClass;                                  \
        using TheBaseClass = baseClass;                                               \
        static constexpr MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                           \
    {0, 0, 0, nullptr}};                                                            \
    static constexpr MessageMap map{&TheBaseClass::GetThisMessageMap, entries};    \
    return &map;                                                                    \
    }

#define ON_WM_SYSCOMMAND() \
    {WM_SYSCOMMAND, 0, 0, &message_map::callSysCommand<ThisClass, &ThisClass::OnSysCommand>},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, &message_map::call<ThisClass, &ThisClass::OnPaint>},
#define ON_WM_QUERYDRAGICON() \
    {WM_QUERYDRAGICON, 0, 0, &message_map::callQueryDragIcon<ThisClass, &ThisClass::OnQueryDragIcon>},
#define ON_MESSAGE(message, handler) {message, 0, 0, &message_map::callMessage<ThisClass, &ThisClass::handler>},
#define ON_CONTROL(code, id, handler) {WM_COMMAND, code, id, &message_map::call<ThisClass, &ThisClass::handler>},
#define ON_COMMAND(id, handler) ON_CONTROL(0, id, handler)
#define ON_BN_CLICKED(id, handler) ON_CONTROL(BN_CLICKED, id, handler)
#define ON_CBN_SELCHANGE(id, handler) ON_CONTROL(CBN_SELCHANGE, id, handler)
#define ON_LBN_SELCHANGE(id, handler) ON_CONTROL(LBN_SELCHANGE, id, handler)
