/* A picture of what the X server shows: the whole screen, or a rectangle of it, as a PNG file
 * (RGB, 8 bits a channel). Two pictures of the same rectangle are byte for byte the same file
 * when the screen showed the same there, so a scripted test compares them with cmp.
 * Usage: screen_shot <file.png> [x y width height] ; uses $DISPLAY. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>

static int channel(unsigned long pixel, unsigned long mask) {
    int shift = 0;
    if (!mask) return 0;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return (int)(((pixel >> shift) & mask) * 255 / mask);
}

static int writePng(const char* path, XImage* image, int width, int height) {
    FILE* file = fopen(path, "wb");
    if (!file) return 0;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    unsigned char* row = malloc((size_t)width * 3);
    if (!png || !info || !row || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        free(row);
        fclose(file);
        return 0;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            row[3 * x] = (unsigned char)channel(pixel, image->red_mask);
            row[3 * x + 1] = (unsigned char)channel(pixel, image->green_mask);
            row[3 * x + 2] = (unsigned char)channel(pixel, image->blue_mask);
        }
        png_write_row(png, row);
    }
    png_write_end(png, NULL);
    png_destroy_write_struct(&png, &info);
    free(row);
    return fclose(file) == 0;
}

int main(int argc, char** argv) {
    if (argc != 2 && argc != 6) {
        fprintf(stderr, "usage: %s <file.png> [x y width height]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "cannot open display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes screen;
    XGetWindowAttributes(display, root, &screen);
    int x = 0, y = 0, width = screen.width, height = screen.height;
    if (argc == 6) {
        x = atoi(argv[2]);
        y = atoi(argv[3]);
        width = atoi(argv[4]);
        height = atoi(argv[5]);
    }
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > screen.width || y + height > screen.height) {
        fprintf(stderr, "the rectangle %d %d %d %d does not lie on the screen\n", x, y, width, height);
        XCloseDisplay(display);
        return 2;
    }
    XImage* image = XGetImage(display, root, x, y, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (!image) {
        fprintf(stderr, "could not read the screen\n");
        XCloseDisplay(display);
        return 1;
    }
    const int written = writePng(argv[1], image, width, height);
    XDestroyImage(image);
    XCloseDisplay(display);
    if (!written) {
        fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
