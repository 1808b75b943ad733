/*
 * Turns an image into a TSPL BITMAP command. stb_image decodes a file or memory buffer to RGBA,
 * fromRgba thresholds each pixel into a one-bit-per-dot raster, and command puts the position,
 * size and mode header in front.
 */
#include "TsplBitmap.h"

#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace tspl {

namespace {

// A dot of colour c with coverage alpha, laid over white paper.
double overWhite(int colour, int alpha)
{
    // Blends against white: colour 0 at alpha 128 gives 127, and alpha 0 gives 255 whatever the
    // colour.
    return colour * alpha / 255.0 + 255.0 * (1.0 - alpha / 255.0);
}

} // namespace

bool TsplBitmap::isLight(int red, int green, int blue)
{
    // The sum is truncated and must exceed 128, so mid grey 128,128,128 counts as dark.
    const int luminance = int(green * 0.587 + red * 0.299 + blue * 0.114);
    return luminance > 128;
}

MonoRaster TsplBitmap::fromRgba(const unsigned char *rgba, int width, int height)
{
    MonoRaster raster;
    if (!rgba || width <= 0 || height <= 0)
        return raster;
    // Rows are padded to whole bytes; a width of 10 gives 2 bytes per row with 6 unused bits.
    raster.bytesPerRow = (width + 7) / 8;
    raster.rows = height;
    // Start all white so the padding of the last byte of each row stays blank.
    raster.bytes.assign(std::size_t(raster.bytesPerRow) * std::size_t(height), 0xFF);
    for (int y = 0; y < height; ++y) {
        unsigned char *row = raster.bytes.data() + std::size_t(y) * raster.bytesPerRow;
        for (int x = 0; x < width; ++x) {
            const unsigned char *dot = rgba + (std::size_t(y) * width + x) * 4;
            const int alpha = dot[3];
            // Opaque dots keep their exact integer colour.
            const bool light = alpha == 255
                                   ? isLight(dot[0], dot[1], dot[2])
                                   : isLight(int(overWhite(dot[0], alpha)), int(overWhite(dot[1], alpha)),
                                             int(overWhite(dot[2], alpha)));
            if (!light)
                row[x / 8] &= static_cast<unsigned char>(~(0x80u >> (x % 8)));
        }
    }
    return raster;
}

std::string TsplBitmap::command(const MonoRaster &raster, double x, double y, int mode)
{
    char header[128];
    // Coordinates are rounded to whole dots, and the header gives the width in bytes, not dots.
    std::snprintf(header, sizeof header, "BITMAP %.0f,%.0f,%d,%d,%d,", std::round(x), std::round(y),
                  raster.bytesPerRow, raster.rows, mode);
    std::string text(header);
    // The raster follows the header's last comma as raw binary, and the command ends in CRLF.
    text.append(reinterpret_cast<const char *>(raster.bytes.data()), raster.bytes.size());
    text.append("\r\n");
    return text;
}

bool TsplBitmap::commandFromMemory(const unsigned char *data, std::size_t size, double x, double y,
                                   std::string *out, int mode)
{
    // The limit keeps the int conversion passed to stb_image from overflowing.
    if (!data || !out || size == 0 || size > std::size_t(0x7fffffff))
        return false;
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void *)> pixels(
        stbi_load_from_memory(data, int(size), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels || width <= 0 || height <= 0)
        return false;
    *out = command(fromRgba(pixels.get(), width, height), x, y, mode);
    return true;
}

bool TsplBitmap::commandFromFile(const std::string &path, double x, double y, std::string *out, int mode)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return commandFromMemory(bytes.data(), bytes.size(), x, y, out, mode);
}

} // namespace tspl
