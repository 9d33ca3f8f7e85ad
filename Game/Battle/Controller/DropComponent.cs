using System.Collections.Generic;
using NorvoEngine;
using World;

namespace Battle
{
    // What an enemy drops when it leaves the battle: its own item table (gated by dropsEnabled), the
    // extra entry its spawn point set, and a chance of coins. Chances are percent against a roll of 0 to
    // 99; a chance of 0 never drops and 99 or more always does.
    public class DropComponent : MonoBehaviour
    {
        // Items of this kind are not dropped once no enemy is left.
        public static int restrictedKind = 5;
        public const string kCoinBurstPrefab = "CoinBurst";
        // The coins' flight to the HUD's currency display.
        const float kCoinPull = 0.25f, kCoinSpeed = 30f, kCoinGrowth = 1.06f;

        public List<Item> itemDrops = new List<Item>();
        public List<int> itemChances = new List<int>(); // percent, one per item drop
        public List<Item> extraDrops = new List<Item>();
        public List<int> extraChances = new List<int>();
        public BattleCharacter owner;
        public CurrencyBurst coinBurst; // the last one spawned
        public float coinChance = 0.75f;
        public int minCoins = 5;
        public int maxCoins = 15; // exclusive
        public bool dropsEnabled = true;
        public bool dropOnRemoved = true;
        public new bool active = true;

        // Coins emitted by the last drop, 0 when none.
        public int LastCoins { get; private set; }

        void Awake()
        {
            owner = GetComponent<BattleCharacter>();
            if (!owner)
                return;
            owner.EffectsCleared += OnEffectsCleared;
            owner.Removed += OnRemoved;
        }

        void OnDestroy()
        {
            if (!owner)
                return;
            owner.EffectsCleared -= OnEffectsCleared;
            owner.Removed -= OnRemoved;
        }

        public void SetDrops(Item item, int chance)
        {
            extraDrops.Clear();
            extraChances.Clear();
            extraDrops.Add(item);
            extraChances.Add(chance);
        }

        public void TryDrop()
        {
            if (gameObject.activeInHierarchy)
                Drop();
        }

        void OnEffectsCleared()
        {
            if (active && !dropOnRemoved)
                Drop();
        }

        void OnRemoved(BattleCharacter removed)
        {
            if (active && dropOnRemoved)
                Drop();
        }

        public static bool Wins(int roll, int chance) { return chance > 0 && roll <= chance; }

        public static bool RollsCoins(float roll, float chance) { return roll < chance; }

        public void Drop()
        {
            BattleController battle = BattleController.GetInstance();
            bool noEnemies = battle && battle.Enemies.Count == 0;
            if (dropsEnabled)
                RollTable(itemDrops, itemChances, noEnemies);
            RollTable(extraDrops, extraChances, noEnemies);
            LastCoins = 0;
            if (RollsCoins(NorvoEngine.Random.value, coinChance))
                EmitCoins();
        }

        // A burst of coins from the owner's hit point to the HUD's currency count, which shows itself.
        void EmitCoins()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            CurrencyBurst burst = pool ? pool.SpawnAs<CurrencyBurst>(kCoinBurstPrefab, false) : null;
            if (!burst)
            {
                Debug.LogError("DropComponent " + name + ": no " + kCoinBurstPrefab + " to burst the coins from");
                return;
            }
            coinBurst = burst;
            burst.transform.position = owner ? owner.GetCenter() : transform.position;
            burst.gameObject.SetActive(true);
            LastCoins = NorvoEngine.Random.Range(minCoins, maxCoins);
            ScreenLayers layers = ScreenLayers.Instance;
            Flow.CollectiblesPanel counter = layers ? layers.currencyCounter : null;
            if (!counter)
            {
                Debug.LogError("DropComponent " + name + ": no currency counter for the coins to fly to");
                ObjectPool.DespawnStatic(burst.gameObject, false);
                return;
            }
            burst.Emit(LastCoins, counter.gameObject, kCoinPull, kCoinSpeed, kCoinGrowth);
            counter.Show(Flow.CollectiblesPanel.kChangeDisplayTime);
        }

        void RollTable(List<Item> items, List<int> chances, bool noEnemies)
        {
            for (int i = 0; i < items.Count; i++)
            {
                Item item = items[i];
                if (!item)
                    continue;
                var battleItem = item as ItemDescriptor;
                if (noEnemies && battleItem && battleItem.kind == restrictedKind)
                    continue;
                if (i >= chances.Count)
                {
                    Debug.LogError("DropComponent " + name + ": no chance for drop " + i + " (" + item.name + ")");
                    continue;
                }
                if (Wins(NorvoEngine.Random.Range(0, 100), chances[i]))
                    DamageCalculator.SpawnDrops(item, 1, owner);
            }
        }
    }
}
