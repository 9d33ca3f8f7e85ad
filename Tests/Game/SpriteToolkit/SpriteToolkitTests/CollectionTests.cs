using System;
using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class CollectionTests : ToolkitFixture
    {
        readonly List<Object> assets = new List<Object>();
        readonly List<string> loads = new List<string>();

        [TearDown]
        public void DestroyAssets()
        {
            foreach (Object asset in assets)
                if (asset)
                    Object.DestroyImmediate(asset);
            assets.Clear();
            loads.Clear();
        }

        // Resources holding one wrapper per variant: ids "small" and "large" name "sp2d/Small" and "sp2d/Large".
        sp2dSpriteCollectionData MakeSwitch(string[] platformNames, string[] ids, out sp2dSpriteCollectionData small,
                                            out sp2dSpriteCollectionData large)
        {
            small = MakeCollection("Small", 1);
            large = MakeCollection("Large", 2);
            var wrappers = new Dictionary<string, Object>();
            wrappers["sp2d/Small"] = Wrap(small);
            wrappers["sp2d/Large"] = Wrap(large);
            sp2dSystemSettings.resourceLoader = (path, type) => {
                loads.Add(path);
                Object found;
                return wrappers.TryGetValue(path, out found) ? found : null;
            };
            sp2dSystemSettings settings = sp2dSystemSettings.GetInstance();
            settings.resourceTable = new sp2dResourceTableEntry[] { Entry("small", "Small"), Entry("large", "Large") };
            var collection = Make("Switch").AddComponent<sp2dSpriteCollectionData>();
            collection.collectionName = "Switch";
            collection.isPlatformSwitch = true;
            collection.platformNames = platformNames;
            collection.platformResourceIds = ids;
            return collection;
        }

        Object Wrap(Object target)
        {
            var wrapper = ScriptableObject.CreateInstance<sp2dResourceAsset>();
            wrapper.objectReference = target;
            assets.Add(wrapper);
            return wrapper;
        }

        static sp2dResourceTableEntry Entry(string id, string name)
        {
            var entry = new sp2dResourceTableEntry();
            entry.resourceId = id;
            entry.resourceName = name;
            return entry;
        }

        [TestCase("2x", "Large", TestName = "TheCurrentPlatformPicksItsVariant")]
        [TestCase("4x", "Small", TestName = "AnUnknownPlatformTakesTheFirstVariant")]
        [TestCase("3x", "Small", TestName = "AnEmptyIdTakesTheFirstVariant")]
        public void PlatformSwitchesLoadOneVariant(string platform, string expected)
        {
            sp2dSpriteCollectionData small, large;
            sp2dSpriteCollectionData collection = MakeSwitch(new string[] { "1x", "2x", "3x" },
                                                             new string[] { "small", "large", "" }, out small, out large);
            sp2dSystemSettings.SetCurrentPlatform(platform);
            sp2dSpriteCollectionData effective = collection.GetEffectiveInstance();
            Assert.AreEqual(expected, effective.collectionName);
            Assert.IsNotNull(effective.materialInstances, "the variant is initialised");
        }

        [Test]
        public void ASecondUseOfTheEffectiveInstanceDoesNoWork()
        {
            sp2dSpriteCollectionData small, large;
            sp2dSpriteCollectionData collection =
                MakeSwitch(new string[] { "2x" }, new string[] { "large" }, out small, out large);
            sp2dSystemSettings.SetCurrentPlatform("2x");
            sp2dSpriteCollectionData first = collection.GetEffectiveInstance();
            Material[] instances = first.materialInstances;
            int loaded = loads.Count;
            Assert.AreSame(first, collection.GetEffectiveInstance());
            Assert.AreSame(instances, first.materialInstances, "initialised once");
            Assert.AreEqual(loaded, loads.Count, "loaded once");
            Assert.AreEqual(2, collection.GetCount());
        }

        [Test]
        public void AVariantThatFailsToLoadDrawsNothing()
        {
            sp2dSpriteCollectionData small, large;
            sp2dSpriteCollectionData collection =
                MakeSwitch(new string[] { "2x" }, new string[] { "missing" }, out small, out large);
            sp2dSystemSettings.SetCurrentPlatform("2x");
            LogCapture.Start();
            Assert.IsNull(collection.GetEffectiveInstance());
            Assert.AreEqual(0, collection.GetCount());
            Assert.IsFalse(collection.IsValidSpriteId(0));
            StringAssert.Contains("its variant 'missing' could not be loaded", LogCapture.Stop());
        }

        [Test]
        public void ACollectionWithoutPlatformDataIsItsOwnInstance()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Plain", 2);
            Assert.AreSame(collection, collection.GetEffectiveInstance());
            Assert.AreSame(collection.materials[0], collection.definitions[1].materialInstance);
        }

        [Test]
        public void NamesResolveToTheHighestIdAndMissingNamesToTheDefault()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Names", 4);
            collection.definitions[1].name = "twin";
            collection.definitions[3].name = "twin";
            Assert.AreEqual(3, collection.GetSpriteIdByName("twin"));
            Assert.AreEqual(0, collection.GetSpriteIdByName("nobody"));
            Assert.AreEqual(-1, collection.GetSpriteIdByName("nobody", -1));
            Assert.IsNull(collection.GetSpriteDefinitionByName("nobody"));
            Assert.AreSame(collection.definitions[3], collection.GetSpriteDefinitionByName("twin"));
        }

        [TestCase(-1, false)]
        [TestCase(0, false)] // an empty slot
        [TestCase(1, true)]
        [TestCase(3, false)] // the count
        public void ValidSpriteIds(int id, bool valid)
        {
            sp2dSpriteCollectionData collection = MakeCollection("Ids", 3);
            collection.definitions[0].name = "";
            Assert.AreEqual(valid, collection.IsValidSpriteId(id));
            Assert.AreEqual(1, collection.GetFirstValidDefinitionIndex());
        }

        [Test]
        public void ResettingPlatformDataDestroysDecodedPagesAndInitialisesAgain()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Pages", 1);
            collection.GetEffectiveInstance();
            Material[] first = collection.materialInstances;
            var page = new Texture2D(4, 4);
            collection.decodedPages = new Texture2D[] { page };
            collection.ResetPlatformData();
            Assert.IsFalse(page, "the decoded page is destroyed");
            Assert.AreEqual(0, collection.decodedPages.Length);
            Assert.IsNull(collection.materialInstances);
            collection.GetEffectiveInstance();
            Assert.IsNotNull(collection.materialInstances);
            Assert.AreNotSame(first, collection.materialInstances, "initialised again");
        }

        [Test]
        public void CopiedMaterialsAreTheDefinitionsInstances()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Copies", 2);
            collection.copyMaterialsAtLoad = true;
            collection.GetEffectiveInstance();
            Material copy = collection.definitions[0].materialInstance;
            Assert.IsTrue(copy);
            Assert.AreNotEqual(collection.materials[0], copy);
            Assert.AreSame(copy, collection.definitions[1].materialInstance);
        }

        [Test]
        public void AManagedCollectionDestroysItsMaterialsWithItself()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Managed", 1);
            collection.managed = true;
            Material material = collection.materials[0];
            Object.DestroyImmediate(collection);
            Assert.IsFalse(material);
        }

        [Test]
        public void MaterialIdsResolveAgainstTheMaterials()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Ids", 2);
            var second = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            collection.materials = new Material[] { null, collection.materials[0], second };
            collection.definitions[1].material = second;
            collection.InitMaterialIds();
            Assert.AreEqual(1, collection.definitions[0].materialId);
            Assert.AreEqual(2, collection.definitions[1].materialId);
            Assert.IsTrue(collection.materialIdsResolved);
        }

        [Test]
        public void SizeSettings()
        {
            sp2dCollectionSizeSettings explicitSize = sp2dCollectionSizeSettings.FromOrthoSizeAndHeight(5, 768);
            Assert.AreEqual(0, explicitSize.kind);
            Assert.AreEqual(5f, explicitSize.orthoSize);
            Assert.AreEqual(768f, explicitSize.width);
            Assert.AreEqual(768f, explicitSize.height);
            Assert.AreEqual(5f, explicitSize.GetOrthoSize());
            Assert.AreEqual(768f, explicitSize.GetTargetHeight());

            sp2dCollectionSizeSettings perMeter = sp2dCollectionSizeSettings.FromPixelsPerMeter(32);
            perMeter.orthoSize = 7;
            Assert.AreEqual(0.5f, perMeter.GetOrthoSize());
            Assert.AreEqual(32f, perMeter.GetTargetHeight());

            perMeter.SetFromOldSettings(false, 3, 480);
            Assert.AreEqual(0, perMeter.kind);
            Assert.AreEqual(480f, perMeter.height);
            Assert.AreEqual(3f, perMeter.orthoSize);
        }

        [Test]
        public void SettingsAreMadeWhenNoneAreInTheResources()
        {
            sp2dSystemSettings.resourceLoader = (path, type) => null;
            sp2dSystemSettings settings = sp2dSystemSettings.GetInstance();
            Assert.AreEqual(4, settings.assetPlatforms.Length);
            Assert.AreEqual(4f, settings.assetPlatforms[3].scale);
            Assert.AreEqual(0, settings.resourceTable.Length);
            Assert.AreSame(settings, sp2dSystemSettings.GetInstance());
        }
    }
}
