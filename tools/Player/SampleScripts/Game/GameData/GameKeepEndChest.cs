// The keep's end, the third room: a chest holding two potions from the content's item table, and the
// room's hint, which points at the chest with the tap star until it has been opened. The chest is
// recorded in the level's progress, so it stays open (and empty) on later visits. Says what happened.
using System;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using World;

public class GameKeepEndChest : MonoBehaviour
{
    public const string kChestKey = "keep-end-chest";
    const int kPotions = 2;
    static readonly Vector3 chestAt = new Vector3(180f, -150f, 3f);
    static readonly Color openedTint = new Color(0.55f, 0.5f, 0.45f, 1f);

    public TreasureChest chest;
    public ChestHintEvent hint;
    sp2dSprite lid;
    sp2dSprite star;
    bool reported;

    public void Build(Room keepEnd, sp2dSpriteCollectionData collection, ItemTable items)
    {
        ObjectPool pool = ObjectPool.GetInstance();
        var display = new GameObject(ItemDisplay.kPrefab);
        display.SetActive(false);
        display.AddComponent<ItemDisplay>().sprite = GameSprites.Make(collection, GameSprites.PotionIcon, "Shown",
                                                                     display.transform, new Vector3(0f, 0f, -1f),
                                                                     new Vector2(64f, 64f));
        pool.Preload(display, 1);

        var holder = new GameObject("Chest");
        holder.SetActive(false);
        holder.transform.SetParent(keepEnd.transform, false);
        holder.transform.localPosition = chestAt;
        chest = holder.AddComponent<TreasureChest>();
        chest.chestKey = kChestKey;
        chest.uiItem = GameSprites.Tappable(holder, new Vector2(110f, 90f));
        lid = GameSprites.Make(collection, GameSprites.Chest, "Lid", holder.transform, Vector3.zero, new Vector2(112f, 112f));
        Item potion = items ? items.items.Find(item => item && item.name == "Potion") : null;
        if (potion)
        {
            chest.contents.Add(potion);
            chest.counts.Add(kPotions);
        }
        else
        {
            Debug.LogError("GameKeepEndChest: the item table has no Potion; the chest is empty");
        }
        var trigger = new GameObject("Chest Trigger");
        trigger.transform.SetParent(holder.transform, false);
        chest.roomTrigger = trigger.AddComponent<RoomArrivalTrigger>();
        chest.roomTrigger.drivesTarget = false;
        star = GameSprites.Make(collection, GameSprites.TapStar, "Hint Star", holder.transform, new Vector3(0f, 90f, -0.5f),
                                new Vector2(48f, 48f));
        holder.SetActive(true);

        var hintHolder = new GameObject("Chest Hint");
        hintHolder.transform.SetParent(keepEnd.transform, false);
        hint = hintHolder.AddComponent<ChestHintEvent>();
        hint.chest = chest;
        keepEnd.events.Add(hint);
        chest.Completed += () => Console.WriteLine("Game keep's end: the chest is empty now (frame " + Time.frameCount + ")");
        GameProgress.GetInstance().GetInventory().ItemAdded += (item, count) =>
            Console.WriteLine("Game keep's end: the chest grants " + item.name + " x" + count);
    }

    void Update()
    {
        bool open = chest.IsOpened() || GameProgress.GetInstance().IsOpenedObject(kChestKey);
        star.gameObject.SetActive(!open);
        lid.SetColor(open ? openedTint : Color.white);
        if (!reported && chest.gameObject.activeInHierarchy)
        {
            reported = true;
            Console.WriteLine("Game keep's end: the chest is " + (open ? "open" : "closed"));
        }
    }
}
