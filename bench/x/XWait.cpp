// Times what the popup benchmark waits for, from inside one X client: polling with xdotool and xwininfo costs tens
// of milliseconds a look, more than the times measured.
//
//   tallomir_x_wait icon START_MS NAME   the ms from START_MS (ms since the epoch) until a window named NAME (any
//                                        letter case) sits inside the tint2 panel
//   tallomir_x_wait click X Y NAME       clicks button 1 at X,Y and prints the ms until a window named NAME is
//                                        viewable
// Gives up after 20 s with exit status 1.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <thread>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

using TClock = std::chrono::system_clock;

double NowMs()
{
    return std::chrono::duration<double, std::milli>(TClock::now().time_since_epoch()).count();
}

template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
TReply<T> Own(T* AReply)
{
    return TReply<T>(AReply, &std::free);
}

struct TWindowFacts {
    std::string Name;
    std::string Class;
    bool Viewable = false;
};

std::string PropertyText(xcb_get_property_reply_t* AReply)
{
    if (!AReply)
        return {};
    const auto* LData = static_cast<const char*>(xcb_get_property_value(AReply));
    return std::string(LData, static_cast<size_t>(xcb_get_property_value_length(AReply)));
}

xcb_atom_t NetWmName(xcb_connection_t* AConnection)
{
    static const xcb_atom_t LAtom = [AConnection] {
        auto LReply =
            Own(xcb_intern_atom_reply(AConnection, xcb_intern_atom(AConnection, 0, 12, "_NET_WM_NAME"), nullptr));
        return LReply ? LReply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }();
    return LAtom;
}

// Every window below ARoot with its name (_NET_WM_NAME, else WM_NAME, as xwininfo shows it), class and map state;
// each level of the tree is one round trip.
std::vector<TWindowFacts> WalkTree(xcb_connection_t* AConnection, xcb_window_t ARoot, bool AInsidePanelOnly)
{
    std::vector<TWindowFacts> LResult;
    std::vector<std::pair<xcb_window_t, bool>> LLevel{{ARoot, false}};
    while (!LLevel.empty()) {
        std::vector<xcb_query_tree_cookie_t> LTrees;
        for (const auto& LWindow : LLevel)
            LTrees.push_back(xcb_query_tree(AConnection, LWindow.first));
        std::vector<std::pair<xcb_window_t, bool>> LNext;
        for (size_t LIndex = 0; LIndex < LLevel.size(); ++LIndex) {
            auto LTree = Own(xcb_query_tree_reply(AConnection, LTrees[LIndex], nullptr));
            if (!LTree)
                continue;
            const xcb_window_t* LChildren = xcb_query_tree_children(LTree.get());
            for (int LChild = 0; LChild < xcb_query_tree_children_length(LTree.get()); ++LChild)
                LNext.emplace_back(LChildren[LChild], LLevel[LIndex].second);
        }
        std::vector<xcb_get_property_cookie_t> LNetNames;
        std::vector<xcb_get_property_cookie_t> LNames;
        std::vector<xcb_get_property_cookie_t> LClasses;
        std::vector<xcb_get_window_attributes_cookie_t> LAttributes;
        for (const auto& LWindow : LNext) {
            LNetNames.push_back(xcb_get_property(AConnection, 0, LWindow.first, NetWmName(AConnection),
                                                 XCB_GET_PROPERTY_TYPE_ANY, 0, 256));
            LNames.push_back(
                xcb_get_property(AConnection, 0, LWindow.first, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256));
            LClasses.push_back(
                xcb_get_property(AConnection, 0, LWindow.first, XCB_ATOM_WM_CLASS, XCB_GET_PROPERTY_TYPE_ANY, 0, 256));
            LAttributes.push_back(xcb_get_window_attributes(AConnection, LWindow.first));
        }
        for (size_t LIndex = 0; LIndex < LNext.size(); ++LIndex) {
            TWindowFacts LFacts;
            LFacts.Name = PropertyText(Own(xcb_get_property_reply(AConnection, LNetNames[LIndex], nullptr)).get());
            const std::string LWmName =
                PropertyText(Own(xcb_get_property_reply(AConnection, LNames[LIndex], nullptr)).get());
            if (LFacts.Name.empty())
                LFacts.Name = LWmName;
            LFacts.Class = PropertyText(Own(xcb_get_property_reply(AConnection, LClasses[LIndex], nullptr)).get());
            auto LState = Own(xcb_get_window_attributes_reply(AConnection, LAttributes[LIndex], nullptr));
            LFacts.Viewable = LState && LState->map_state == XCB_MAP_STATE_VIEWABLE;
            // WM_CLASS holds the instance and the class, each ended by a NUL.
            const bool LPanel = LFacts.Class.find("tint2") != std::string::npos;
            LNext[LIndex].second = LNext[LIndex].second || LPanel;
            if (!AInsidePanelOnly || LNext[LIndex].second)
                LResult.push_back(std::move(LFacts));
        }
        LLevel = std::move(LNext);
    }
    return LResult;
}

// Polls every millisecond until AFound holds for one of the windows; false after 20 s.
template <typename TFound>
bool WaitFor(xcb_connection_t* AConnection, xcb_window_t ARoot, bool AInsidePanelOnly, TFound AFound)
{
    const double LGiveUp = NowMs() + 20000;
    while (NowMs() < LGiveUp) {
        for (const TWindowFacts& LWindow : WalkTree(AConnection, ARoot, AInsidePanelOnly))
            if (AFound(LWindow))
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void Click(xcb_connection_t* AConnection, xcb_window_t ARoot, int AX, int AY)
{
    xcb_test_fake_input(AConnection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, ARoot, static_cast<int16_t>(AX),
                        static_cast<int16_t>(AY), 0);
    xcb_test_fake_input(AConnection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(AConnection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(AConnection);
}

int Usage()
{
    std::fprintf(stderr, "usage: tallomir_x_wait icon START_MS NAME | click X Y NAME\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5)
        return Usage();
    xcb_connection_t* LConnection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(LConnection)) {
        std::fprintf(stderr, "tallomir_x_wait: no X display\n");
        return 1;
    }
    const xcb_window_t LRoot = xcb_setup_roots_iterator(xcb_get_setup(LConnection)).data->root;
    bool LFound = false;
    double LElapsed = 0;
    if (std::strcmp(argv[1], "icon") == 0 && argc == 4) {
        const double LStart = std::atof(argv[2]);
        const std::string LName = argv[3];
        LFound = WaitFor(LConnection, LRoot, true, [&](const TWindowFacts& AWindow) {
            return strcasecmp(AWindow.Name.c_str(), LName.c_str()) == 0;
        });
        LElapsed = NowMs() - LStart;
    } else if (std::strcmp(argv[1], "click") == 0 && argc == 5) {
        const std::string LName = argv[4];
        const double LStart = NowMs();
        Click(LConnection, LRoot, std::atoi(argv[2]), std::atoi(argv[3]));
        LFound = WaitFor(LConnection, LRoot, false,
                         [&](const TWindowFacts& AWindow) { return AWindow.Viewable && AWindow.Name == LName; });
        LElapsed = NowMs() - LStart;
    } else {
        return Usage();
    }
    xcb_disconnect(LConnection);
    if (!LFound)
        return 1;
    std::printf("%.0f\n", LElapsed);
    return 0;
}
