using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class PlayerPrefsTests
    {
        [TearDown]
        public void Clear() { PlayerPrefs.DeleteAll(); }

        [Test]
        public void ValuesReadOnlyAsTheirOwnKind()
        {
            PlayerPrefs.SetInt("lives", 3);
            PlayerPrefs.SetFloat("volume", 0.5f);
            PlayerPrefs.SetString("name", "Ada é");
            Assert.AreEqual(3, PlayerPrefs.GetInt("lives"));
            Assert.AreEqual(0.5f, PlayerPrefs.GetFloat("volume"));
            Assert.AreEqual("Ada é", PlayerPrefs.GetString("name"));

            Assert.AreEqual(2.5f, PlayerPrefs.GetFloat("lives", 2.5f), "an int is no float");
            Assert.AreEqual(7, PlayerPrefs.GetInt("name", 7), "a string is no int");
            Assert.AreEqual("none", PlayerPrefs.GetString("lives", "none"));
        }

        [Test]
        public void MissingKeysAnswerTheirDefaults()
        {
            Assert.IsFalse(PlayerPrefs.HasKey("missing"));
            Assert.AreEqual(0, PlayerPrefs.GetInt("missing"));
            Assert.AreEqual(4, PlayerPrefs.GetInt("missing", 4));
            Assert.AreEqual(0.0f, PlayerPrefs.GetFloat("missing"));
            Assert.AreEqual("", PlayerPrefs.GetString("missing"));
        }

        [Test]
        public void DeletedKeysAreGone()
        {
            PlayerPrefs.SetInt("a", 1);
            PlayerPrefs.SetInt("b", 2);
            PlayerPrefs.DeleteKey("a");
            Assert.IsFalse(PlayerPrefs.HasKey("a"));
            Assert.IsTrue(PlayerPrefs.HasKey("b"));
            PlayerPrefs.Save();
            PlayerPrefs.DeleteAll();
            Assert.IsFalse(PlayerPrefs.HasKey("b"));
        }
    }
}
