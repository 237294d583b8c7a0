/*
 * firstmap: starts a program and reports, from X events, how long it took from the exec to
 * its first window becoming visible.
 *
 *   firstmap [-t SECONDS] [-n NAME] [-o LOG] -- PROGRAM [ARGS...]
 *
 * Prints one line "PID WINDOW MILLISECONDS CPU_MILLISECONDS" as soon as the window shows
 * (WINDOW in hex; CPU_MILLISECONDS is the time the program spent on a CPU until then, summed
 * over its threads, which a busy machine disturbs far less than the wall-clock time; on a
 * timeout "PID 0 -1 -1"), closes its X connection and stdout, and then stays as the program's
 * parent until it exits, so the caller may read the line and go on while the program runs.
 * The program gets its own process group, and its stdout and stderr go to LOG (or
 * /dev/null), never to our pipe.
 *
 * A window counts as the program's when its _NET_WM_PID is the program's pid or, for
 * programs that do not set that property, when its WM_CLASS or WM_NAME equals NAME.
 * "Visible" is the first Expose on such a top-level window, or the mapping (seen on the
 * root window's substructure) of a window manager frame that holds it already viewable:
 * the latter catches a window that was created and exposed before we could select its
 * Expose events. Both come from the server; nothing here polls.
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static Display *dpy;
static Atom netWmPid;
static pid_t child;
static const char *wantedName;

static double nowMs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/* Windows vanish and InputOnly windows refuse Expose selection; neither matters here. */
static int ignoreErrors(Display *d, XErrorEvent *e) {
    (void)d;
    (void)e;
    return 0;
}

static long windowPid(Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && count == 1)
        pid = (long)*(unsigned long *)data;
    if (data) XFree(data);
    return pid;
}

static int nameMatches(Window w) {
    if (!wantedName) return 0;
    int match = 0;
    XClassHint hint = {0, 0};
    if (XGetClassHint(dpy, w, &hint)) {
        match = (hint.res_name && strcasecmp(hint.res_name, wantedName) == 0) ||
                (hint.res_class && strcasecmp(hint.res_class, wantedName) == 0);
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    }
    char *title = NULL;
    if (!match && XFetchName(dpy, w, &title) && title) match = strcasecmp(title, wantedName) == 0;
    if (title) XFree(title);
    return match;
}

static int isProgramsWindow(Window w) {
    long pid = windowPid(w);
    if (pid >= 0) return pid == child;
    return nameMatches(w);
}

static int isViewable(Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

/* The program's viewable window at or below w (a frame holds the client one or two levels
 * down), or None. */
static Window viewableProgramWindow(Window w, int depth) {
    if (isProgramsWindow(w) && isViewable(w)) return w;
    if (depth == 0) return None;
    Window root, parent, *children = NULL, found = None;
    unsigned int n = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && found == None; ++i)
            found = viewableProgramWindow(children[i], depth - 1);
        if (children) XFree(children);
    }
    return found;
}

/* Milliseconds the process has spent on a CPU, summed over its live threads' schedstat. */
static double cpuMs(pid_t pid) {
    char path[128];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR *dir = opendir(path);
    if (!dir) return -1;
    unsigned long long ns = 0;
    struct dirent *e;
    while ((e = readdir(dir))) {
        if (e->d_name[0] == '.') continue;
        char file[512];
        snprintf(file, sizeof file, "%s/%s/schedstat", path, e->d_name);
        FILE *f = fopen(file, "r");
        if (!f) continue;
        unsigned long long v = 0;
        if (fscanf(f, "%llu", &v) == 1) ns += v;
        fclose(f);
    }
    closedir(dir);
    return ns / 1e6;
}

int main(int argc, char **argv) {
    double timeoutS = 20;
    const char *logPath = "/dev/null";
    int opt;
    while ((opt = getopt(argc, argv, "+t:n:o:")) != -1) {
        switch (opt) {
            case 't': timeoutS = atof(optarg); break;
            case 'n': wantedName = optarg; break;
            case 'o': logPath = optarg; break;
            default:
                fprintf(stderr,
                        "usage: firstmap [-t SECONDS] [-n NAME] [-o LOG] -- PROGRAM [ARGS...]\n");
                return 2;
        }
    }
    if (optind >= argc) {
        fprintf(stderr, "firstmap: no program given\n");
        return 2;
    }
    dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "firstmap: cannot open display\n");
        return 2;
    }
    fcntl(ConnectionNumber(dpy), F_SETFD, FD_CLOEXEC);
    XSetErrorHandler(ignoreErrors);
    netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = nowMs();
    child = fork();
    if (child < 0) {
        perror("firstmap: fork");
        return 2;
    }
    if (child == 0) {
        setpgid(0, 0);
        int log = open(logPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        execvp(argv[optind], argv + optind);
        _exit(127);
    }
    setpgid(child, child);

    Window shown = None;
    double shownAt = -1;
    struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
    while (shown == None) {
        while (shown == None && XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == CreateNotify && ev.xcreatewindow.parent == root &&
                !ev.xcreatewindow.override_redirect) {
                XSelectInput(dpy, ev.xcreatewindow.window,
                             StructureNotifyMask | ExposureMask | PropertyChangeMask);
            } else if (ev.type == Expose && isProgramsWindow(ev.xexpose.window)) {
                shown = ev.xexpose.window;
            } else if (ev.type == MapNotify && ev.xmap.event == root &&
                       !ev.xmap.override_redirect) {
                shown = viewableProgramWindow(ev.xmap.window, 2);
            }
            if (shown != None) shownAt = nowMs();
        }
        if (shown != None) break;
        double left = start + timeoutS * 1e3 - nowMs();
        if (left <= 0) break;
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            child = -1;
            break;
        }
        /* Wake at least every 100 ms to notice a program that died before showing. */
        poll(&pfd, 1, left < 100 ? (int)left + 1 : 100);
    }

    if (shown != None)
        printf("%d 0x%lx %.1f %.1f\n", (int)child, (unsigned long)shown, shownAt - start,
               cpuMs(child));
    else printf("%d 0 -1 -1\n", (int)child);
    fflush(stdout);
    XCloseDisplay(dpy);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    if (child > 0) {
        int status;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    return shown != None ? 0 : 1;
}
