using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class LayerMaskTests
    {
        [Test]
        public void NamesAndNumbersOfLayers()
        {
            Assert.AreEqual("Default", LayerMask.LayerToName(0));
            Assert.AreEqual(0, LayerMask.NameToLayer("Default"));
            Assert.AreEqual(-1, LayerMask.NameToLayer("no such layer"));
            foreach (int outside in new[] { 32, -1 })
            {
                LogCapture.Start();
                Assert.AreEqual("", LayerMask.LayerToName(outside));
                StringAssert.Contains("Layer index out of bounds", LogCapture.Stop());
            }
        }

        [Test]
        public void MasksConvertAndSkipUnknownNames()
        {
            Assert.AreEqual(1, LayerMask.GetMask("Default", "no such layer"));
            Assert.AreEqual(0, LayerMask.GetMask());
            LayerMask mask = 0x30;
            Assert.AreEqual(0x30, mask.value);
            mask.value = 7;
            Assert.AreEqual(7, (int)mask);
        }
    }
}
