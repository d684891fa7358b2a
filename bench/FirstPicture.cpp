// first_picture: starts a command under the running X server and prints the time from just before
// the start until one of its top-level windows shows a non-black picture, as the player would see
// it; then ends the command. Measured from outside, so whatever the process does before it opens a
// window counts too.
//   first_picture [--timeout SECONDS] -- COMMAND [ARG ...]
// Prints "first picture: MS ms, top-level windows mapped: N" (N counts every top-level window that
// was mapped before the picture; a window made again for another renderer maps twice). Exit status 0
// when a picture was seen, 1 when the command ended or the time ran out first, 2 for a bad command
// line.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A freshly mapped window of this server is black until the program draws into it.
bool ShowsPicture(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return false;
    bool drawn = false;
    for (int y = 0; y < image->height && !drawn; ++y)
        for (int x = 0; x < image->width && !drawn; ++x) drawn = (XGetPixel(image, x, y) & 0xffffff) != 0;
    XDestroyImage(image);
    return drawn;
}

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}  // a window may vanish between event and read

}  // namespace

int main(int argc, char** argv) {
    double timeoutSeconds = 20;
    int first = 1;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--timeout") == 0 && first + 1 < argc)
            timeoutSeconds = std::atof(argv[++first]);
        else if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        } else
            break;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: first_picture [--timeout SECONDS] -- COMMAND [ARG ...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_picture: no X display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first_picture: the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        std::perror("first_picture: exec");
        _exit(127);
    }
    if (child < 0) {
        std::perror("first_picture: fork");
        return 2;
    }

    int mapped = 0;
    double shownAt = -1;
    std::vector<Damage> damages;
    std::vector<Window> watched;
    const int fd = ConnectionNumber(display);
    while (shownAt < 0) {
        while (XPending(display) > 0 && shownAt < 0) {
            XEvent event;
            XNextEvent(display, &event);
            Window check = 0;
            if (event.type == MapNotify && event.xmap.event == root) {
                ++mapped;
                Window w = event.xmap.window;
                damages.push_back(XDamageCreate(display, w, XDamageReportNonEmpty));
                watched.push_back(w);
                check = w;  // it may have been drawn before the damage was asked for
            } else if (event.type == damageEvent + XDamageNotify) {
                auto* notify = reinterpret_cast<XDamageNotifyEvent*>(&event);
                XDamageSubtract(display, notify->damage, None, None);
                check = notify->drawable;
            }
            if (check && ShowsPicture(display, check)) shownAt = MillisecondsSince(start);
        }
        if (shownAt >= 0) break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "first_picture: the command ended before it showed a picture\n");
            return 1;
        }
        if (MillisecondsSince(start) > timeoutSeconds * 1000) {
            std::fprintf(stderr, "first_picture: no picture within %.1f s\n", timeoutSeconds);
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return 1;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{0, 5000};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
    std::printf("first picture: %.1f ms, top-level windows mapped: %d\n", shownAt, mapped);
    std::fflush(stdout);
    kill(child, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200 && waitpid(child, &status, WNOHANG) == 0; ++i) usleep(10000);
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    XCloseDisplay(display);
    return 0;
}
