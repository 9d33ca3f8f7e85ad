// Preset text: the exact layout GetPreset writes, SetPreset reading it back line by line, the lines
// it skips, the header it insists on, and the attribute splitter.
#include <gtest/gtest.h>

#include <random>

#include "Tests/Runtime/ProceduralMaterials/ProceduralMaterialsTestFixture.h"

namespace
{
// The text GetPreset is expected to put before the input lines. The version attribute has to stay
// on the first line, because that is the line SetPreset judges a preset by.
const char kHeader[] = "<sbspresets formatversion=\"1.0\" count=\"1\">\n <sbspreset pkgurl=\"\" description=\"\" "
                       "label=\"\">\n";
const char kFooter[] = " </sbspreset>\n</sbspresets>\n";

// Adds an input that has no counterpart in the fixture's package. Its identifier 0xFFFFFFFE is
// written to a preset as the signed number -2, and the type attribute comes from internalType, so
// it reads 5 although type is 8 here.
void AddImageInput(ProceduralMaterial& material)
{
    SubstanceInput input;
    input.name = "picture";
    input.type = 8;
    input.internalType = kSubstanceInputTypeImage;
    input.internalIdentifier = 0xFFFFFFFEu;
    material.GetInputs().push_back(input);
}
} // namespace

TEST_F(ProceduralMaterialsTest, APresetListsEveryInputAndReadsBackToSixDecimals)
{
    ProceduralMaterial* source = MakeMaterial(MakeArchive());
    AddImageInput(*source);
    // Both values lose something on the way out: the float 0.1234567 is rounded to 0.123457, while
    // the integer input's 7.9 is cut to 7, not rounded to 8.
    source->FindInput("level")->value.scalar[0] = 0.1234567f;
    source->FindInput("$randomseed")->value.scalar[0] = 7.9f;
    const std::string preset = source->GetPreset();
    EXPECT_EQ(preset, std::string(kHeader) +
                          " <presetinput identifier=\"$outputsize\" uid=\"10\" type=\"8\" value=\"2,2\"/>\n"
                          " <presetinput identifier=\"$randomseed\" uid=\"11\" type=\"4\" value=\"7\"/>\n"
                          " <presetinput identifier=\"level\" uid=\"12\" type=\"0\" value=\"0.123457\"/>\n"
                          " <presetinput identifier=\"picture\" uid=\"-2\" type=\"5\" value=\"\"/>\n" +
                          kFooter);

    // The second material starts with level 1 and seed 0, so the values found after SetPreset can
    // come from nowhere but the text. Writing it out again gives the same text, since a value
    // already rounded to six decimals prints unchanged.
    ProceduralMaterial* target = MakeMaterial(MakeArchive());
    AddImageInput(*target);
    EXPECT_TRUE(target->SetPreset(preset));
    EXPECT_FLOAT_EQ(target->FindInput("level")->value.scalar[0], 0.123457f);
    EXPECT_EQ(target->FindInput("$randomseed")->value.scalar[0], 7.0f);
    EXPECT_EQ(target->GetPreset(), preset) << "nothing further changes";
}

