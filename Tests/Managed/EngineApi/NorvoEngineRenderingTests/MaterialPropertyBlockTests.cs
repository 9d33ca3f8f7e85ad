using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class MaterialPropertyBlockTests
    {
        [Test]
        public void SetReplacesAddAppendsAndClearEmpties()
        {
            var block = new MaterialPropertyBlock();
            block.SetFloat("_Level", 1);
            block.SetFloat("_Level", 2);
            Assert.AreEqual(2, block.GetFloat("_Level"));
            block.AddVector("_Offset", new Vector4(1, 2, 3, 4));
            block.AddVector("_Offset", new Vector4(5, 6, 7, 8));
            Assert.AreEqual(new Vector4(1, 2, 3, 4), block.GetVector("_Offset"), "the first of two added wins");
            LogCapture.Start();
            block.SetVector("_Level", Vector4.one);
            block.SetTexture("_MainTex", null);
            string log = LogCapture.Stop();
            StringAssert.Contains("The material property is different from already stored property.", log);
            StringAssert.Contains("Invalid argument for SetTexture()", log);
            Assert.AreEqual(Matrix4x4.identity, block.GetMatrix("_None"));
            block.Clear();
            Assert.AreEqual(0, block.GetFloat("_Level"));
            Assert.IsNull(block.GetTexture("_MainTex"));
        }

        // The finaliser's clean-up may run while the block is still reachable (a resurrected object):
        // later calls raise instead of reaching the freed native block, and a second clean-up does nothing.
        [Test]
        public void CallsAfterCleanUpRaiseAndCleanUpRunsOnce()
        {
            var block = new MaterialPropertyBlock();
            block.SetFloat("_Level", 1);
            MethodInfo destroy =
                typeof(MaterialPropertyBlock).GetMethod("DestroyBlock", BindingFlags.Instance | BindingFlags.NonPublic);
            destroy.Invoke(block, null);
            destroy.Invoke(block, null);
            var thrown = Assert.Throws<System.NullReferenceException>(() => block.GetFloat("_Level"));
            Assert.AreEqual("GetRef", thrown.Message);
            Assert.Throws<System.NullReferenceException>(() => block.SetFloat("_Level", 2));
            System.GC.SuppressFinalize(block);
        }
    }
}
