#include <gtest/gtest.h>

#include <string>

#include "Tests/Runtime/Objects/Transform/TransformTestFixture.h"

namespace
{
class TransformPath : public TransformTest
{
  protected:
    // Root -> A(first) ; Root -> A(second) -> B ; Root -> Sibling ; Camera and Cam are other roots.
    void MakeScene()
    {
        root = MakeTransform("Root");
        firstA = MakeTransform("A", root);
        secondA = MakeTransform("A", root);
        b = MakeTransform("B", secondA);
        sibling = MakeTransform("Sibling", root);
        camera = MakeTransform("Camera");
        cam = MakeTransform("Cam");
    }
    Transform* root = nullptr;
    Transform* firstA = nullptr;
    Transform* secondA = nullptr;
    Transform* b = nullptr;
    Transform* sibling = nullptr;
    Transform* camera = nullptr;
    Transform* cam = nullptr;
};

TEST_F(TransformPath, RelativePathsStepDownUpAndAcrossSiblings)
{
    MakeScene();
    struct Case
    {
        Transform* from;
        const char* path;
        Transform* expected;
    };
    const Case cases[] = {
        {firstA, "", firstA},
        {firstA, "..", root},
        {firstA, "../Sibling", sibling},
        {b, "../../Sibling", sibling},
        {root, "..", nullptr},
        {root, "../A", nullptr},
        // The first A has no B: the second A of the same name is tried.
        {root, "A/B", b},
        {root, "A", firstA},
        {root, "B", nullptr},
        {root, "Sib", nullptr},
        {root, "A/B/", b},
        {root, "/Camera", camera},
        {root, "/A", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from->FindChildByPath(c.path), c.expected) << c.from->GetName() << " '" << c.path << "'";
}

TEST_F(TransformPath, LookupFromTheActiveObjectsNeedsOnlyTheLastObjectActive)
{
    MakeScene();
    EXPECT_EQ(FindGameObjectTransformByPath("A/B"), b);
    EXPECT_EQ(FindGameObjectTransformByPath("Root/A/B"), b);
    EXPECT_EQ(FindGameObjectTransformByPath("/Root/A/B"), b);
    EXPECT_EQ(FindGameObjectTransformByPath("/A/B"), nullptr);
    EXPECT_EQ(FindGameObjectTransformByPath("Camera"), camera);
    EXPECT_EQ(FindGameObjectTransformByPath("Cam"), cam);
    EXPECT_EQ(FindGameObjectTransformByPath("Came"), nullptr);
    EXPECT_EQ(FindGameObjectTransformByPath(""), nullptr);
    EXPECT_EQ(FindGameObjectTransformByPath("/"), nullptr);

    // An inactive end object is not found, an inactive intermediate one is passed through.
    b->GetGameObject()->SetActive(false);
    EXPECT_EQ(FindGameObjectTransformByPath("A/B"), nullptr);
    EXPECT_EQ(root->FindChildByPath("A/B"), b);
    b->GetGameObject()->SetActive(true);
    root->GetGameObject()->SetActive(false);
    EXPECT_EQ(FindGameObjectTransformByPath("Root/A/B"), nullptr);
    EXPECT_EQ(FindGameObjectTransformByPath("Camera"), camera);
}

TEST_F(TransformPath, DeeplyNestedPathsGiveNullInsteadOfRecursingWithoutBound)
{
    MakeScene();
    std::string shallow;
    std::string deep;
    for (int i = 0; i < 400; ++i)
        shallow += "../B/";
    for (int i = 0; i < 1200; ++i)
        deep += "../B/";
    EXPECT_EQ(b->FindChildByPath(shallow.c_str()), b);
    EXPECT_EQ(b->FindChildByPath(deep.c_str()), nullptr);
    // The bound is a nesting depth, not a budget: lookups afterwards work again.
    EXPECT_EQ(b->FindChildByPath(shallow.c_str()), b);
}

TEST_F(TransformPath, TransformPathsRunFromTheRootToTheTransform)
{
    MakeScene();
    EXPECT_EQ(Transform::CalculateTransformPath(b, root), "A/B");
    EXPECT_EQ(Transform::CalculateTransformPath(b, secondA), "B");
    EXPECT_EQ(Transform::CalculateTransformPath(b, b), "");
    EXPECT_EQ(Transform::CalculateTransformPath(nullptr, root), "");
    // A root that is no ancestor: the path runs up to and including the top.
    EXPECT_EQ(Transform::CalculateTransformPath(b, camera), "Root/A/B");

    std::string path;
    AppendTransformPath(path, "x");
    AppendTransformPath(path, "y");
    EXPECT_EQ(path, "x/y");
}
} // namespace
