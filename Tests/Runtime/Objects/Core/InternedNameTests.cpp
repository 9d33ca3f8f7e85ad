#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Objects/Core/InternedName.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Tests/Runtime/Objects/Core/ObjectCoreTestClasses.h"

namespace
{
// The header word in front of a heap copy: count in the low 16 bits, label in the high 16.
uint32_t HeaderOf(const InternedName& name)
{
    uint32_t header;
    std::memcpy(&header, name.c_str() - 4, sizeof(header));
    return header;
}

TEST(ObjectCoreInternedName, CommonNamesUseTheSharedCopies)
{
    InternedName empty;
    InternedName textMesh;
    textMesh.Assign("TextMesh", kMemTexture);
    InternedName otherTextMesh;
    otherTextMesh.Assign("TextMesh", kMemFont);
    InternedName fromNull;
    fromNull.Assign(nullptr, kMemTexture);

    for (const InternedName* name : {&empty, &textMesh, &otherTextMesh, &fromNull})
        EXPECT_TRUE(name->IsSharedName());
    EXPECT_STREQ(empty.c_str(), "");
    EXPECT_EQ(fromNull.c_str(), empty.c_str());
    EXPECT_EQ(textMesh.c_str(), otherTextMesh.c_str());
    EXPECT_STREQ(textMesh.c_str(), "TextMesh");

    InternedName almost;
    almost.Assign("TextMesh2", kMemTexture);
    EXPECT_FALSE(almost.IsSharedName());
}

TEST(ObjectCoreInternedName, HeapCopiesAreCountedSharedAndReleased)
{
    InternedName a;
    a.Assign("Player", kMemTexture);
    ASSERT_FALSE(a.IsSharedName());
    EXPECT_EQ(HeaderOf(a), 1u | (static_cast<uint32_t>(kMemTexture) << 16));

    InternedName b(a);
    InternedName c;
    c = b;
    EXPECT_EQ(b.c_str(), a.c_str());
    EXPECT_EQ(c.c_str(), a.c_str());
    EXPECT_EQ(HeaderOf(a) & 0xFFFFu, 3u);

    a.Release();
    EXPECT_EQ(a.GetWord(), 0u);
    EXPECT_EQ(a.c_str(), nullptr);
    EXPECT_EQ(HeaderOf(b) & 0xFFFFu, 2u);
    c.Assign("Enemy", kMemFont);
    EXPECT_EQ(HeaderOf(b) & 0xFFFFu, 1u);
    EXPECT_STREQ(b.c_str(), "Player"); // still readable after two of three references went
    EXPECT_EQ(HeaderOf(c) >> 16, static_cast<uint32_t>(kMemFont));
    // b and c free their blocks on destruction (checked by the address sanitizer build).
}

TEST(ObjectCoreInternedName, AssigningANameItsOwnValueIsSafe)
{
    InternedName name;
    name.Assign("Self", kMemTexture);
    name.Assign(name.c_str(), kMemTexture);
    EXPECT_STREQ(name.c_str(), "Self");
    const InternedName& alias = name;
    name = alias;
    name.Assign(alias);
    EXPECT_STREQ(name.c_str(), "Self");
    EXPECT_EQ(HeaderOf(name) & 0xFFFFu, 1u);
}

// Run under ThreadSanitizer: copies of one name are made and dropped on several threads at once.
TEST(ObjectCoreInternedName, CountChangesAreAtomicAcrossThreads)
{
    InternedName original;
    original.Assign("Shared between threads", kMemTexture);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&original]
            {
                for (int i = 0; i < 2000; ++i)
                {
                    InternedName copy(original);
                    ASSERT_EQ(copy.c_str(), original.c_str());
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(HeaderOf(original) & 0xFFFFu, 1u);
}

class ObjectCoreNamedObject : public ObjectCoreTest
{
};

TEST_F(ObjectCoreNamedObject, NamesStartEmptyAndChangeOnlyWhenTheTextDiffers)
{
    TestAsset* asset = static_cast<TestAsset*>(Object::Produce(28, 0, kMemTexture, kCreateObjectDefault));
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(asset->GetName(), nullptr);
    EXPECT_STREQ(asset->GetName(), "");

    asset->SetName("Grass");
    const char* storage = asset->GetName();
    EXPECT_STREQ(storage, "Grass");
    // The copy is made with the object's own label.
    uint32_t header;
    std::memcpy(&header, storage - 4, sizeof(header));
    EXPECT_EQ(header >> 16, static_cast<uint32_t>(kMemTexture));

    std::string same = "Grass";
    asset->SetName(same.c_str());
    EXPECT_EQ(asset->GetName(), storage); // untouched

    std::string longName(300, 'x');
    asset->SetName(longName.c_str());
    EXPECT_EQ(asset->GetName(), longName);
    asset->SetName("TextMesh");
    asset->SetName("");
    EXPECT_STREQ(asset->GetName(), "");

    Object* asObject = asset;
    asObject->SetName("Rock");
    EXPECT_STREQ(asObject->GetName(), "Rock");
    DestroySingleObject(asset); // releases the heap copy
}

TEST_F(ObjectCoreNamedObject, ObjectsWithoutANameAnswerEmpty)
{
    Object* thing = Make<TestThing>();
    thing->SetName("Ignored");
    EXPECT_STREQ(thing->GetName(), "");
}
} // namespace
