/*
 * procsample PID: one line of the counters the benchmark compares, read from /proc:
 *
 *   TICKS CPU_NS SWITCHES RSS_KB PSS_KB ANON_KB THREADS
 *
 * TICKS is utime+stime of the whole process from /proc/PID/stat (clock ticks, dead threads
 * included); CPU_NS is the time on a CPU summed over the live threads' schedstat, the same
 * quantity in nanoseconds, because a tick of 10 ms is too coarse for a process that runs a
 * few milliseconds in half a minute; SWITCHES is voluntary plus nonvoluntary context
 * switches summed over the threads in /proc/PID/task (a process's own status counts only its main
 * thread); RSS, PSS and ANON (the anonymous pages: heap, stacks, the program's own data)
 * come from smaps_rollup. PSS shares each library page among all processes that map it at
 * that moment, so other Qt programs running on the machine lower a Qt program's PSS; ANON
 * does not depend on the neighbours.
 */
#define _GNU_SOURCE
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int readFile(const char *path, char *buf, size_t size) {
    FILE *f = fopen(path, "r");
    if (!f) return 0;
    size_t n = fread(buf, 1, size - 1, f);
    fclose(f);
    buf[n] = '\0';
    return 1;
}

static long long fieldAfter(const char *text, const char *key) {
    const char *p = strstr(text, key);
    return p ? atoll(p + strlen(key)) : -1;
}

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: procsample PID\n");
        return 2;
    }
    const char *pid = argv[1];
    char path[512], buf[8192];

    snprintf(path, sizeof path, "/proc/%s/stat", pid);
    if (!readFile(path, buf, sizeof buf)) return 1;
    /* The command name may hold blanks and parentheses: fields start after the last ')'. */
    char *rest = strrchr(buf, ')');
    if (!rest) return 1;
    unsigned long long utime = 0, stime = 0;
    if (sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) !=
        2)
        return 1;

    unsigned long long cpuNs = 0, switches = 0;
    int threads = 0;
    snprintf(path, sizeof path, "/proc/%s/task", pid);
    DIR *dir = opendir(path);
    if (!dir) return 1;
    struct dirent *e;
    while ((e = readdir(dir))) {
        if (e->d_name[0] == '.') continue;
        snprintf(path, sizeof path, "/proc/%s/task/%s/schedstat", pid, e->d_name);
        if (readFile(path, buf, sizeof buf)) cpuNs += strtoull(buf, NULL, 10);
        snprintf(path, sizeof path, "/proc/%s/task/%s/status", pid, e->d_name);
        if (readFile(path, buf, sizeof buf)) {
            long long v = fieldAfter(buf, "\nvoluntary_ctxt_switches:");
            long long nv = fieldAfter(buf, "\nnonvoluntary_ctxt_switches:");
            if (v > 0) switches += v;
            if (nv > 0) switches += nv;
        }
        ++threads;
    }
    closedir(dir);

    snprintf(path, sizeof path, "/proc/%s/smaps_rollup", pid);
    long long rss = -1, pss = -1, anon = -1;
    if (readFile(path, buf, sizeof buf)) {
        rss = fieldAfter(buf, "\nRss:");
        pss = fieldAfter(buf, "\nPss:");
        anon = fieldAfter(buf, "\nAnonymous:");
    }
    printf("%llu %llu %llu %lld %lld %lld %d\n", utime + stime, cpuNs, switches, rss, pss, anon,
           threads);
    return 0;
}
