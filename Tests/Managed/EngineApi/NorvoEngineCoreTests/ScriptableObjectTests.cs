using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    public class Settings : ScriptableObject
    {
        public int level = 3;
    }

    [TestFixture]
    public class ScriptableObjectTests
    {
        [Test]
        public void CreateInstanceMakesAWorkingObjectQuietly()
        {
            LogCapture.Start();
            Settings made = ScriptableObject.CreateInstance<Settings>();
            string log = LogCapture.Stop();
            Assert.IsTrue(made, "it has its native object");
            Assert.AreEqual(3, made.level);
            Assert.IsFalse(log.Contains("must be instantiated"), log);
            made.SetDirty();
            Object.DestroyImmediate(made);
            Assert.Throws<System.NullReferenceException>(() => made.SetDirty());
        }

        [Test]
        public void NewWarnsAndStillWorks()
        {
            LogCapture.Start();
            var made = new Settings();
            StringAssert.Contains("NorvoTests.Settings must be instantiated using the ScriptableObject.CreateInstance method instead of new Settings.", LogCapture.Stop());
            Assert.IsTrue(made);
            Object.DestroyImmediate(made);
        }

        [Test]
        public void AnUnknownClassNameGivesNull()
        {
            LogCapture.Start();
            Assert.IsNull(ScriptableObject.CreateInstance("NoSuchSettings"));
            StringAssert.Contains("Instance of NoSuchSettings couldn't be created because there is no script with that name.", LogCapture.Stop());
        }
    }
}
