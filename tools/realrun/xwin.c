/* Finds or closes top-level windows by name on an X display, for the
   scripts that run the real game under a virtual display.
     xwin count NAME   prints how many windows carry the name
     xwin close NAME   asks each of them to close, as a window manager's
                       close button does (WM_DELETE_WINDOW); exit 1 if none
     xwin focus NAME   gives it the input focus; exit 1 if none
     xwin unfocus -    takes the input focus from every window, as clicking
                       on the desktop does
     xwin id NAME      prints the id of the first viewable one; exit 1 if none
     xwin shot NAME FILE
                       writes what the first viewable one shows as a binary
                       PPM picture; exit 1 if none */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum Action { Count, Close, Focus, Id, Shot, Position };

static Window firstFound = 0;

/* Windows come and go while the tree is walked (a game starting or closing);
   one that vanished midway is simply not counted. */
static int IgnoreError(Display* display, XErrorEvent* error)
{
    (void)display;
    (void)error;
    return 0;
}

static int Visit(Display* display, Window window, const char* name, int action, Atom protocols, Atom deleteWindow)
{
    int found = 0;
    char* windowName = NULL;
    /* A name in UTF-8 (as SDL's message boxes set it) is no plain string to
       XFetchName: the raw property is read then, as an ASCII name's bytes
       are the same. */
    int fromProperty = 0;
    if (!XFetchName(display, window, &windowName) || !windowName) {
        XTextProperty property;
        if (XGetWMName(display, window, &property) && property.value) {
            windowName = strndup((const char*)property.value, property.nitems);
            fromProperty = 1;
            XFree(property.value);
        }
    }
    if (windowName) {
        if (strcmp(windowName, name) == 0) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
                found = 1;
                if (!firstFound) firstFound = window;
                if (action == Focus) XSetInputFocus(display, window, RevertToNone, CurrentTime);
                if (action == Close) {
                    XEvent event;
                    memset(&event, 0, sizeof event);
                    event.xclient.type = ClientMessage;
                    event.xclient.window = window;
                    event.xclient.message_type = protocols;
                    event.xclient.format = 32;
                    event.xclient.data.l[0] = (long)deleteWindow;
                    event.xclient.data.l[1] = CurrentTime;
                    XSendEvent(display, window, False, NoEventMask, &event);
                }
            }
        }
        if (fromProperty)
            free(windowName);
        else
            XFree(windowName);
    }
    Window root, parent, *children = NULL;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            found += Visit(display, children[i], name, action, protocols, deleteWindow);
        if (children) XFree(children);
    }
    return found;
}

static int ShotOf(Display* display, Window window, const char* file)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return 1;
    XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height, AllPlanes,
                              ZPixmap);
    if (!image) return 1;
    FILE* out = fopen(file, "wb");
    if (!out) {
        XDestroyImage(image);
        return 1;
    }
    fprintf(out, "P6\n%d %d\n255\n", attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const unsigned char rgb[3] = {(unsigned char)((pixel & image->red_mask) >> 16),
                                          (unsigned char)((pixel & image->green_mask) >> 8),
                                          (unsigned char)(pixel & image->blue_mask)};
            fwrite(rgb, 1, 3, out);
        }
    fclose(out);
    XDestroyImage(image);
    return 0;
}

int main(int argc, char** argv)
{
    int action = -1;
    if (argc == 3 && strcmp(argv[1], "count") == 0) action = Count;
    if (argc == 3 && strcmp(argv[1], "close") == 0) action = Close;
    if (argc == 3 && strcmp(argv[1], "focus") == 0) action = Focus;
    if (argc == 3 && strcmp(argv[1], "unfocus") == 0) action = -2;
    if (argc == 3 && strcmp(argv[1], "wm") == 0) action = -3;
    if (argc == 3 && strcmp(argv[1], "other") == 0) action = -4;
    if (argc == 3 && strcmp(argv[1], "id") == 0) action = Id;
    if (argc == 3 && strcmp(argv[1], "pos") == 0) action = Position;
    if (argc == 4 && strcmp(argv[1], "shot") == 0) action = Shot;
    if (action == -1) {
        fprintf(stderr, "usage: xwin count|close|focus|id|pos NAME, xwin shot NAME FILE, xwin unfocus|wm -, xwin other SECONDS\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xwin: cannot open the display\n");
        return 2;
    }
    if (action == -4) {
        /* Another program's window takes the focus for a while, as when the
           player turns to something else. */
        Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
        XStoreName(display, other, "Other");
        XMapRaised(display, other);
        XSync(display, False);
        for (int i = 0; i < 20; ++i) {
            usleep(100000);
            XSetInputFocus(display, other, RevertToPointerRoot, CurrentTime);
            XSync(display, False);
        }
        sleep((unsigned)atoi(argv[2]));
        XDestroyWindow(display, other);
        XCloseDisplay(display);
        return 0;
    }
    if (action == -3) {
        /* A window manager that follows the desktop conventions announces
           itself on the root window. */
        Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = NULL;
        int found = check != None &&
                    XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                       &type, &format, &count, &after, &data) == Success &&
                    count > 0;
        if (data) XFree(data);
        XCloseDisplay(display);
        return found ? 0 : 1;
    }
    if (action == -2) {
        XSetInputFocus(display, None, RevertToNone, CurrentTime);
        XSync(display, False);
        XCloseDisplay(display);
        return 0;
    }
    XSetErrorHandler(IgnoreError);
    const int found = Visit(display, DefaultRootWindow(display), argv[2], action,
                            XInternAtom(display, "WM_PROTOCOLS", False), XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSync(display, False);
    int result = action != Count && found == 0 ? 1 : 0;
    if (action == Count) printf("%d\n", found);
    if (action == Id && firstFound) printf("%lu\n", (unsigned long)firstFound);
    if (action == Shot && firstFound) result = ShotOf(display, firstFound, argv[3]);
    if (action == Position && firstFound) {
        /* Where the window's own area starts on the screen, inside any frame
           the window manager put around it. */
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(display, firstFound, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        printf("%d %d\n", x, y);
    }
    XCloseDisplay(display);
    return result;
}
