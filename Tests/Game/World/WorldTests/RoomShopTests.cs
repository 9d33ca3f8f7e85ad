using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class RoomShopTests : LeaderFixture
    {
        Item potion;
        Room shopRoom;

        [SetUp]
        public void MakeShopLevel()
        {
            MakeLevel();
            potion = MakeItem<Item>("Potion", 3);
            potion.basePrice = 10;
            shopRoom = Make("Shop room").AddComponent<Room>();
        }

        [TearDown]
        public void ForgetMenuHandlers() { BattleMenuTrigger.ResetShared(); }

        ShopOffer Offer(string id, int count, int discount, bool persistent)
        {
            var offer = ScriptableObject.CreateInstance<ShopOffer>();
            offer.id = id;
            offer.item = potion;
            offer.count = count;
            offer.discount = discount;
            offer.persistent = persistent;
            Keep(offer);
            return offer;
        }

        ShopSlot MakeSlot(Transform parent, ShopOffer offer)
        {
            GameObject holder = Make("Slot", parent);
            holder.SetActive(false);
            ShopSlot slot = holder.AddComponent<ShopSlot>();
            slot.countText = Make("Count", holder.transform).AddComponent<sp2dTextMesh>();
            slot.priceText = Make("Price", holder.transform).AddComponent<sp2dTextMesh>();
            slot.uiItem = holder.AddComponent<sp2dUIItem>();
            slot.button = slot.uiItem;
            slot.offer = offer;
            holder.SetActive(true);
            return slot;
        }

        // A shop with one slot, its replacement offer, its panel and its count label, started.
        RoomShop MakeShop(ShopOffer offer, ShopOffer replacement)
        {
            GameObject holder = Make("Shop");
            holder.SetActive(false);
            RoomShop shop = holder.AddComponent<RoomShop>();
            shop.room = shopRoom;
            shop.slots.Add(MakeSlot(holder.transform, offer));
            shop.replacementOffers.Add(replacement);
            GameObject panel = Make("Panel", holder.transform);
            shop.infoPanel = panel.AddComponent<ShopInfoPanel>();
            shop.infoPanel.buyButton = panel.AddComponent<sp2dUIItem>();
            shop.countLabel = Make("Label", holder.transform).AddComponent<ItemCountLabel>();
            holder.SetActive(true);
            Step(1);
            return shop;
        }

        // A level started in another room hides the shop's room before the shop's Start: the panel and
        // the count, which stand outside the room, are hidden from its wake on all the same.
        [Test]
        public void AShopHiddenBeforeItsStartHidesItsPanelAndCount()
        {
            GameObject holder = Make("Shop");
            holder.SetActive(false);
            RoomShop shop = holder.AddComponent<RoomShop>();
            shop.room = shopRoom;
            shop.infoPanel = Make("Panel").AddComponent<ShopInfoPanel>();
            shop.countLabel = Make("Label").AddComponent<ItemCountLabel>();
            holder.SetActive(true);
            holder.SetActive(false);
            Step(1);
            Assert.IsFalse(shop.infoPanel.gameObject.activeSelf, "the panel");
            Assert.IsFalse(shop.countLabel.gameObject.activeSelf, "the count");
        }

        [TestCase(10, 3, 20, 24)]
        [TestCase(10, 1, 0, 10)]
        [TestCase(7, 3, 50, 11)]
        [TestCase(5, 2, 100, 0)]
        public void APriceIsRoundedUpAfterTheDiscount(int basePrice, int count, int discount, int price)
        {
            Assert.AreEqual(price, ShopSlot.PriceOf(basePrice, count, discount));
        }

        [TestCase(300f, 0.5f, -68f)]
        [TestCase(100f, 1f, -43f)]
        public void AWideTitleIsNarrowedToThePanelAndPlacedByItsWidth(float width, float scaleX, float x)
        {
            float scale = 1f;
            Assert.AreEqual(x, ShopInfoPanel.FitTitle(width, 150f, ref scale), 1e-4f);
            Assert.AreEqual(scaleX, scale, 1e-6f);
        }

        [Test]
        public void ASlotShowsItsCountOnlyForSeveralUnits()
        {
            ShopSlot slot = MakeSlot(null, Offer("", 3, 20, false));
            Assert.AreEqual(24, slot.offer.price);
            Assert.AreEqual("24", slot.priceText.GetText());
            Assert.IsTrue(slot.countText.gameObject.activeSelf);
            Assert.AreEqual(ShopSlot.kCountPrefix + "3", slot.countText.GetText());
            slot.SetOffer(Offer("", 1, 0, false));
            Assert.IsFalse(slot.countText.gameObject.activeSelf, "one unit shows no count");
            slot.SetOffer(null);
            Assert.IsFalse(slot.gameObject.activeSelf, "no offer, no slot");
        }

        [Test]
        public void ABoughtPersistentOfferShowsItsReplacementAfterARestart()
        {
            ShopOffer bought = Offer("shop_potion", 1, 0, true);
            ShopOffer replacement = Offer("shop_potion_more", 2, 0, false);
            RoomShop shop = MakeShop(bought, replacement);
            Progress.GetInventory().SetCurrency(30, false);
            shop.infoPanel.currentSlot = shop.slots[0];
            shop.Purchase();
            Assert.AreEqual(20, Progress.GetInventory().GetCurrency());
            Assert.AreEqual(1, Progress.GetInventory().GetItemCount(potion));

            Level level = Progress.GetCurrentLevel();
            SaveAndRestart();
            Progress.LoadSaved();
            Progress.SetCurrentLevel(level);
            RoomShop again = MakeShop(bought, replacement);
            Assert.AreSame(replacement, again.slots[0].GetOffer());
        }

        [Test]
        public void ANonPersistentOfferIsSavedButNotRecorded()
        {
            ShopOffer offer = Offer("shop_plain", 1, 0, false);
            RoomShop shop = MakeShop(offer, null);
            Progress.GetInventory().SetCurrency(30, false);
            shop.infoPanel.currentSlot = shop.slots[0];
            shop.Purchase();
            Assert.IsFalse(Progress.IsResolvedObject("shop_plain"));
            Assert.AreEqual(1, Progress.GetInventory().GetItemCount(potion));
        }

        [Test]
        public void TooLittleCurrencyChangesNothing()
        {
            RoomShop shop = MakeShop(Offer("shop_potion", 3, 0, true), null);
            Progress.GetInventory().SetCurrency(29, false);
            shop.infoPanel.currentSlot = shop.slots[0];
            shop.Purchase();
            Assert.AreEqual(29, Progress.GetInventory().GetCurrency());
            Assert.AreEqual(0, Progress.GetInventory().GetItemCount(potion));
            Assert.IsFalse(Progress.IsResolvedObject("shop_potion"));
            Assert.IsNull(shop.pickUpRoutine);
            Assert.AreSame(shop.slots[0], shop.infoPanel.GetCurrentSlot(), "the panel keeps its slot");
        }

        // The refusal is said inside the panel, on its description's line, and the description comes back
        // 1.5 s later; the purse and the panel's slot stay as they were.
        [Test]
        public void TooLittleCurrencySaysSoInsideThePanelForOneAndAHalfSeconds()
        {
            RoomShop shop = MakeShop(Offer("shop_potion", 3, 0, true), null);
            ShopInfoPanel panel = shop.infoPanel;
            panel.descriptionText = Make("Description", panel.transform).AddComponent<sp2dTextMesh>();
            panel.noteText = Make("Note", panel.transform).AddComponent<sp2dTextMesh>();
            panel.Show(shop.slots[0]);
            Step(1);
            Assert.IsTrue(panel.shown);
            Progress.GetInventory().SetCurrency(29, false);
            shop.Purchase();
            Assert.IsTrue(panel.noteText.gameObject.activeSelf, "the note shows in the panel");
            Assert.AreEqual(Language.GetText(RoomShop.kTooPoorKey, RoomShop.kTextTable), panel.noteText.GetText());
            Assert.IsFalse(panel.descriptionText.gameObject.activeSelf, "the note takes the description's line");
            Step(28); // 1.4 s
            Assert.IsTrue(panel.noteText.gameObject.activeSelf);
            Step(3); // 1.55 s
            Assert.IsFalse(panel.noteText.gameObject.activeSelf, "gone after 1.5 s");
            Assert.IsTrue(panel.descriptionText.gameObject.activeSelf, "the description is back");
            Assert.AreEqual(29, Progress.GetInventory().GetCurrency());
            Assert.AreSame(shop.slots[0], panel.GetCurrentSlot());
        }

        static sp2dSpriteCollectionData squares;

        static sp2dSpriteCollectionData Squares()
        {
            if (squares)
                return squares;
            const int side = 4;
            var white = new Texture2D(side, side);
            var pixels = new Color32[side * side];
            for (int i = 0; i < pixels.Length; ++i)
                pixels[i] = new Color32(255, 255, 255, 255);
            white.SetPixels32(pixels);
            white.Apply();
            squares = sp2dRuntimeCollectionBuilder.CreateFromTexture(
                white, sp2dCollectionSizeSettings.FromPixelsPerMeter(1), new Rect(0, 0, side, side),
                new Vector2(side / 2, side / 2));
            return squares;
        }

        sp2dSprite MakeSquare(string name, Transform parent)
        {
            GameObject holder = Make(name, parent);
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            return sp2dSprite.AddComponent<sp2dSprite>(holder, Squares(), 0);
        }

        // What the sprite's mesh draws, not only its colour field.
        static Color32 Drawn(sp2dBaseSprite sprite) { return sprite.GetComponent<MeshFilter>().sharedMesh.colors32[0]; }

        [Test]
        public void TheOpeningRevealsTheSlotAndAPurchasePlaysThePickUpThenFreesTheShop()
        {
            RoomShop shop = MakeShop(Offer("", 1, 0, false), null);
            ShopSlot slot = shop.slots[0];
            slot.icon = MakeSquare("Icon", slot.transform);
            slot.priceTag = Make("Tag", slot.transform).transform;
            sp2dSprite stand = MakeSquare("Stand", shop.transform);
            stand.transform.SetSiblingIndex(0);
            shop.fadeTargets[0] = stand.gameObject;
            Assert.IsFalse(slot.gameObject.activeSelf, "hidden until the shop opens");

            shop.StartCoroutine(shop.Open());
            Step(1);
            Assert.IsTrue(slot.gameObject.activeSelf);
            Assert.Less(Drawn(slot.icon).a, 128, "the icon fades in");
            Step(Mathf.CeilToInt(2f / kFrame));
            Assert.AreEqual(new Color32(255, 255, 255, 255), Drawn(slot.icon), "the revealed icon is drawn white");
            Assert.AreEqual(Vector3.one, slot.priceTag.localScale);

            Progress.GetInventory().SetCurrency(10, false);
            shop.infoPanel.currentSlot = slot;
            shop.Purchase();
            Step(2);
            Assert.IsNotNull(shop.pickUpRoutine);
            Assert.IsTrue(InputBlocker.instance.IsBlocked(), "input waits for the pick-up");
            Assert.IsFalse(slot.button.enabled);
            Step(Mathf.CeilToInt(1f / kFrame));
            Assert.IsNull(shop.pickUpRoutine);
            Assert.IsFalse(InputBlocker.instance.IsBlocked());
            Assert.IsTrue(slot.button.enabled);
            Assert.AreSame(slot.transform, slot.icon.transform.parent, "the icon is back in its slot");
            Assert.IsFalse(slot.gameObject.activeSelf, "a bought slot is gone");
            Assert.IsFalse(stand.gameObject.activeSelf, "its stand faded out");
            Assert.AreEqual(0, Drawn(stand).a);
        }

        [Test]
        public void TapsOnTheSelectedSlotOrDuringAPickUpDoNothing()
        {
            RoomShop shop = MakeShop(Offer("", 1, 0, false), null);
            ShopSlot slot = shop.slots[0];
            shop.OnSlotTapped(slot.uiItem);
            Assert.AreSame(slot, shop.selected);
            Coroutine walk = shop.walkRoutine;
            Assert.IsNotNull(walk);
            shop.OnSlotTapped(slot.uiItem);
            Assert.AreSame(walk, shop.walkRoutine, "the selected slot is not walked to again");

            shop.selected = null;
            shop.pickUpRoutine = shop.StartCoroutine(Wait());
            shop.OnSlotTapped(slot.uiItem);
            Assert.IsNull(shop.selected, "no selection during a pick-up");
        }

        static System.Collections.IEnumerator Wait()
        {
            for (int i = 0; i < 100; i++)
                yield return null;
        }

        [Test]
        public void MovesInsideTheShopsRoomWatchTheMenusOnce()
        {
            RoomShop shop = MakeShop(Offer("", 1, 0, false), null);
            shop.OnPlayerMoved(shopRoom, Direction.None, null, null);
            shop.OnPlayerMoved(shopRoom, Direction.None, null, null);
            Assert.IsTrue(shop.inShopRoom);
            System.Action<PlayerCharacter> count = member =>
            {};
            BattleMenuTrigger.MenuOpened += count;
            Assert.AreEqual(2, MenuOpenedHandlerCount(), "the shop's one handler and the counter");
            shop.OnPlayerMoved(Make("Other").AddComponent<Room>(), Direction.None, null, null);
            Assert.IsFalse(shop.inShopRoom);
            Assert.AreEqual(1, MenuOpenedHandlerCount(), "leaving removes the shop's handler");
            BattleMenuTrigger.MenuOpened -= count;
        }

        [Test]
        public void ThePurseStaysShownWhileThePartyIsInTheShopsRoom()
        {
            ScreenLayers layers = Make("Layers").AddComponent<ScreenLayers>();
            layers.currencyCounter = Make("Purse").AddComponent<CollectiblesPanel>();
            RoomShop shop = MakeShop(Offer("", 1, 0, false), null);
            shop.OnPlayerMoved(shopRoom, Direction.None, null, null);
            Step(40);
            Assert.IsTrue(layers.currencyCounter.IsShown(), "no time runs out in the shop");
            Assert.AreEqual(0, layers.currencyCounter.GetAutoHide());
            shop.OnPlayerMoved(Make("Other").AddComponent<Room>(), Direction.None, null, null);
            Assert.IsFalse(layers.currencyCounter.IsShown());
            Assert.AreEqual(1, layers.currencyCounter.GetAutoHide(), "hides by itself again after a change");
        }

        [Test]
        public void AShopInAHiddenRoomTakesTheArrivalThatShowsIt()
        {
            GameObject rigObject = Make("Rig");
            CameraRig rig = rigObject.AddComponent<CameraRig>();
            rigObject.AddComponent<CameraPan>();
            RoomShop shop = MakeShop(Offer("", 1, 0, false), null);
            shop.transform.parent = shopRoom.transform;
            shopRoom.gameObject.SetActive(false);
            manager.currentRoom = shopRoom;
            rig.MoveTo(Vector3.zero, kFrame, 0);
            shopRoom.gameObject.SetActive(true);
            Assert.IsTrue(shop.inShopRoom);
            Assert.AreEqual(1, MenuOpenedHandlerCount(), "the members' menus are watched");
        }

        static int MenuOpenedHandlerCount()
        {
            var field = typeof(BattleMenuTrigger)
                            .GetField("MenuOpened",
                                      System.Reflection.BindingFlags.Static | System.Reflection.BindingFlags.NonPublic);
            var handlers = (System.Delegate)field.GetValue(null);
            return handlers == null ? 0 : handlers.GetInvocationList().Length;
        }
    }
}
