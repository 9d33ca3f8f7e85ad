// Where a style puts its image and text inside the padded rect: scaled down to fit, never up, and placed
// by the image position and the alignment.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "Runtime/IMGUI/GUIStyleDraw.h"

namespace
{
struct ContentCase
{
    const char* name;
    GUIRect content;
    Vector2f image, text;
    // As used below, image position 0 is image left, 1 image above, 2 image only and 3 text only.
    // Alignment 0 is upper left, 4 the middle and 8 lower right.
    int imagePosition, alignment;
    GUIRect expectedImage, expectedText;
};

// The smaller of image and text is centred on the other: beside a 20 pixel image, text 16 high
// starts at (20 - 16) / 2 = 2, and an 8 pixel image beside text 16 high moves down by 4. Halves
// round up: (101 - 30) / 2 = 35.5 becomes 36.
const ContentCase kCases[] = {
    // min(32 / 64, (120 - 100) / 64) = 20 / 64: a 20 × 20 image, the text one pixel after it.
    {"image left, scaled", GUIRect(0, 0, 120, 32), Vector2f(64, 64), Vector2f(100, 16), 0, 0, GUIRect(0, 0, 20, 20),
     GUIRect(21, 2, 100, 16)},
    {"small image left, never enlarged", GUIRect(10, 10, 200, 40), Vector2f(8, 8), Vector2f(50, 16), 0, 0,
     GUIRect(10, 14, 8, 8), GUIRect(19, 10, 50, 16)},
    {"lower right, flush", GUIRect(0, 0, 100, 50), Vector2f(0, 0), Vector2f(30, 10), 3, 8, GUIRect(),
     GUIRect(70, 40, 30, 10)},
    {"middle centre, rounded", GUIRect(0, 0, 101, 51), Vector2f(0, 0), Vector2f(30, 10), 3, 4, GUIRect(),
     GUIRect(36, 21, 30, 10)},
    {"image above, centred", GUIRect(0, 0, 100, 100), Vector2f(20, 20), Vector2f(60, 10), 1, 0, GUIRect(20, 0, 20, 20),
     GUIRect(0, 20, 60, 10)},
    {"image only", GUIRect(0, 0, 10, 40), Vector2f(20, 20), Vector2f(60, 10), 2, 0, GUIRect(0, 0, 10, 10), GUIRect()},
};

class GUIContentRectsTest : public ::testing::TestWithParam<ContentCase>
{
};
} // namespace

TEST_P(GUIContentRectsTest, PlacesTheImageAndTheText)
{
    const ContentCase& c = GetParam();
    const GUIContentRects rects =
        CalcGUIContentRects(c.content, c.image, c.text, c.imagePosition, c.alignment, Vector2f(0, 0));
    EXPECT_EQ(c.expectedImage, rects.image) << rects.image.x << ", " << rects.image.y << ", " << rects.image.width;
    EXPECT_EQ(c.expectedText, rects.text) << rects.text.x << ", " << rects.text.y << ", " << rects.text.width;
}

INSTANTIATE_TEST_SUITE_P(Cases, GUIContentRectsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ContentCase>& info)
                         {
                             std::string name = info.param.name;
                             // Test names may hold just letters, digits and underscores, so "image
                             // only" becomes "image_only". Two cases must not end up with the same
                             // name. The cast keeps negative char values out of isalnum, where
                             // they are undefined.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(GUIContentRects, TheContentOffsetMovesBothRects)
{
    const GUIContentRects rects =
        CalcGUIContentRects(GUIRect(0, 0, 100, 20), Vector2f(0, 0), Vector2f(10, 10), 3, 0, Vector2f(5, -3));
    EXPECT_EQ(GUIRect(5, -3, 10, 10), rects.text);
    // The offset shifts the placement but not the measured size, so the total width stays 10.
    EXPECT_FLOAT_EQ(10.0f, rects.total.x);
}
