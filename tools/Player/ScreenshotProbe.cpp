// Compares pixels of a PNG with expected colours, for checks of what the player showed:
//   norvo_screenshot_probe <png> <tolerance> <x>,<y>=<r>,<g>,<b>[/<tolerance>]...
// x and y count from the top left; a channel matches within the tolerance (per point when given). Exit
// code 0 when every point matches, 1 when one does not (each is printed), 2 for bad arguments or a
// file that cannot be read.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
struct Point
{
    int x = 0, y = 0, rgb[3] = {0, 0, 0}, tolerance = 0;
};

bool ParsePoint(const char* text, int defaultTolerance, Point& point)
{
    point.tolerance = defaultTolerance;
    char slash = 0;
    int tolerance = 0;
    const int read = std::sscanf(text, "%d,%d=%d,%d,%d%c%d", &point.x, &point.y, &point.rgb[0], &point.rgb[1],
                                 &point.rgb[2], &slash, &tolerance);
    if (read == 7 && slash == '/' && tolerance >= 0)
        point.tolerance = tolerance;
    return read == 5 || (read == 7 && slash == '/' && tolerance >= 0);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: %s <png> <tolerance> <x>,<y>=<r>,<g>,<b>[/<tolerance>]...\n", argv[0]);
        return 2;
    }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1]))
    {
        std::fprintf(stderr, "%s: cannot read: %s\n", argv[1], image.message);
        return 2;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
    {
        std::fprintf(stderr, "%s: cannot decode: %s\n", argv[1], image.message);
        return 2;
    }
    const int tolerance = std::atoi(argv[2]);
    int mismatches = 0;
    for (int i = 3; i < argc; ++i)
    {
        Point point;
        if (!ParsePoint(argv[i], tolerance, point) || point.x < 0 || point.y < 0 || point.x >= int(image.width) ||
            point.y >= int(image.height))
        {
            std::fprintf(stderr, "'%s' is not a point of the %ux%u image as x,y=r,g,b[/tolerance]\n", argv[i],
                         image.width, image.height);
            return 2;
        }
        const unsigned char* pixel = &pixels[(size_t(point.y) * image.width + size_t(point.x)) * 3];
        bool matches = true;
        for (int c = 0; c < 3; ++c)
            matches = matches && std::abs(int(pixel[c]) - point.rgb[c]) <= point.tolerance;
        if (!matches)
        {
            std::printf("%d,%d is %d,%d,%d, expected %d,%d,%d within %d\n", point.x, point.y, pixel[0], pixel[1],
                        pixel[2], point.rgb[0], point.rgb[1], point.rgb[2], point.tolerance);
            ++mismatches;
        }
    }
    std::printf("%d of %d points match\n", argc - 3 - mismatches, argc - 3);
    return mismatches ? 1 : 0;
}
