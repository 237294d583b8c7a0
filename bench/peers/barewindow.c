/*
 * barewindow: the floor of the comparison. One plain Xlib window that redraws the time of
 * day once a second and does nothing else: no toolkit, no fonts beyond the server's
 * "fixed", no extra threads. It sets _NET_WM_PID like any well-behaved client.
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static void draw(Display *dpy, Window w, GC gc) {
    char text[32];
    time_t now = time(NULL);
    struct tm tm;
    localtime_r(&now, &tm);
    size_t n = strftime(text, sizeof text, "%H:%M:%S", &tm);
    XClearWindow(dpy, w);
    XDrawString(dpy, w, gc, 20, 30, text, (int)n);
    XFlush(dpy);
}

int main(void) {
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "barewindow: cannot open display\n");
        return 1;
    }
    int screen = DefaultScreen(dpy);
    Window w = XCreateSimpleWindow(dpy, RootWindow(dpy, screen), 0, 0, 200, 50, 0,
                                   BlackPixel(dpy, screen), WhitePixel(dpy, screen));
    XStoreName(dpy, w, "barewindow");
    XClassHint hint = {"barewindow", "Barewindow"};
    XSetClassHint(dpy, w, &hint);
    unsigned long pid = (unsigned long)getpid();
    XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, (unsigned char *)&pid, 1);
    Atom deleteWindow = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(dpy, w, &deleteWindow, 1);
    XSelectInput(dpy, w, ExposureMask);
    GC gc = XCreateGC(dpy, w, 0, NULL);
    XSetForeground(dpy, gc, BlackPixel(dpy, screen));
    XMapWindow(dpy, w);
    XFlush(dpy);

    struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
    for (;;) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == Expose && ev.xexpose.count == 0) draw(dpy, w, gc);
            if (ev.type == ClientMessage && (Atom)ev.xclient.data.l[0] == deleteWindow) return 0;
        }
        /* Sleep to the next whole second, as a clock would. */
        struct timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts);
        int waitMs = 1000 - (int)(ts.tv_nsec / 1000000);
        if (poll(&pfd, 1, waitMs) == 0) draw(dpy, w, gc);
    }
}
