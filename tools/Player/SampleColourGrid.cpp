/*
 * Draws a sheet of solid-coloured square cells and writes a quad definition for each into a sprite
 * collection. MakeColourGrid parses the words, FillPage paints the cells, and WriteGridCollection
 * stores the sheet as PNG in the page object before it writes the definitions. Painting and
 * definitions share one numbering, left to right and from the top row down, so a name's index is
 * also its cell. WriteGridCollection can also be called by itself with a page filled elsewhere.
 */
#include "tools/Player/SampleColourGrid.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/TexturesText/Image/ImageReference.h"
#include "Runtime/TexturesText/ImageFile/ImageEncoding.h"
#include "tools/SceneBuilder/SceneBuilder.h"
#include "tools/SceneBuilder/SerializedFieldEditor.h"

namespace
{
// Keeps texture lookups off the neighbouring cell.
const float kNudge = 0.001f;
// Two triangles over the quad's bottom-left, bottom-right, top-left and top-right vertices.
const char* const kQuadIndices[] = {"0", "3", "1", "2", "3", "0"};

// One entry of the sheet; its colour parts are in [0, 1], as checked while parsing.
struct Cell
{
    std::string name;
    float colour[3];
};

bool Number(const std::string& word, float& value)
{
    char* end = nullptr;
    value = std::strtof(word.c_str(), &end);
    return end != word.c_str() && *end == '\0';
}

std::string Text(float value)
{
    return std::to_string(value);
}

// The page: rows of cells from the top; the encoder takes the bottom row first.
GridCollectionPage FillPage(const std::vector<Cell>& cells, int cell, int columns, int rows)
{
    // The result has four bytes a pixel, bottom row first. Its pixelsPerUnit is left for the
    // caller to set.
    GridCollectionPage page;
    page.cell = cell;
    page.columns = columns;
    page.rows = rows;
    const int width = columns * cell, height = rows * cell;
    page.pixels.assign(static_cast<size_t>(width * height * 4), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Turns a bottom-up pixel row into a cell counted from the top. With 3 columns of
            // 8-pixel cells in 2 rows, y = 0 gives (16 - 1 - 0) / 8 = 1, so the row starts at
            // index 3. The division must come before the multiplication to drop the remainder.
            const size_t index = static_cast<size_t>((height - 1 - y) / cell * columns + x / cell);
            uint8_t* pixel = &page.pixels[static_cast<size_t>((y * width + x) * 4)];
            // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128. Places after the last cell
            // stay transparent black.
            if (index < cells.size())
                for (int c = 0; c < 3; ++c)
                    pixel[c] = static_cast<uint8_t>(cells[index].colour[c] * 255.0f + 0.5f);
            pixel[3] = index < cells.size() ? 255 : 0;
        }
    return page;
}

bool EncodePage(const GridCollectionPage& grid, std::string& png)
{
    const int width = grid.columns * grid.cell, height = grid.rows * grid.cell;
    // The image below points straight at these pixels, so a buffer that does not match the stated
    // size is refused first.
    if (grid.pixels.size() != static_cast<size_t>(width * height * 4))
        return false;
    ImageReference image(width, height, width * 4, kTexFormatRGBA32, const_cast<uint8_t*>(grid.pixels.data()));
    std::vector<uint8_t> bytes;
    if (!ConvertImageToPNGBuffer(image, bytes))
        return false;
    // The string is used as a byte container; copying by range keeps the zero bytes inside the
    // PNG.
    png.assign(bytes.begin(), bytes.end());
    return true;
}

// Binds an editor, a path prefix such as "definitions.2." and the error text. The two references
// mean it must not outlive either.
struct DefinitionWriter
{
    SerializedFieldEditor& editor;
    std::string prefix;
    std::string& error;

