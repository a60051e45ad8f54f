// Starts the game again and again under an X server and times, from the moment of exec, when
// its name prompt is mapped on screen and, with the prompt closed at once, when the main window
// shows its first painted frame. Prints the medians as figures. With --under-wine it times the
// Windows program under Wine the same way, against the Linux program's first frame.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <spawn.h>
#include <sys/select.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/Figure.h"

extern char** environ;

using glimmertail::bench::Figure;
using glimmertail::bench::Limit;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto RunDeadline = std::chrono::seconds(20);
constexpr auto ExitDeadline = std::chrono::seconds(10);

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string TitleOf(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return title;
}

// The close box: what a window manager sends when the player closes a window.
void Close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// Waits for the next X event until the deadline; false when none came in time.
bool NextEvent(Display* display, XEvent& event, Clock::time_point deadline) {
    while (XPending(display) == 0) {
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) {
            return false;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        timeval timeout{static_cast<time_t>(micros / 1000000),
                        static_cast<suseconds_t>(micros % 1000000)};
        select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &timeout);
    }
    XNextEvent(display, &event);
    return true;
}

// Ends the child: by its own close first, by force when it does not go in time.
void Reap(pid_t child) {
    const auto deadline = Clock::now() + ExitDeadline;
    while (Clock::now() < deadline) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// The game's windows come and go while they are watched; errors about vanished ones are expected.
int IgnoreError(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

struct Timing {
    double prompt = std::numeric_limits<double>::quiet_NaN();
    double frame = std::numeric_limits<double>::quiet_NaN();
};

Timing RunOnce(Display* display, int damageEvent, char* program, char* argument, bool promptOnly) {
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    Timing timing;
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    char* arguments[] = {program, argument, nullptr};
    if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0) {
        std::fprintf(stderr, "startup_probe: cannot start %s: %s\n", program, std::strerror(errno));
        return timing;
    }

    std::map<Window, Damage> watched;
    Window main = None;
    const auto deadline = start + RunDeadline;
    XEvent event;
    while (std::isnan(timing.frame) && !(promptOnly && !std::isnan(timing.prompt)) &&
           NextEvent(display, event, deadline)) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            // Watch every top-level window from its birth, before it can paint.
            const Window window = event.xcreatewindow.window;
            // Its own map too: under a window manager it is mapped inside the manager's frame.
            XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);
            watched[window] = XDamageCreate(display, window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify &&
                   (event.xmap.event == root || event.xmap.event == event.xmap.window)) {
            if (std::isnan(timing.prompt) && TitleOf(display, event.xmap.window) == "Name") {
                timing.prompt = MillisecondsSince(start);
                Close(display, event.xmap.window);  // answered at once: the offered name
            }
        } else if (event.type == PropertyNotify && main == None) {
            if (TitleOf(display, event.xproperty.window).rfind("LENGTH: ", 0) == 0) {
                main = event.xproperty.window;  // the title is set as the first frame is drawn
            }
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            XDamageSubtract(display, damage.damage, None, None);
            if (damage.drawable == main) {
                timing.frame = MillisecondsSince(start);
            }
        }
    }
    for (const auto& [window, damage] : watched) {
        XDamageDestroy(display, damage);
    }
    XSelectInput(display, root, NoEventMask);
    if (main != None) {
        Close(display, main);
    }
    XSync(display, True);
    Reap(child);
    return timing;
}

double Median(std::vector<double> values) {
    std::erase_if(values, [](double value) { return std::isnan(value); });
    if (values.empty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The Windows program under Wine: "wine EXE", judged against the Linux program's first frame.
    const bool underWine = argc > 1 && std::strcmp(argv[1], "--under-wine") == 0;
    if (underWine) {
        if (argc != 5) {
            std::fprintf(stderr,
                         "usage: startup_probe --under-wine EXE RUNS LINUX_FIRST_FRAME_MS\n");
            return 2;
        }
        static char wine[] = "wine";
        argv[1] = wine;
    }
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: startup_probe PROGRAM [RUNS [ARGUMENT]]\n"
                     "With an argument, the program is started with it and only the time\n"
                     "to its name prompt is taken, as context.\n");
        return 2;
    }
    const int runs = underWine  ? std::max(1, std::atoi(argv[3]))
                     : argc > 2 ? std::max(1, std::atoi(argv[2]))
                                : 9;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startup_probe: the X server has no DAMAGE extension\n");
        return 1;
    }

    char* argument = underWine ? argv[2] : argc > 3 ? argv[3] : nullptr;
    const bool promptOnly = !underWine && argument != nullptr;
    std::vector<double> prompts, frames;
    for (int run = 0; run < runs; ++run) {
        const Timing timing = RunOnce(display, damageEvent, argv[1], argument, promptOnly);
        std::fprintf(stderr, "run %d: prompt %.1f ms, first frame %.1f ms\n", run + 1,
                     timing.prompt, timing.frame);
        prompts.push_back(timing.prompt);
        frames.push_back(timing.frame);
    }
    XCloseDisplay(display);

    const auto [fastest, slowest] = std::minmax_element(prompts.begin(), prompts.end());
    if (promptOnly) {
        std::printf(
            "# floor of a bare Qt dialog titled \"Name\" over %d runs: median %.1f ms, "
            "%.1f to %.1f ms from exec to mapped\n",
            runs, Median(prompts), *fastest, *slowest);
        return 0;
    }
    std::printf("# %sstart-up over %d runs: prompt %.1f to %.1f ms; first frame %.1f to %.1f ms\n",
                underWine ? "Windows program under Wine: " : "", runs, *fastest, *slowest,
                *std::min_element(frames.begin(), frames.end()),
                *std::max_element(frames.begin(), frames.end()));
    if (underWine) {
        std::printf("# Windows program under Wine: start-up to the name prompt %.1f ms (median)\n",
                    Median(prompts));
        Figure{"windows_startup_to_first_frame",
               Median(frames),
               "ms",
               Limit::AtMost,
               std::atof(argv[4]),
               1}
            .Print();
        return 0;
    }
    Figure{"startup_to_name_prompt", Median(prompts), "ms", Limit::AtMost, 80, 1}.Print();
    Figure{"startup_to_first_frame", Median(frames), "ms", Limit::Under, 160, 1}.Print();
    return 0;
}
