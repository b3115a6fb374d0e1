// Starts a program and prints the milliseconds from just before its start to the moment the X
// server maps its first top-level window with the given title; then ends the program.
// usage: map-timer TITLE PROGRAM [ARGUMENT...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <set>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::string windowTitle(Display* display, Window window)
{
    // Interned once on the first call with the display given then; later calls reuse these atoms.
    static const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // Asks for up to 1024 32-bit units of UTF8_STRING; a longer title comes back cut, and a failed
    // or empty read leaves title empty.
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        // For 8-bit data, count is the number of bytes, so the title is taken whole, even with
        // embedded NULs.
        title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return title;
}

// Waits for the next X event, at most until the deadline; false when none came.
bool nextEvent(Display* display, XEvent& event, Clock::time_point deadline)
{
    // XPending comes first because Xlib may already hold queued events that select on the socket
    // would not report.
    while (XPending(display) == 0) {
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero())
            return false;
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        // Splits the time left into seconds and microseconds: 1,500,000 µs becomes 1 s and 500,000
        // µs.
        timeval timeout{static_cast<time_t>(micros / 1000000),
                        static_cast<suseconds_t>(micros % 1000000)};
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        // The result of select is ignored; the loop checks XPending and the deadline again either
        // way.
        select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &timeout);
    }
    XNextEvent(display, &event);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const std::string wanted = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    // Root's SubstructureNotify reports creation and mapping of its direct children, which are the
    // top-level windows.
    XSelectInput(display, root, SubstructureNotifyMask);
    // XSync makes the server apply the selection before the fork, so the child's first windows
    // cannot be missed.
    XSync(display, False);

    // Taken before fork, so the time includes fork and exec.
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        // _exit skips atexit handlers and the stdio buffers copied from the parent; 127 is the
        // shell's status for a command that could not run.
        _exit(127);
    }
    if (child < 0) {
        std::perror("fork");
        return 1;
    }

    // A window may be mapped before its title is set: watch the titles of mapped windows too.
    std::set<Window> mapped;
    const auto deadline = start + std::chrono::seconds(30);
    double elapsedMs = -1;
    XEvent event;
    while (elapsedMs < 0 && nextEvent(display, event, deadline)) {
        Window window = None;
        if (event.type == CreateNotify) {
            // Selects property changes on each new top-level window, so a title set after mapping
            // arrives as PropertyNotify.
            XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
        } else if (event.type == MapNotify && event.xmap.event == root) {
            window = event.xmap.window;
            mapped.insert(window);
        } else if (event.type == PropertyNotify && mapped.count(event.xproperty.window) != 0) {
            window = event.xproperty.window;
        }
        // A title is read only for windows that have been mapped; an unmapped window never stops
        // the wait.
        if (window != None && windowTitle(display, window) == wanted)
            elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    // The child is ended whether or not the window appeared, and waitpid reaps it.
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    if (elapsedMs < 0) {
        std::fprintf(stderr, "no window titled \"%s\" was mapped within 30 s\n", wanted.c_str());
        return 1;
    }
    std::printf("%.3f\n", elapsedMs);
    return 0;
}
