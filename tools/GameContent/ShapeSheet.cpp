/*
 * Turns a shape sheet's text into one RGBA page of equal cells, one cell a sprite. The sheet is
 * parsed first into a list of shapes per cell, since the page's height depends on how many sprites
 * there are; only then is the buffer made and drawn. A cell's position in the list is its sprite
 * id, so names and cells must grow together. Drawing tests the centre of each pixel against a
 * shape's signed distance, without smoothing edges, and later shapes paint over earlier ones.
 */
#include "tools/GameContent/ShapeSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "tools/Player/SampleColourGrid.h"

namespace
{
// The cell limit applies to the size written in the sheet, before scaling; the page limit applies
// to the scaled width and height as well.
const int kLargestCell = 512;
const int kLargestPage = 2048;

struct Shape
{
    enum Kind
    {
        kRect,
        kCircle,
        kEllipse,
        kPolygon
    } kind = kRect;
    std::vector<float> points; // rect: x y w h; circle: cx cy r; ellipse: cx cy rx ry; polygon: x y pairs
    float fill[4] = {0, 0, 0, 0};
    float outline[4] = {0, 0, 0, 0};
    // Zero means no outline; ReadShape refuses a written width of zero.
    float outlineWidth = 0;
};

// The whole word must be a finite number, so "12px", "inf" and an empty word fail. ReadShape
// relies on this to find where a run of numbers ends. The value is overwritten even on failure.
bool Number(const std::string& word, float& value)
{
    char* end = nullptr;
    value = std::strtof(word.c_str(), &end);
    return end != word.c_str() && *end == '\0' && std::isfinite(value);
}

// The point is projected on the segment and clamped to its ends; length is the squared length. For
// the point (5,3) and the segment (0,0) to (4,0), t is 20/16, clamped to 1, so the distance runs
// to (4,0): about 3.16. A segment of no length counts as its first point.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay, length = dx * dx + dy * dy;
    const float t = length > 0 ? std::min(1.0f, std::max(0.0f, ((px - ax) * dx + (py - ay) * dy) / length)) : 0;
    const float x = ax + t * dx - px, y = ay + t * dy - py;
    return std::sqrt(x * x + y * y);
}

// Negative inside, the distance to the edge in pixels (the ellipse's is an estimate near its edge).
float SignedDistance(const Shape& shape, float x, float y)
{
    const std::vector<float>& p = shape.points;
    switch (shape.kind)
    {
    case Shape::kRect:
    {
        // Each value is negative between its pair of sides, and the larger one belongs to the
        // nearer side. In a rect 0 0 10 6 the point (2,3) gives -2 and -3, so the result is -2.
        // Outside, only the positive parts count, which gives the true distance at corners.
        const float dx = std::max(p[0] - x, x - (p[0] + p[2])), dy = std::max(p[1] - y, y - (p[1] + p[3]));
        return dx <= 0 && dy <= 0
                   ? std::max(dx, dy)
                   : std::sqrt(std::max(dx, 0.0f) * std::max(dx, 0.0f) + std::max(dy, 0.0f) * std::max(dy, 0.0f));
    }
    case Shape::kCircle:
        return std::sqrt((x - p[0]) * (x - p[0]) + (y - p[1]) * (y - p[1])) - p[2];
    case Shape::kEllipse:
    {
        // The point is scaled so that the ellipse becomes a unit circle, then the result is scaled
        // back by the smaller radius. With radii 10 and 4, a point 5 along the long axis gives
        // (0.5 - 1) * 4 = -2. The sign is exact, and it decides what is painted.
        const float u = (x - p[0]) / p[2], v = (y - p[1]) / p[3];
        return (std::sqrt(u * u + v * v) - 1) * std::min(p[2], p[3]);
    }
    case Shape::kPolygon:
    {
        // Even-odd rule: each edge that a ray towards larger x crosses flips the state, so an area
        // enclosed twice is outside.
        bool inside = false;
        float nearest = 1e30f;
        const size_t count = p.size() / 2;
        // Starting j at the last corner includes the closing edge, so a sheet need not repeat the
        // first corner.
        for (size_t i = 0, j = count - 1; i < count; j = i++)
        {
            const float xi = p[i * 2], yi = p[i * 2 + 1], xj = p[j * 2], yj = p[j * 2 + 1];
            // The strict comparison on both ends counts a shared corner once and skips level
            // edges, so the division never has a zero divisor.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                inside = !inside;
            nearest = std::min(nearest, SegmentDistance(x, y, xi, yi, xj, yj));
        }
        return inside ? -nearest : nearest;
    }
    }
    return 1;
}

