#include "KitTestWorld.h"
#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Platform/PhysicsKit/KitHeightField.h"

using namespace PhysicsKit;

namespace
{
const uint32_t kTessellated = HeightField::kTessellationFlag;

HeightFieldDescription Grid(uint32_t rows, uint32_t columns, uint32_t sample)
{
    HeightFieldDescription grid;
    grid.rows = rows;
    grid.columns = columns;
    grid.samples.assign(static_cast<size_t>(rows) * columns, sample);
    return grid;
}
} // namespace

class KitHeightFields : public KitTestWorld
{
  protected:
    // A static field at the origin, rows 1 m apart along X, columns along Z, 1 cm per height unit.
    Actor* AddField(HeightField* field)
    {
        ActorDescription ground;
        ShapeDescription shape;
        shape.type = kShapeHeightField;
        shape.heightField = field;
        shape.heightFieldScale = Vector3f(1, 0.01f, 1);
        ground.shapes.push_back(shape);
        return scene->CreateActor(ground);
    }
    float GroundAt(float x, float z)
    {
        RaycastHit hit;
        if (!scene->RaycastClosestShape(Vector3f(x, 100, z), Vector3f(0, -1, 0), kQueryAllShapes, hit, ~0u, 1000))
            return -1000;
        return hit.point.y;
    }
};

// Only the low 16 bits are height; material and flag bits leave it alone, and rows run along X.
TEST_F(KitHeightFields, SamplesCarryHeightInTheirLowBitsWithRowsAlongX)
{
    HeightFieldDescription grid = Grid(3, 2, kTessellated | (5u << 16) | (5u << 24));
    grid.samples[2 * 2 + 0] = kTessellated | 200; // row 2, column 0
    HeightField* field = sdk->CreateHeightField(grid);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetHeight(2, 0), 200);
    EXPECT_EQ(field->GetHeight(0, 0), 0);
    EXPECT_EQ(field->GetMaxHeight(), 200);
    ASSERT_NE(AddField(field), nullptr);
    // In cell (1, 0), split from (1, 0) to (2, 1): 0.9 of the way to the raised row, half-way across.
    EXPECT_NEAR(GroundAt(1.9f, 0.5f), 0.8f, 1e-3f);
    EXPECT_NEAR(GroundAt(0.5f, 0.5f), 0.0f, 1e-3f);
}

// One cell with its far corner (row 1, column 1) raised 1 m. Split on the rising diagonal, (0.3, 0.2)
// lies in the triangle that climbs with z and reads 0.2 m; split on the other, it lies in the flat one.
TEST_F(KitHeightFields, TheTessellationFlagChoosesTheDiagonal)
{
    for (uint32_t flag : {kTessellated, 0u})
    {
        HeightFieldDescription grid = Grid(2, 2, flag);
        grid.samples[1 * 2 + 1] = flag | 100;
        HeightField* field = sdk->CreateHeightField(grid);
        Actor* actor = AddField(field);
        ASSERT_NE(actor, nullptr);
        EXPECT_NEAR(GroundAt(0.3f, 0.2f), flag ? 0.2f : 0.0f, 1e-3f) << "flag " << flag;
        scene->ReleaseActor(*actor);
        sdk->ReleaseHeightField(*field);
    }
}

TEST_F(KitHeightFields, ReloadAndPatchReplaceSamples)
{
    HeightField* field = sdk->CreateHeightField(Grid(4, 4, kTessellated));
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->LoadFromDescription(Grid(1, 4, 0)));
    EXPECT_EQ(field->GetRows(), 4u);
    ASSERT_TRUE(field->LoadFromDescription(Grid(5, 3, kTessellated | 7)));
    EXPECT_EQ(field->GetRows(), 5u);
    EXPECT_EQ(field->GetColumns(), 3u);
    EXPECT_EQ(field->GetHeight(4, 2), 7);

    // Two rows of two samples, the rows 12 bytes apart.
    const uint32_t patch[] = {kTessellated | 50, kTessellated | 51, 0xdead,
                              kTessellated | 60, kTessellated | 61, 0xdead};
    ASSERT_TRUE(field->ReplaceRectangle(3, 1, 2, 2, patch, 12));
    EXPECT_EQ(field->GetHeight(3, 1), 50);
    EXPECT_EQ(field->GetHeight(3, 2), 51);
    EXPECT_EQ(field->GetHeight(4, 1), 60);
    EXPECT_EQ(field->GetHeight(4, 2), 61);
    EXPECT_EQ(field->GetHeight(2, 1), 7);
    EXPECT_EQ(field->GetMaxHeight(), 61);
    EXPECT_FALSE(field->ReplaceRectangle(4, 1, 2, 2, patch, 12));
    EXPECT_EQ(field->GetHeight(4, 1), 60);
}
