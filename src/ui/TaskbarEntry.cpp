#include "ui/TaskbarEntry.h"

#include <QGuiApplication>

#if defined(Q_OS_LINUX)
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/xcb.h>
#endif

namespace tallomir {

#if defined(Q_OS_LINUX)

namespace {

constexpr xcb_atom_t NoAtom = XCB_ATOM_NONE;

xcb_atom_t Atom(xcb_connection_t* AConnection, const char* AName)
{
    const xcb_intern_atom_cookie_t LCookie =
        xcb_intern_atom(AConnection, 0, static_cast<uint16_t>(qstrlen(AName)), AName);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> LReply(
        xcb_intern_atom_reply(AConnection, LCookie, nullptr), &std::free);
    return LReply ? LReply->atom : NoAtom;
}

}  // namespace

void KeepOutOfTaskbar(QWidget* AWindow)
{
    auto* LX11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!AWindow || !LX11 || !LX11->connection())
        return;
    xcb_connection_t* LConnection = LX11->connection();
    const auto LWindow = static_cast<xcb_window_t>(AWindow->winId());
    const xcb_atom_t LState = Atom(LConnection, "_NET_WM_STATE");
    const xcb_atom_t LSkip[] = {Atom(LConnection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                Atom(LConnection, "_NET_WM_STATE_SKIP_PAGER")};
    if (LState == NoAtom || LSkip[0] == NoAtom || LSkip[1] == NoAtom)
        return;

    // A window about to be mapped: the window manager reads the property (Qt keeps what it finds there).
    const xcb_get_property_cookie_t LCookie = xcb_get_property(LConnection, 0, LWindow, LState, XCB_ATOM_ATOM, 0, 1024);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> LReply(
        xcb_get_property_reply(LConnection, LCookie, nullptr), &std::free);
    std::vector<xcb_atom_t> LAtoms;
    if (LReply && LReply->format == 32 && LReply->type == XCB_ATOM_ATOM) {
        const auto* LData = static_cast<const xcb_atom_t*>(xcb_get_property_value(LReply.get()));
        LAtoms.assign(LData, LData + xcb_get_property_value_length(LReply.get()) / sizeof(xcb_atom_t));
    }
    for (const xcb_atom_t LAtom : LSkip)
        if (std::find(LAtoms.begin(), LAtoms.end(), LAtom) == LAtoms.end())
            LAtoms.push_back(LAtom);
    xcb_change_property(LConnection, XCB_PROP_MODE_REPLACE, LWindow, LState, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(LAtoms.size()), LAtoms.data());

    // A mapped window: only the window manager changes its state, when asked on the root window.
    if (AWindow->isVisible()) {
        xcb_client_message_event_t LEvent{};
        LEvent.response_type = XCB_CLIENT_MESSAGE;
        LEvent.format = 32;
        LEvent.window = LWindow;
        LEvent.type = LState;
        LEvent.data.data32[0] = 1;  // add
        LEvent.data.data32[1] = LSkip[0];
        LEvent.data.data32[2] = LSkip[1];
        LEvent.data.data32[3] = 1;  // asked by an application
        const xcb_screen_t* LScreen = xcb_setup_roots_iterator(xcb_get_setup(LConnection)).data;
        if (LScreen)
            xcb_send_event(LConnection, 0, LScreen->root,
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&LEvent));
    }
    xcb_flush(LConnection);
}

#else

void KeepOutOfTaskbar(QWidget*) {}

#endif

}  // namespace tallomir
