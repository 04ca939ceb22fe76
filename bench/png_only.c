/* The least a render must do, as a yardstick for its fixed cost: a program that writes a
 * 200 x 200 RGB PNG, black with seven coloured points (the picture of bench/few_points.PAR),
 * with libpng and the render's own settings (filter Up, zlib level 1, run-length strategy),
 * through a temporary file renamed over the name as the render writes its pictures.
 *   cc -O2 bench/png_only.c -o png_only -lpng && ./png_only picture.png
 */
#include <png.h>
#include <stdio.h>
#include <zlib.h>

enum { kWidth = 200, kHeight = 200 };

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s PICTURE.png\n", argv[0]);
        return 2;
    }
    static unsigned char pixels[kHeight][kWidth * 3];
    for (int i = 0; i < 7; ++i) {
        unsigned char* p = &pixels[40 + 20 * i][(30 + 22 * i) * 3];
        p[0] = 255;
        p[1] = (unsigned char)(40 * i);
        p[2] = 0;
    }

    char temporary[4096];
    if (snprintf(temporary, sizeof temporary, "%s.partial", argv[1]) >= (int)sizeof temporary) {
        fprintf(stderr, "name too long: %s\n", argv[1]);
        return 2;
    }
    FILE* file = fopen(temporary, "wb");
    if (!file) {
        perror(temporary);
        return 1;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    if (!info || setjmp(png_jmpbuf(png))) {
        fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    png_init_io(png, file);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < kHeight; ++y) png_write_row(png, pixels[y]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    if (fclose(file) != 0 || rename(temporary, argv[1]) != 0) {
        perror(argv[1]);
        return 1;
    }
    return 0;
}
