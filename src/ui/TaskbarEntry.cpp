/*
 * Adds or removes the skip-taskbar and skip-pager window states on a Qt window over the
 * application's XCB connection. The atom names are asked of the server once per process.
 * SetListedInTaskbar then rewrites the window's _NET_WM_STATE property while keeping any other
 * states it finds there. A visible window also gets a client message sent to its root. When the
 * application is not on X11, nothing happens.
 */
#include "ui/TaskbarEntry.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace tallomir {

namespace {

// XCB replies are malloc'ed, so they are released with std::free.
template <typename T>
using TXcbReply = std::unique_ptr<T, decltype(&std::free)>;

// Passing 0 for only_if_exists makes the server create the atom if needed. A failed reply yields
// XCB_ATOM_NONE.
xcb_atom_t InternAtom(xcb_connection_t* AConnection, const char* AName)
{
    const TXcbReply<xcb_intern_atom_reply_t> LReply(
        xcb_intern_atom_reply(
            AConnection, xcb_intern_atom(AConnection, 0, static_cast<uint16_t>(std::strlen(AName)), AName), nullptr),
        &std::free);
    return LReply ? LReply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The three names, asked of the X server once: the popup is shown and hidden all day on the one connection.
struct TStateAtoms {
    xcb_atom_t State;
    xcb_atom_t SkipTaskbar;
    xcb_atom_t SkipPager;
};

// The statics are filled on the first call with that call's connection; later calls return the
// same atoms whatever connection they pass.
const TStateAtoms& StateAtoms(xcb_connection_t* AConnection)
{
    static const TStateAtoms LAtoms{InternAtom(AConnection, "_NET_WM_STATE"),
                                    InternAtom(AConnection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                    InternAtom(AConnection, "_NET_WM_STATE_SKIP_PAGER")};
    return LAtoms;
}

// Reads up to 1024 32-bit units without deleting the property. A missing property, or one not
// holding 32-bit atoms, gives an empty list.
std::vector<xcb_atom_t> WindowStates(xcb_connection_t* AConnection, xcb_window_t AWindow, xcb_atom_t AState)
{
    const TXcbReply<xcb_get_property_reply_t> LReply(
        xcb_get_property_reply(AConnection, xcb_get_property(AConnection, 0, AWindow, AState, XCB_ATOM_ATOM, 0, 1024),
                               nullptr),
        &std::free);
    if (!LReply || LReply->format != 32 || LReply->type != XCB_ATOM_ATOM)
        return {};
    const auto* LAtoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(LReply.get()));
    // The value length is in bytes, so dividing by the atom size gives the atom count.
    return {LAtoms, LAtoms + xcb_get_property_value_length(LReply.get()) / sizeof(xcb_atom_t)};
}

xcb_window_t RootOf(xcb_connection_t* AConnection, xcb_window_t AWindow)
{
    const TXcbReply<xcb_get_geometry_reply_t> LReply(
        xcb_get_geometry_reply(AConnection, xcb_get_geometry(AConnection, AWindow), nullptr), &std::free);
    return LReply ? LReply->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

}  // namespace

void SetListedInTaskbar(QWindow* AWindow, bool AListed)
{
    // nativeInterface returns null when the platform is not X11.
    const auto* LX11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!AWindow || !LX11 || !LX11->connection())
        return;
    xcb_connection_t* LConnection = LX11->connection();
    const auto LWindow = static_cast<xcb_window_t>(AWindow->winId());
    const TStateAtoms& LAtoms = StateAtoms(LConnection);
    const xcb_atom_t LState = LAtoms.State;
    const xcb_atom_t LSkips[] = {LAtoms.SkipTaskbar, LAtoms.SkipPager};
    if (LState == XCB_ATOM_NONE)
        return;

    // Qt merges its own states into what the window already has when it maps the window.
    std::vector<xcb_atom_t> LStates = WindowStates(LConnection, LWindow, LState);
    // Each skip atom is removed when listing, or appended when unlisting if it is absent and was
    // interned; no atom is added twice. Example: {X, SKIP_TASKBAR} with AListed true becomes {X}.
    for (const xcb_atom_t LSkip : LSkips) {
        const auto LFound = std::find(LStates.begin(), LStates.end(), LSkip);
        if (AListed && LFound != LStates.end())
            LStates.erase(LFound);
        else if (!AListed && LFound == LStates.end() && LSkip != XCB_ATOM_NONE)
            LStates.push_back(LSkip);
    }
    // Replace mode writes the whole list back; the count is in 32-bit items.
    xcb_change_property(LConnection, XCB_PROP_MODE_REPLACE, LWindow, LState, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(LStates.size()), LStates.data());

    // A shown window's state belongs to the window manager: it is asked by a client message.
    const xcb_window_t LRoot =
        AWindow->isVisible() ? RootOf(LConnection, LWindow) : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
    if (LRoot != XCB_WINDOW_NONE) {
        xcb_client_message_event_t LMessage{};
        LMessage.response_type = XCB_CLIENT_MESSAGE;
        LMessage.format = 32;
        LMessage.window = LWindow;
        LMessage.type = LState;
        // Action 0 removes and 1 adds; data32[1] and [2] name the two states at once.
        LMessage.data.data32[0] = AListed ? 0 : 1;  // remove, add
        LMessage.data.data32[1] = LSkips[0];
        LMessage.data.data32[2] = LSkips[1];
        LMessage.data.data32[3] = 1;  // from an application
        // Sent to the root with the substructure masks, where the window manager listens.
        xcb_send_event(LConnection, 0, LRoot, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&LMessage));
    }
    // Flushes so the requests leave at once rather than at the next flush.
    xcb_flush(LConnection);
}

}  // namespace tallomir