// "<numbers...> fill r g b [a] [outline r g b [a] width]" after the shape's keyword.
bool ReadShape(const std::vector<std::string>& words, Shape& shape, std::string& error)
{
    static const struct
    {
        const char* word;
        Shape::Kind kind;
        size_t count; // 0: an even number of at least six
    } kKinds[] = {{"rect", Shape::kRect, 4},
                  {"circle", Shape::kCircle, 3},
                  {"ellipse", Shape::kEllipse, 4},
                  {"polygon", Shape::kPolygon, 0},
                  {"star", Shape::kPolygon, 5}};
    size_t i = 1;
    std::vector<float> numbers;
    float value = 0;
    // The run ends at the first word that is not a number, which must be "fill"; i stays there for
    // the colours.
    while (i < words.size() && Number(words[i], value))
        numbers.push_back(value), ++i;
    bool known = false;
    for (const auto& kind : kKinds)
        if (words[0] == kind.word)
        {
            known = true;
            shape.kind = kind.kind;
            // A star is checked here for its five written numbers, before they are replaced by
            // corners.
            if (kind.count ? numbers.size() != kind.count : numbers.size() < 6 || numbers.size() % 2 != 0)
                return (error = "'" + words[0] + "' takes " +
                                (kind.count ? std::to_string(kind.count) + " numbers" : "three or more x y corners")),
                       false;
        }
    if (!known)
        return (error = "expected 'rect', 'circle', 'ellipse', 'polygon' or 'star', not '" + words[0] + "'"), false;
    // A star's numbers are centre x, centre y, the radius of its tips, the radius of the corners
    // between them, and the number of points. It becomes a plain polygon here, so the drawing code
    // needs no star case.
    if (words[0] == "star")
    {
        const int points = int(numbers[4]);
        if (points < 2 || points > 32 || !(numbers[2] > 0) || !(numbers[3] > 0))
            return (error = "a star has 2 to 32 points and radii above 0"), false;
        std::vector<float> corners;
        for (int k = 0; k < points * 2; ++k)
        {
            // The first corner lies at 90 degrees and each step is 180 degrees divided by the
            // points: five points give ten corners, 36 degrees apart, with the two radii taking
            // turns.
            const float angle = 3.14159265f * (0.5f + float(k) / float(points));
            const float radius = k % 2 ? numbers[3] : numbers[2];
            corners.push_back(numbers[0] + radius * std::cos(angle));
            corners.push_back(numbers[1] + radius * std::sin(angle));
        }
        numbers = corners;
    }
    // SignedDistance divides by an ellipse's radii, so zero must be refused here.
    if ((shape.kind == Shape::kRect && (!(numbers[2] > 0) || !(numbers[3] > 0))) ||
        (shape.kind == Shape::kCircle && !(numbers[2] > 0)) ||
        (shape.kind == Shape::kEllipse && (!(numbers[2] > 0) || !(numbers[3] > 0))))
        return (error = "sizes and radii are above 0"), false;
    shape.points = numbers;
    // The colours: "fill" first, then an optional "outline" with its width last.
    auto colour = [&](float rgba[4], bool withWidth) -> bool
    {
        std::vector<float> parts;
        while (i < words.size() && Number(words[i], value))
            parts.push_back(value), ++i;
        const size_t extra = withWidth ? 1 : 0;
        // Three numbers are r g b and a fourth is alpha, with the width after them for an outline.
        // So "outline 1 0 0 2" is opaque red of width 2, and a fifth number would make the fourth
        // one alpha.
        if (parts.size() != 3 + extra && parts.size() != 4 + extra)
            return false;
        rgba[3] = 1;
        for (size_t c = 0; c < parts.size() - extra; ++c)
        {
            if (parts[c] < 0 || parts[c] > 1)
                return false;
            rgba[c] = parts[c];
        }
        if (withWidth)
            shape.outlineWidth = parts.back();
        return !withWidth || shape.outlineWidth > 0;
    };
    // The comma expression steps past the keyword before the lambda starts reading numbers at i.
    if (i >= words.size() || words[i] != "fill" || !colour(shape.fill, (++i, false)))
        return (error = "expected 'fill r g b [a]' with colours in [0, 1]"), false;
    // Comparing i with the word count refuses anything left after the outline; a word other than
    // "outline" after the fill fails too.
    if (i < words.size() && (words[i] != "outline" || !colour(shape.outline, (++i, true)) || i != words.size()))
        return (error = "expected 'outline r g b [a] <width>' with colours in [0, 1] and a width above 0"), false;
    return true;
}

uint8_t Byte(float value)
{
    // Clamping comes before the conversion, so a value slightly above 1 from rounding cannot wrap
    // round to a dark byte. 0.5 becomes 127.5 and rounds to 128.
    return uint8_t(std::lround(std::min(1.0f, std::max(0.0f, value)) * 255.0f));
}

