/*
 * Checks the storage behind object names: common names point to shared copies, other names live in
 * counted heap blocks. Copies of an InternedName point to the same characters and raise the count;
 * Release, a new Assign or destruction lowers it. The helpers read the label and the count
 * directly from the memory in front of the characters. The last tests go through SetName and
 * GetName on real objects.
 */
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
// The two words in front of a heap copy: its memory label, then its reference count.
uint32_t CountOf(const char* characters)
{
    // Valid only for heap copies, so callers need a name that is not shared. The read is not
    // atomic, so no other thread may be changing the count.
    uint32_t count;
    std::memcpy(&count, characters - 4, sizeof(count));
    return count;
}
uint32_t CountOf(const InternedName& name)
{
    return CountOf(name.c_str());
}
uint32_t LabelOf(const char* characters)
{
    uint32_t label;
    std::memcpy(&label, characters - 8, sizeof(label));
    return label;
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
    // The labels passed to Assign differ, yet both names get the same pointer: a shared copy
    // ignores the label.
    EXPECT_EQ(textMesh.c_str(), otherTextMesh.c_str());
    EXPECT_STREQ(textMesh.c_str(), "TextMesh");

    InternedName almost;
    // Begins with a common name but is longer, so only a match of the whole text may pick the
    // shared copy.
    almost.Assign("TextMesh2", kMemTexture);
    EXPECT_FALSE(almost.IsSharedName());
}

TEST(ObjectCoreInternedName, HeapCopiesAreCountedSharedAndReleased)
{
    InternedName a;
    a.Assign("Player", kMemTexture);
    ASSERT_FALSE(a.IsSharedName());
    EXPECT_EQ(CountOf(a), 1u);
    EXPECT_EQ(LabelOf(a.c_str()), static_cast<uint32_t>(kMemTexture));

    InternedName b(a);
    InternedName c;
    c = b;
    EXPECT_EQ(b.c_str(), a.c_str());
    EXPECT_EQ(c.c_str(), a.c_str());
    EXPECT_EQ(CountOf(a), 3u);

    a.Release();
    EXPECT_EQ(a.GetWord(), 0u);
    EXPECT_EQ(a.c_str(), nullptr);
    EXPECT_EQ(CountOf(b), 2u);
    // Giving c a new text drops its hold on the old block, which takes the count from 2 to 1.
    c.Assign("Enemy", kMemFont);
    EXPECT_EQ(CountOf(b), 1u);
    EXPECT_STREQ(b.c_str(), "Player"); // still readable after two of three references went
    EXPECT_EQ(LabelOf(c.c_str()), static_cast<uint32_t>(kMemFont));
    // b and c free their blocks on destruction (checked by the address sanitizer build).
}

TEST(ObjectCoreInternedName, AssigningANameItsOwnValueIsSafe)
{
    InternedName name;
    name.Assign("Self", kMemTexture);
    // The source text lies in the block that name itself holds, so releasing that block before
    // copying would read freed memory.
    name.Assign(name.c_str(), kMemTexture);
    EXPECT_STREQ(name.c_str(), "Self");
    const InternedName& alias = name;
    name = alias;
    name.Assign(alias);
    EXPECT_STREQ(name.c_str(), "Self");
    EXPECT_EQ(CountOf(name), 1u);
}

TEST(ObjectCoreInternedName, MoreThanSixtyFiveThousandCopiesDoNotWrapTheCount)
{
    InternedName original;
    original.Assign("Crowd", kMemTexture);
    std::vector<InternedName> copies(70000, original);
    // The vector's 70000 copies plus the original. A 16-bit count would show 4465 here, and 0
    // after the resize below.
    EXPECT_EQ(CountOf(original), 70001u);
    copies.resize(65535);
    EXPECT_EQ(CountOf(original), 65536u);
    copies.clear();
    EXPECT_EQ(CountOf(original), 1u);
    EXPECT_STREQ(original.c_str(), "Crowd");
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
                    // The original holds its reference throughout, so the block outlives every
                    // copy made here.
                    ASSERT_EQ(copy.c_str(), original.c_str());
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    // Read after the joins; a lost increment or decrement would leave a value other than 1.
    EXPECT_EQ(CountOf(original), 1u);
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
    EXPECT_EQ(LabelOf(storage), static_cast<uint32_t>(kMemTexture));

    // The same text at another address, so only a comparison of the characters can tell that
    // nothing changed.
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
    // Called through the base type, so the name must still reach the asset's own storage.
    asObject->SetName("Rock");
    EXPECT_STREQ(asObject->GetName(), "Rock");
    DestroySingleObject(asset); // releases the heap copy
}

TEST_F(ObjectCoreNamedObject, ObjectsWithoutANameAnswerEmpty)
{
    Object* thing = Make<TestThing>();
    // The call is accepted but stores nothing, and GetName answers an empty string, not null.
    thing->SetName("Ignored");
    EXPECT_STREQ(thing->GetName(), "");
}
} // namespace
