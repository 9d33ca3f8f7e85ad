using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class TextAssetTests
    {
        [Test]
        public void TextEndsAtTheFirstZeroWhileBytesKeepAll()
        {
            byte[] bytes = Bundles.Make(new[] { "assets/raw.bytes" }, new[] { "a\0b" });
            AssetBundle bundle = AssetBundle.CreateFromMemoryImmediate(bytes);
            try
            {
                TextAsset raw = (TextAsset)bundle.mainAsset;
                Assert.AreEqual("a", raw.text);
                CollectionAssert.AreEqual(new byte[] { 0x61, 0x00, 0x62 }, raw.bytes);
            }
            finally
            {
                bundle.Unload(true);
            }
        }
    }
}
