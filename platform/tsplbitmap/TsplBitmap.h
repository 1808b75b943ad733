#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tspl {

// A picture reduced to one bit per dot as TSPL's BITMAP command carries it:
// rows top to bottom, the leftmost dot in the most significant bit, 1 = white.
struct MonoRaster
{
    int bytesPerRow = 0;
    int rows = 0;
    std::vector<unsigned char> bytes;
};

// Turns pictures into one TSPL "BITMAP x,y,width,height,mode," command.
class TsplBitmap
{
public:
    // The mode of the command: 1 (OR) puts the picture over what the label
    // already holds.
    static constexpr int kDefaultMode = 1;

    // 8-bit RGBA, row after row. Transparent dots count as the white of the
    // label; rows are rounded up to whole bytes, the padding white too.
    static MonoRaster fromRgba(const unsigned char *rgba, int width, int height);
    // Light (luminance above 128) gives 1, dark 0.
    static bool isLight(int red, int green, int blue);

    // Header, raster and "\r\n"; x and y in dots, rounded halves away from zero.
    static std::string command(const MonoRaster &raster, double x, double y, int mode = kDefaultMode);

    // Decodes any picture stb_image reads (PNG, BMP, JPEG, GIF, ...). False,
    // leaving *out alone, when the bytes are no picture.
    static bool commandFromMemory(const unsigned char *data, std::size_t size, double x, double y,
                                  std::string *out, int mode = kDefaultMode);
    static bool commandFromFile(const std::string &path, double x, double y, std::string *out,
                                int mode = kDefaultMode);
};

} // namespace tspl
