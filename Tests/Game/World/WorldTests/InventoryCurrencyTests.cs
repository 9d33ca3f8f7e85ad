using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using Persistence;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class InventoryCurrencyTests
    {
        readonly List<string> events = new List<string>();
        InventoryState inventory;
        string folder;

        [SetUp]
        public void StartEmpty()
        {
            folder = Path.Combine(Path.GetTempPath(), "WorldTests-" + System.Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(folder);
            SaveUtility.ResetForTests(folder);
            events.Clear();
            inventory = new InventoryState();
            inventory.CurrencyChanged += value => events.Add("currency " + value);
            inventory.CurrencyCapChanged += cap => events.Add("cap " + cap);
        }

        [TearDown]
        public void ForgetSave()
        {
            SaveUtility.ResetForTests(null);
            Directory.Delete(folder, true);
        }

        [TestCase(-5, 0)]
        [TestCase(40, 40)]
        [TestCase(250, 100)]
        public void CurrencyStaysWithinTheCap(int value, int kept)
        {
            inventory.SetCurrency(value, false);
            Assert.AreEqual(kept, inventory.GetCurrency());
            Assert.AreEqual(kept, SaveUtility.GetInt(InventoryState.kCurrencyKey, -1));
        }

        [Test]
        public void SettingTheSameValueAgainRaisesNothing()
        {
            inventory.AddCurrency(30, false);
            events.Clear();
            inventory.SetCurrency(30, false);
            Assert.IsEmpty(events);
        }

        [Test]
        public void ALowerCapCutsTheCurrencyBeforeItIsAnnounced()
        {
            inventory.SetCurrency(80, false);
            events.Clear();
            inventory.SetCurrencyCap(50, false);
            CollectionAssert.AreEqual(new[] { "currency 50", "cap 50" }, events);
            Assert.IsTrue(inventory.IsCurrencyFull());
            Assert.AreEqual(50, SaveUtility.GetInt(InventoryState.kCurrencyKey, -1), "the stored purse fits the cap");
            Assert.AreEqual(50, SaveUtility.GetInt(InventoryState.kCurrencyCapKey, -1));
        }

        [Test]
        public void SpendingBelowZeroEmptiesThePurse()
        {
            inventory.AddCurrency(10, false);
            inventory.SpendCurrency(25, false);
            Assert.AreEqual(0, inventory.GetCurrency());
        }

        [Test]
        public void WithoutPersistenceNothingIsStored()
        {
            inventory.SetPersistCurrency(false);
            inventory.SetCurrency(12, false);
            inventory.AddCurrencyCap(20, false);
            Assert.AreEqual(120, inventory.GetCurrencyCap());
            Assert.IsFalse(SaveUtility.HasKey(InventoryState.kCurrencyKey));
            Assert.IsFalse(SaveUtility.HasKey(InventoryState.kCurrencyCapKey));
        }

        [Test]
        public void ResetEmptiesThePurseQuietly()
        {
            inventory.SetCurrency(12, false);
            events.Clear();
            inventory.Reset();
            Assert.AreEqual(0, inventory.GetCurrency());
            Assert.AreEqual(100, inventory.GetCurrencyCap());
            Assert.IsEmpty(events);
            Assert.AreSame(InventoryState.GetDefault(), InventoryState.GetDefault());
        }

        // A battle's coins: 95 in the purse, a burst of 14 of which the cap of 100 lets 5 in.
        [TestCase(true, 100)]
        [TestCase(false, 95)]
        public void HeldCoinsAreKeptOrGivenBackAsTheyEntered(bool won, int after)
        {
            inventory.SetCurrency(95, false);
            inventory.HoldCurrency(14, false);
            Assert.AreEqual(100, inventory.GetCurrency());
            Assert.AreEqual(5, inventory.GetHeldCurrency());
            Assert.AreEqual(5, SaveUtility.GetInt(InventoryState.kHeldCurrencyKey, -1), "stored beside the purse");
            if (won)
                inventory.KeepHeldCurrency(false);
            else
                inventory.ReturnHeldCurrency(true);
            Assert.AreEqual(after, inventory.GetCurrency());
            Assert.AreEqual(after, SaveUtility.GetInt(InventoryState.kCurrencyKey, -1));
            Assert.IsFalse(SaveUtility.HasKey(InventoryState.kHeldCurrencyKey));
            inventory.ReturnHeldCurrency(false);
            Assert.AreEqual(after, inventory.GetCurrency(), "given back once");
        }

        // The game closed during a battle that had paid 9 of the stored 30: the next start finds 21.
        [Test]
        public void CoinsHeldWhenTheGameClosedLeaveThePurseAtTheNextStart()
        {
            inventory.SetCurrency(21, false);
            inventory.HoldCurrency(9, true);
            var restarted = new InventoryState();
            restarted.SetCurrency(SaveUtility.GetInt(InventoryState.kCurrencyKey, 0), false);
            Assert.AreEqual(30, restarted.GetCurrency());
            restarted.ReturnStoredHeldCurrency(false);
            Assert.AreEqual(21, restarted.GetCurrency());
            Assert.AreEqual(21, SaveUtility.GetInt(InventoryState.kCurrencyKey, -1));
            Assert.IsFalse(SaveUtility.HasKey(InventoryState.kHeldCurrencyKey));
            var loaded = new InventoryState();
            SaveUtility.SetInt(InventoryState.kHeldCurrencyKey, 9, false);
            loaded.LoadSaved(null);
            Assert.AreEqual(12, loaded.GetCurrency(), "the loader takes them out as well");
        }
    }
}
