/* Hides or shows again every top-level window of the X display in $DISPLAY, as a
 * window manager does when a window is minimised and restored: the benchmark of the
 * windowed game uses it on its own virtual display, where the game is the only window.
 *
 *   window_map unmap|map
 */
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc != 2 || (strcmp(argv[1], "unmap") != 0 && strcmp(argv[1], "map") != 0)) {
        fprintf(stderr, "usage: window_map unmap|map\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "window_map: no display\n");
        return 1;
    }
    Window root_return, parent_return, *children = NULL;
    unsigned int n = 0;
    XQueryTree(d, DefaultRootWindow(d), &root_return, &parent_return, &children, &n);
    for (unsigned int i = 0; i < n; ++i) {
        if (argv[1][0] == 'u')
            XUnmapWindow(d, children[i]);
        else
            XMapWindow(d, children[i]);
    }
    if (children) XFree(children);
    XCloseDisplay(d);
    return 0;
}