// A box, in the sheet's pixels, outside which the shape's distance is positive, with a margin that keeps
// rounding at its edge on the inside; false when the shape's numbers give none (a negative size).
bool Bounds(const Shape& shape, float box[4])
{
    // The box only saves work: DrawCell skips pixels outside it, so it may be too large but must
    // never cut into the shape. On false, every pixel of the cell is tested.
    const std::vector<float>& p = shape.points;
    switch (shape.kind)
    {
    case Shape::kRect:
        if (p[2] < 0 || p[3] < 0)
            return false;
        box[0] = p[0], box[1] = p[1], box[2] = p[0] + p[2], box[3] = p[1] + p[3];
        break;
    case Shape::kCircle:
        if (p[2] < 0)
            return false;
        box[0] = p[0] - p[2], box[1] = p[1] - p[2], box[2] = p[0] + p[2], box[3] = p[1] + p[2];
        break;
    case Shape::kEllipse:
        if (p[2] <= 0 || p[3] <= 0)
            return false;
        box[0] = p[0] - p[2], box[1] = p[1] - p[3], box[2] = p[0] + p[2], box[3] = p[1] + p[3];
        break;
    case Shape::kPolygon:
        // The box starts as the first corner, not as zero, so a polygon away from the origin does
        // not get a box that stretches back to it.
        box[0] = box[2] = p[0], box[1] = box[3] = p[1];
        for (size_t i = 0; i + 1 < p.size(); i += 2)
        {
            box[0] = std::min(box[0], p[i]), box[2] = std::max(box[2], p[i]);
            box[1] = std::min(box[1], p[i + 1]), box[3] = std::max(box[3], p[i + 1]);
        }
        break;
    }
    const float margin = 0.01f;
    box[0] -= margin, box[1] -= margin, box[2] += margin, box[3] += margin;
    return true;
}

// Paints a colour over a pixel, blending by its alpha.
void Paint(uint8_t* pixel, const float rgba[4])
{
    // Colours are stored unmultiplied, hence the division by the resulting alpha. Half-transparent
    // red over opaque blue gives red 128, blue 128, alpha 255; over an empty pixel it stays full
    // red with alpha 128. When the result has no alpha at all, the test on out avoids dividing by
    // zero.
    const float a = rgba[3], below = pixel[3] / 255.0f;
    const float out = a + below * (1 - a);
    for (int c = 0; c < 3; ++c)
        pixel[c] = out > 0 ? Byte((rgba[c] * a + pixel[c] / 255.0f * below * (1 - a)) / out) : 0;
    pixel[3] = Byte(out);
}

// Each page pixel samples the sheet at its centre, in the sheet's own pixels (a page drawn at a scale has
// `scale` page pixels to a sheet pixel).
void DrawCell(const std::vector<Shape>& shapes, int index, int scale, GridCollectionPage& page)
{
    const int width = page.columns * page.cell, height = page.rows * page.cell;
    // With 4 columns, 2 rows and a cell of 32, index 5 is the second cell of the second row: left
    // is 32 and bottom is 64 - 2 * 32 = 0. Index 1 has the same left but bottom 32. Inside a cell,
    // y grows upwards.
    const int left = (index % page.columns) * page.cell;
    // Rows of the buffer run from the bottom of the page; cells are counted from its top.
    const int bottom = height - (index / page.columns + 1) * page.cell;
    for (const Shape& shape : shapes)
    {
        float box[4];
        const bool bounded = Bounds(shape, box);
        for (int y = 0; y < page.cell; ++y)
            for (int x = 0; x < page.cell; ++x)
            {
                // At scale 2 the first two page pixels sample at 0.25 and 0.75, both within the
                // first sheet pixel, which is where the finer edges come from.
                const float sx = (float(x) + 0.5f) / float(scale), sy = (float(y) + 0.5f) / float(scale);
                if (bounded && (sx < box[0] || sx > box[2] || sy < box[1] || sy > box[3]))
                    continue;
                const float distance = SignedDistance(shape, sx, sy);
                if (distance > 0)
                    continue;
                uint8_t* pixel = &page.pixels[size_t(((bottom + y) * width + left + x) * 4)];
                // The outline lies inside the edge, so it does not enlarge the shape, and its
                // width is in sheet pixels, so it grows with the scale. It is painted instead of
                // the fill: a translucent outline shows what lay below the shape, not the fill.
                Paint(pixel, shape.outlineWidth > 0 && -distance < shape.outlineWidth ? shape.outline : shape.fill);
            }
    }
}
} // namespace

