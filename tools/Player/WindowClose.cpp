// Asks a program's window to close as a window manager does when its close button is pressed: a
// WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, sent to the program's top-level window.
//   norvo_window_close <pid> [<seconds>]
// Waits up to the given seconds (10 by default) for a window whose _NET_WM_PID is <pid> and which takes
// WM_DELETE_WINDOW. Exit code 0 once the message is sent, 1 when no such window showed up in time, 2 for
// bad arguments or no display. Virtual displays without a window manager have nobody else to send it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{
bool HasPid(Display* display, Window window, Atom pidAtom, unsigned long pid)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) !=
            Success ||
        !data)
        return false;
    const bool same =
        type == XA_CARDINAL && format == 32 && count == 1 && *reinterpret_cast<unsigned long*>(data) == pid;
    XFree(data);
    return same;
}

bool TakesDelete(Display* display, Window window, Atom deleteAtom)
{
    Atom* protocols = nullptr;
    int count = 0;
    if (!XGetWMProtocols(display, window, &protocols, &count))
        return false;
    bool takes = false;
    for (int i = 0; i < count; ++i)
        takes = takes || protocols[i] == deleteAtom;
    XFree(protocols);
    return takes;
}

// The program's top-level window, a child of the root (no window manager reparents it here).
Window FindWindow(Display* display, unsigned long pid, Atom pidAtom, Atom deleteAtom)
{
    Window root = DefaultRootWindow(display), parent = 0, found = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        if (HasPid(display, children[i], pidAtom, pid) && TakesDelete(display, children[i], deleteAtom))
            found = children[i];
    if (children)
        XFree(children);
    return found;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
    {
        std::fprintf(stderr, "usage: norvo_window_close <pid> [<seconds>]\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long pid = std::strtoul(argv[1], &end, 10);
    const double seconds = argc == 3 ? std::atof(argv[2]) : 10.0;
    if (!end || *end != '\0' || pid == 0 || seconds <= 0)
    {
        std::fprintf(stderr, "norvo_window_close: bad pid or seconds\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "norvo_window_close: no display\n");
        return 2;
    }
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom protocolsAtom = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    Window window = 0;
    while (!(window = FindWindow(display, pid, pidAtom, deleteAtom)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!window)
    {
        std::fprintf(stderr, "norvo_window_close: no window of process %lu takes WM_DELETE_WINDOW\n", pid);
        XCloseDisplay(display);
        return 1;
    }
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocolsAtom;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteAtom);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    std::printf("norvo_window_close: sent WM_DELETE_WINDOW to window 0x%lx of process %lu\n", window, pid);
    return 0;
}