TEST_F(ProceduralMaterialsTest, APresetNeverSetsOutputSizeNormalFormatOrImagesAndNeedsItsHeader)
{
    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    SubstanceInput normal;
    normal.name = "$normalformat";
    normal.internalType = 4;
    material->GetInputs().push_back(normal);
    AddImageInput(*material);
    // Five lines that must be skipped and one that must apply: two reserved names, an image, a
    // type of 1 where level has 0, and two values where level takes one. The seed line stands last
    // to show that a skipped line does not end the reading. Its uid of 0 differs from the input's
    // 11, so lines are matched by identifier.
    const std::string lines = " <presetinput identifier=\"$outputsize\" uid=\"10\" type=\"8\" value=\"5,5\"/>\n"
                              " <presetinput identifier=\"$normalformat\" uid=\"0\" type=\"4\" value=\"1\"/>\n"
                              " <presetinput identifier=\"picture\" uid=\"0\" type=\"5\" value=\"1\"/>\n"
                              " <presetinput identifier=\"level\" uid=\"0\" type=\"1\" value=\"0.5\"/>\n"
                              " <presetinput identifier=\"level\" uid=\"0\" type=\"0\" value=\"0.5,1\"/>\n"
                              " <presetinput identifier=\"$randomseed\" uid=\"0\" type=\"4\" value=\"9\"/>\n";
    EXPECT_FALSE(material->SetPreset("<sbspresets formatversion=\"1.1\">\n" + lines + kFooter));
    EXPECT_EQ(material->FindInput("$randomseed")->value.scalar[0], 0.0f) << "a wrong header changes nothing";

    // The extra level line has the right type and count, but it follows the closing tags. Level
    // staying at 1 rather than 0.25 shows that reading has ended by then.
    EXPECT_TRUE(material->SetPreset(kHeader + lines + kFooter +
                                    " <presetinput identifier=\"level\" uid=\"0\" type=\"0\" value=\"0.25\"/>\n"));
    EXPECT_EQ(material->FindInput("$outputsize")->value.scalar[0], 2.0f);
    EXPECT_EQ(material->FindInput("$normalformat")->value.scalar[0], 0.0f);
    EXPECT_EQ(material->FindInput("level")->value.scalar[0], 1.0f) << "wrong type and wrong count skipped";
    EXPECT_EQ(material->FindInput("$randomseed")->value.scalar[0], 9.0f);
    EXPECT_TRUE(material->IsProcessing()) << "the rebuild is asked for";
}

TEST_F(ProceduralMaterialsTest, AnAttributeSplitsAtCommasCountingEmptyPieces)
{
    // An empty piece between commas counts, but a trailing comma adds none. A missing closing
    // quote still yields the piece read so far, whereas a space between the equals sign and the
    // quote means the attribute is not found.
    const struct
    {
        const char* line;
        int count;
    } cases[] = {
        {"x value=\"1,,2\"/>", 3}, {"x value=\"1,2,\"/>", 2}, {"x value=\"\"/>", 0},
        {"x value=\"0.5", 1},      {"x value= \"1\"", 0},     {"x nothing=\"1\"", 0},
    };
    std::vector<std::string> pieces;
    for (const auto& c : cases)
        EXPECT_EQ(ProceduralMaterial::ParsePresetAttribute(pieces, "value", c.line), c.count) << c.line;
    // The vector has already been through all six cases, so the exact match also shows that pieces
    // from earlier calls do not pile up.
    ProceduralMaterial::ParsePresetAttribute(pieces, "value", "x value=\"1,,2\"/>");
    EXPECT_EQ(pieces, (std::vector<std::string>{"1", "", "2"}));
}

TEST_F(ProceduralMaterialsTest, DamagedPresetsApplyWhatTheyCanWithoutACrash)
{
    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    const std::string valid = material->GetPreset();
    // The fixed seed makes every run damage the text in the same way, so a failing round can be
    // repeated.
    std::mt19937 random(205);
    const char alphabet[] = "<>/=\",\n presetinputidentifiervaluetype0123456789.-$formatversion1.0sbs";
    for (int round = 0; round < 500; ++round)
    {
        std::string text = valid;
        const int edits = 1 + static_cast<int>(random() % 8);
        // The emptiness test must come before the modulo below: a cut at position 0 leaves no
        // text, and a remainder by zero is undefined.
        for (int e = 0; e < edits && !text.empty(); ++e)
        {
            const size_t at = random() % text.size();
            switch (random() % 3)
            {
            case 0:
                text.erase(at, 1 + random() % 6);
                break;
            case 1:
                // The subtraction keeps the array's terminating zero out of the characters that
                // can be inserted.
                text.insert(at, 1, alphabet[random() % (sizeof(alphabet) - 1)]);
                break;
            default:
                text.resize(at);
            }
        }
        const bool accepted = material->SetPreset(text);
        // Acceptance hangs on the first line alone, whatever happened to the lines below it. If
        // the line break itself was lost, find gives npos and substr takes the whole text as the
        // first line.
        EXPECT_EQ(accepted, text.substr(0, text.find('\n')).find("formatversion=\"1.0\"") != std::string::npos) << text;
    }
    EXPECT_EQ(material->GetInputs().size(), 3u);
}
