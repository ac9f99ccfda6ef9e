/*
 * BEGIN_MESSAGE_MAP defines a class's GetMessageMap override, which returns a static AFX_MSGMAP.
 * The map holds an entry table, filled by the ON_ macros and closed by END_MESSAGE_MAP, and a link
 * to the base class's map. A class using these macros must say DECLARE_MESSAGE_MAP, and so must
 * each base whose GetThisMessageMap is named.
 */
#pragma once

#include "platform/Win.h"

// Message maps: static tables that route a notification from a control, or a window
// message, to a member function, searched from the most derived class to its bases.

class CWnd;

using AFX_PMSG = void (CWnd::*)();
using AFX_PMSG_NOTIFY = void (CWnd::*)(NMHDR*, LRESULT*);
using AFX_PMSG_ICON = HCURSOR (CWnd::*)();

// Tells which of an entry's three function pointers is set, and how that pointer must be called.
enum AfxSig
{
    // Zero, so the all-zero sentinel written by END_MESSAGE_MAP reads as the end of a table.
    AfxSig_end = 0,
    AfxSig_vv,       // void ()                 WM_COMMAND notifications, WM_PAINT
    AfxSig_vNMHDRpl, // void (NMHDR*, LRESULT*) WM_NOTIFY
    AfxSig_hv,       // HCURSOR ()              WM_QUERYDRAGICON
};

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    // The notification code (BN_CLICKED, EN_CHANGE or a WM_NOTIFY code); 0 for plain window
    // messages.
    UINT nCode;
    // The control id; 0 for plain window messages.
    int nID;
    AfxSig nSig;
    // In every entry the macros fill exactly the one pointer that matches nSig and leave the other
    // two null; the sentinel has all three null.
    AFX_PMSG pfn;
    AFX_PMSG_NOTIFY pfnNotify;
    AFX_PMSG_ICON pfnIcon;
};

struct AFX_MSGMAP
{
    // A function rather than a pointer, because each map is a function-local static that exists
    // only once its function has been called.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Macro bodies keep their hand layout: one message map entry per macro, one field group per line.
// clang-format off
#define DECLARE_MESSAGE_MAP()                                                                                        \
protected:                                                                                                           \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                    \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens GetThisMessageMap and an array initializer that the entry macros continue. The ThisClass
// and TheBaseClass aliases exist for those macros. Must be followed by END_MESSAGE_MAP in the same
// place, or the braces do not close.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                       \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                                \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                  \
    {                                                                                                                \
        using ThisClass = theClass;                                                                                  \
        using TheBaseClass = baseClass;                                                                              \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

// Adds the sentinel, closes the array and chains to TheBaseClass::GetThisMessageMap, which must be
// reachable from the derived class.
#define END_MESSAGE_MAP()                                                                                            \
    {0, 0, 0, AfxSig_end, nullptr, nullptr, nullptr}                                                                                   \
    }                                                                                                                \
    ;                                                                                                                \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &messageEntries[0]};                      \
    return &messageMap;                                                                                              \
    }

// The inner cast fails to compile unless memberFxn is a void() member of ThisClass. The outer cast
// turns it into a CWnd member pointer, which needs ThisClass to derive from CWnd.
#define ON_COMMAND(id, memberFxn)                                                                                    \
    {WM_COMMAND, BN_CLICKED, (id), AfxSig_vv, static_cast<AFX_PMSG>(static_cast<void (ThisClass::*)()>(memberFxn)),  \
     nullptr, nullptr},

// A button click is the same entry as a command: WM_COMMAND with BN_CLICKED.
#define ON_BN_CLICKED(id, memberFxn) ON_COMMAND(id, memberFxn)

#define ON_EN_CHANGE(id, memberFxn)                                                                                  \
    {WM_COMMAND, EN_CHANGE, (id), AfxSig_vv, static_cast<AFX_PMSG>(static_cast<void (ThisClass::*)()>(memberFxn)),   \
     nullptr, nullptr},

// The notification code comes first and the id second, the reverse of ON_COMMAND.
#define ON_NOTIFY(code, id, memberFxn)                                                                               \
    {WM_NOTIFY, (code), (id), AfxSig_vNMHDRpl, nullptr,                                                              \
     static_cast<AFX_PMSG_NOTIFY>(static_cast<void (ThisClass::*)(NMHDR*, LRESULT*)>(memberFxn)), nullptr},

// Binds the fixed name OnPaint, which the class must declare as void().
#define ON_WM_PAINT()                                                                                                \
    {WM_PAINT, 0, 0, AfxSig_vv, static_cast<AFX_PMSG>(static_cast<void (ThisClass::*)()>(&ThisClass::OnPaint)),      \
     nullptr, nullptr},

// Binds the fixed name OnQueryDragIcon, which must return HCURSOR.
#define ON_WM_QUERYDRAGICON()                                                                                        \
    {WM_QUERYDRAGICON, 0, 0, AfxSig_hv, nullptr, nullptr,                                                            \
     static_cast<AFX_PMSG_ICON>(static_cast<HCURSOR (ThisClass::*)()>(&ThisClass::OnQueryDragIcon))},
// clang-format on
