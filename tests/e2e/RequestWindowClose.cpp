// Asks a window to close the way a window manager's close button does, for the end-to-end tests
// that run the game with no window manager: a WM_DELETE_WINDOW message, which the program answers
// as it likes, unlike destroying the window or killing its client.

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace glimmertail {
namespace {

bool xErrorSeen = false;

int NoteXError(Display* /*display*/, XErrorEvent* /*error*/) {
    xErrorSeen = true;
    return 0;
}

bool ParseWindowId(const char* text, ::Window& window) {
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0' || value == 0) {
        return false;
    }
    window = static_cast<::Window>(value);
    return true;
}

// A window that does not list WM_DELETE_WINDOW among its protocols would be closed by a window
// manager by force; that is not the path under test.
bool TakesDeleteMessages(Display* display, ::Window window, Atom deleteWindow) {
    Atom* protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &protocols, &count) == 0) {
        return false;
    }
    bool found = false;
    for (int i = 0; i < count; ++i) {
        found = found || protocols[i] == deleteWindow;
    }
    XFree(protocols);
    return found;
}

int Run(int argc, char* argv[]) {
    ::Window window = 0;
    if (argc != 2 || !ParseWindowId(argv[1], window)) {
        std::fprintf(stderr, "usage: %s WINDOW-ID\n", argc > 0 ? argv[0] : "request_window_close");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    XSetErrorHandler(NoteXError);

    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    int result = 0;
    if (!TakesDeleteMessages(display, window, deleteWindow) || xErrorSeen) {
        std::fprintf(stderr, "window %s does not take WM_DELETE_WINDOW\n", argv[1]);
        result = 1;
    } else {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = window;
        message.xclient.message_type = protocols;
        message.xclient.format = 32;
        message.xclient.data.l[0] = static_cast<long>(deleteWindow);
        message.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &message);
        XSync(display, False);
        if (xErrorSeen) {
            std::fprintf(stderr, "the X server refused the message to window %s\n", argv[1]);
            result = 1;
        }
    }
    XCloseDisplay(display);
    return result;
}

}  // namespace
}  // namespace glimmertail

int main(int argc, char* argv[]) {
    return glimmertail::Run(argc, argv);
}