    bool Numbers(const std::string& field, const std::vector<std::string>& values)
    {
        return editor.SetNumbers(prefix + field, values, error);
    }
    bool Vector(const std::string& field, float x, float y, float z)
    {
        return Numbers(field, {Text(x), Text(y), Text(z)});
    }
};

bool WriteDefinition(DefinitionWriter& out, const std::string& name, int column, int row, int size, int width,
                     int height, float unit)
{
    // The quad is centred on its origin: 16 pixels at 1/16 unit each give corners at -0.5 and 0.5.
    const float half = size * unit * 0.5f;
    const float x = static_cast<float>(column * size), y = static_cast<float>(row * size);
    // Each edge is pulled inwards by the nudge: column 1 of 16-pixel cells on a 48-pixel page
    // spans 16.001/48 to 31.999/48.
    const float uLeft = (x + kNudge) / width, uRight = (x + size - kNudge) / width;
    // Rows count from the top but v grows upwards, so the cell's lower edge is the larger pixel
    // offset.
    const float vBottom = 1 - (y + size - kNudge) / height, vTop = 1 - (y + kNudge) / height;
    // The vertex order has to match kQuadIndices, which refers to these rows by number.
    const float corners[4][4] = {{-half, -half, uLeft, vBottom},
                                 {half, -half, uRight, vBottom},
                                 {-half, half, uLeft, vTop},
                                 {half, half, uRight, vTop}};
    if (!out.editor.SetString(out.prefix + "name", name, out.error))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!out.Vector("positions." + std::to_string(i), corners[i][0], corners[i][1], 0) ||
            !out.Numbers("uvs." + std::to_string(i), {Text(corners[i][2]), Text(corners[i][3])}))
            return false;
    for (int i = 0; i < 6; ++i)
        if (!out.Numbers("indices." + std::to_string(i), {kQuadIndices[i]}))
            return false;
    // Entry 0 is the centre and entry 1 the full size, hence twice the half. The trimmed and
    // untrimmed bounds are equal because the quad covers the whole cell.
    for (const char* bounds : {"bounds.", "untrimmedBounds."})
        if (!out.Vector(std::string(bounds) + "0", 0, 0, 0) ||
            !out.Vector(std::string(bounds) + "1", 2 * half, 2 * half, 0))
            return false;
    return out.Numbers("texelSize", {Text(unit), Text(unit)});
}
} // namespace

bool MakeColourGrid(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    const std::vector<std::string>& words = make.values;
    Object* page = words.empty() ? nullptr : builder.FindReference(words[0]);
    float cellSize = 0, columnCount = 0, pixelsPerUnit = 0;
    // Eight words are the four settings and one cell; each further cell adds four.
    if (!page || words.size() < 8 || (words.size() - 4) % 4 != 0 || !Number(words[1], cellSize) ||
        !Number(words[2], columnCount) || !Number(words[3], pixelsPerUnit) || cellSize < 1 || columnCount < 1 ||
        pixelsPerUnit <= 0)
        return (error = "expected '@page <cell pixels> <columns> <pixels a unit>' and cells of '<name> r g b'"), false;
    std::vector<Cell> cells;
    for (size_t i = 4; i < words.size(); i += 4)
    {
        Cell cell;
        cell.name = words[i];
        for (int c = 0; c < 3; ++c)
            if (!Number(words[i + 1 + c], cell.colour[c]) || cell.colour[c] < 0 || cell.colour[c] > 1)
                return (error = "cell '" + cell.name + "': a colour is three numbers in [0, 1]"), false;
        cells.push_back(cell);
    }
    // Fractions are cut off, so 16.7 becomes 16. The check for at least 1 above keeps the column
    // count from being a zero divisor.
    const int size = static_cast<int>(cellSize), columns = static_cast<int>(columnCount);
    // Rounds up, so a partly filled last row still counts: 7 cells in 3 columns give (7 + 2) / 3 =
    // 3 rows.
    const int rows = static_cast<int>((cells.size() + columns - 1) / columns);
    GridCollectionPage grid = FillPage(cells, size, columns, rows);
    grid.pixelsPerUnit = pixelsPerUnit;
    std::vector<std::string> names;
    for (const Cell& cell : cells)
        names.push_back(cell.name);
    return WriteGridCollection(object, *page, names, grid, error);
}

bool WriteGridCollection(Object& collection, Object& page, const std::vector<std::string>& names,
                         const GridCollectionPage& grid, std::string& error)
{
    std::string png;
    // Fewer names than cells are fine and leave the remaining cells without a definition; more
    // would point outside the page.
    if (names.size() > static_cast<size_t>(grid.columns * grid.rows) || !EncodePage(grid, png))
        return (error = "the page cannot be encoded"), false;
    SerializedFieldEditor pageEditor(page);
    // The page object carries the encoded PNG bytes in its m_Script field.
    if (!pageEditor.SetString("m_Script", png, error))
        return false;
    // The page is applied before the definitions are built, so an error further down leaves the
    // new image in place.
    pageEditor.Apply();

    SerializedFieldEditor editor(collection);
    const int size = grid.cell, columns = grid.columns;
    for (size_t i = 0; i < names.size(); ++i)
    {
        DefinitionWriter out{editor, "definitions." + std::to_string(i) + ".", error};
        // The same index arithmetic as in FillPage: with 3 columns, name 4 sits in column 1 of row
        // 1.
        const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        if (!WriteDefinition(out, names[i], column, row, size, columns * size, grid.rows * size,
                             1.0f / grid.pixelsPerUnit))
            return false;
    }
    // The collection gets a single page, referred to by instance ID.
    if (!editor.SetReferences("pngPages", {page.GetInstanceID()}, error))
        return false;
    editor.Apply();
    return true;
}