// Names and page are cleared at the start, and a failure can leave part of the sheet in them, so
// callers may use them only on true.
bool DrawShapeSheet(const std::string& text, const std::string& origin, std::vector<std::string>& names,
                    GridCollectionPage& page, std::string& error, int scale)
{
    if (scale < 1)
        return (error = origin + ": a page is drawn at a whole scale of 1 or more"), false;
    std::istringstream stream(text);
    std::string line;
    int lineNumber = 0;
    std::vector<std::vector<Shape>> cells;
    names.clear();
    page = GridCollectionPage();
    // Takes the number of the line being read, so it suits errors inside the loop; checks on the
    // whole sheet name only the origin.
    auto fail = [&](const std::string& reason)
    {
        error = origin + ":" + std::to_string(lineNumber) + ": " + reason;
        return false;
    };
    while (std::getline(stream, line))
    {
        ++lineNumber;
        std::istringstream wordStream(line.substr(0, line.find('#')));
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;)
            words.push_back(word);
        if (words.empty())
            continue;
        float numbers[3] = {0, 0, 0};
        if (words[0] == "page")
        {
            // A nonzero cell means the page line has been read, so a second one is refused. Four
            // cells of 512 just fill the 2048 limit; five do not.
            if (page.cell || words.size() != 4 || !Number(words[1], numbers[0]) || !Number(words[2], numbers[1]) ||
                !Number(words[3], numbers[2]) || numbers[0] < 1 || numbers[0] > kLargestCell || numbers[1] < 1 ||
                numbers[0] * numbers[1] > kLargestPage || !(numbers[2] > 0) || numbers[0] != std::floor(numbers[0]) ||
                numbers[1] != std::floor(numbers[1]))
                return fail("expected one 'page <cell pixels> <cells a row> <pixels a unit>' with whole sizes up to a "
                            "page of " +
                            std::to_string(kLargestPage) + " pixels");
            page.cell = int(numbers[0]);
            page.columns = int(numbers[1]);
            page.pixelsPerUnit = numbers[2];
        }
        else if (!page.cell)
            return fail("the sheet starts with its 'page' line");
        else if (words[0] == "sprite")
        {
            // "sprite <name> at <id>" places a sprite at a fixed id, leaving the cells before it blank, so
            // that sections of the sheet written apart keep their ids whatever comes before them.
            float id = 0;
            if ((words.size() != 2 && words.size() != 4) ||
                (words.size() == 4 && (words[2] != "at" || !Number(words[3], id) || id != std::floor(id))))
                return fail("expected 'sprite <name>' or 'sprite <name> at <id>'");
            // Blank cells have empty names, which no written word can equal, so they never count
            // as duplicates.
            if (std::find(names.begin(), names.end(), words[1]) != names.end())
                return fail("sprite '" + words[1] + "' is drawn twice");
            // An id equal to the current count is allowed and adds no blanks. A negative id also
            // fails here.
            if (words.size() == 4 && id < float(names.size()))
                return fail("sprite '" + words[1] + "' at " + words[3] + ": the sheet already holds " +
                            std::to_string(names.size()) + " sprites");
            // Checked before the filling loop, so a huge id cannot make it grow the lists without
            // end.
            if (id > float(kLargestPage))
                return fail("sprite '" + words[1] + "' at " + words[3] + " is past any page");
            // With three sprites so far, "at 6" adds blanks for ids 3, 4 and 5, and the sprite
            // takes 6.
            while (float(names.size()) < id)
            {
                names.emplace_back();
                cells.emplace_back();
            }
            names.push_back(words[1]);
            cells.emplace_back();
        }
        else if (cells.empty())
            return fail("a shape before any 'sprite' line");
        else
        {
            Shape shape;
            std::string reason;
            if (!ReadShape(words, shape, reason))
                return fail(reason);
            // A shape belongs to the latest sprite line, and its place in the list is its painting
            // order.
            cells.back().push_back(shape);
        }
    }
    if (names.empty())
        return (error = origin + ": the sheet draws no sprite"), false;
    // Rounds up, so a partly filled last row counts: 9 sprites in 4 columns give (9 + 3) / 4 = 3
    // rows.
    page.rows = int((names.size() + size_t(page.columns) - 1) / size_t(page.columns));
    // The cell and the pixels a unit grow together, so a sprite keeps its size in units: 32 / 16
    // and, at scale 2, 64 / 32 are both 2.
    page.cell *= scale;
    page.pixelsPerUnit *= float(scale);
    if (page.rows * page.cell > kLargestPage || page.columns * page.cell > kLargestPage)
        return (error = origin + ": the sprites do not fit a page of " + std::to_string(kLargestPage) + " pixels"),
               false;
    // Zero bytes are fully transparent, so blank cells and the unused end of the last row need no
    // drawing.
    page.pixels.assign(size_t(page.columns * page.cell) * size_t(page.rows * page.cell) * 4, 0);
    for (size_t i = 0; i < cells.size(); ++i)
        DrawCell(cells[i], int(i), scale, page);
    return true;
}
