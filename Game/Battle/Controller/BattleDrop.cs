using System.Collections;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // A pooled item icon that hops out of a defeated enemy, lands and waits to be tapped. It cannot be
    // tapped while it hops. Tapped, or when a won or fled battle ends, it is collected once: an item that
    // acts on pickup runs its battle action at once (only while the battle lasts), any other goes into
    // the inventory and flies to the party leader, who shows its name. After a defeat it stays where it
    // is, untouchable.
    public class BattleDrop : MonoBehaviour
    {
        public const string kShortDropState = "Drop";
        public const string kLongDropState = "DropHigh";
        public const string kCollectState = "Collect";
        // Seconds of the two hops; the long one is drawn for half of the drops.
        public const float kShortHop = 1.0f;
        public const float kLongHop = 1.1666666f;
        const float kFlightSeconds = 0.5f; // to the party leader

        public Animator animator;
        public sp2dBaseSprite icon;
        public sp2dUIItem touchItem;
        public AudioClip pickupSound;
        public Item item;
        public bool collected;
        public Sortable sortingGroup;
        float hopSeconds;

        public float HopSeconds { get { return hopSeconds; } }

        void Awake()
        {
            if (!icon)
                icon = First<sp2dBaseSprite>();
            if (!touchItem)
                touchItem = First<sp2dUIItem>();
            if (!animator)
                animator = GetComponent<Animator>();
        }

        T First<T>() where T : Component
        {
            T[] found = GetComponentsInChildren<T>(true);
            return found.Length > 0 ? found[0] : null;
        }

        void OnEnable()
        {
            if (touchItem)
                touchItem.OnDown += OnTapped;
            BattleController battle = BattleController.GetInstance();
            if (battle)
                battle.StateEntered += OnStateEntered;
        }

        void OnDisable()
        {
            if (touchItem)
                touchItem.OnDown -= OnTapped;
            BattleController battle = BattleController.GetInstance();
            if (battle)
                battle.StateEntered -= OnStateEntered;
            if (icon)
                icon.transform.localScale = Vector3.one;
        }

        public void SetItem(Item value)
        {
            if (value == item)
                return;
            item = value;
            if (icon && item)
                icon.SetSpriteByName(item.iconName);
        }

        public Item GetItem() { return item; }

        public void SetSortingOrder(int order)
        {
            if (sortingGroup)
                sortingGroup.SetSortingOrder(order);
        }

        // Lands at from + (cos(angle) radius, -sin(angle) radius / 2).
        public void Drop(Vector3 from, float angle, float radius)
        {
            collected = false;
            SetTouchable(false);
            if (!gameObject.activeSelf)
                gameObject.SetActive(true);
            transform.position = from;
            bool longHop = NorvoEngine.Random.value >= 0.5f;
            hopSeconds = longHop ? kLongHop : kShortHop;
            if (animator)
                animator.Play(longHop ? kLongDropState : kShortDropState);
            Vector3 end = new Vector3(from.x + Mathf.Cos(angle) * radius, from.y - Mathf.Sin(angle) * radius * 0.5f, from.z);
            LerpworkTweener hop = Lerpwork.To(transform, hopSeconds,
                                              new LerpworkParams().Prop("position", end).Ease((EaseKind)2));
            StartCoroutine(Landing(hop, end));
        }

        IEnumerator Landing(LerpworkTweener hop, Vector3 end)
        {
            if (hop != null)
                yield return StartCoroutine(hop.WaitForCompletion());
            transform.position = end;
            BattleController battle = BattleController.GetInstance();
            if (battle && battle.BattleOver)
                OnStateEntered(battle.CurrentState);
            else
                SetTouchable(true);
        }

        public void OnStateEntered(BattleState state)
        {
            if (state == BattleState.Victory || state == BattleState.Escape)
                Collect();
            else if (state == BattleState.Defeat)
                SetTouchable(false);
        }

        public void OnTapped()
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && pickupSound)
                sounds.PlayClip(pickupSound, 1.0f, false, 0f, 128, SoundManager.EffectsGroup);
            if (animator)
                animator.Play(kCollectState);
            Collect();
        }

        public void Collect()
        {
            if (collected)
                return;
            collected = true;
            SetTouchable(false);
            BattleController battle = BattleController.GetInstance();
            var battleItem = item as ItemDescriptor;
            if (battleItem && battleItem.actOnPickup)
            {
                if (battle && !battle.BattleOver)
                    RunPickupAction(battle, battleItem);
                ObjectPool.DespawnStatic(gameObject, false);
                return;
            }
            if (item)
                World.GameProgress.GetInstance().GetInventory().AddItem(item, true);
            if (battle && gameObject.activeInHierarchy)
                battle.StartCoroutine(FlyToLeader(battle));
            else
                ObjectPool.DespawnStatic(gameObject, false);
        }

        void RunPickupAction(BattleController battle, ItemDescriptor battleItem)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject prefab = battleItem.actionPrefab as GameObject;
            Vector3 at = icon ? icon.transform.position : transform.position;
            GameObject spawned = pool && prefab ? pool.Spawn(prefab.name, false, at, true) : null;
            BattleAction action = spawned ? spawned.GetComponent<BattleAction>() : null;
            if (!action)
            {
                Debug.LogError("BattleDrop: " + battleItem.name + " has no action prefab with a BattleAction");
                if (spawned)
                    ObjectPool.DespawnStatic(spawned, false);
                return;
            }
            action.Begin(null, null, battle, battleItem);
            battle.StartCoroutine(RunAction(battle, action));
        }

        static IEnumerator RunAction(BattleController battle, BattleAction action)
        {
            yield return battle.StartCoroutine(action.Perform());
            action.Finish();
            ObjectPool.DespawnStatic(action.gameObject, false);
        }

        IEnumerator FlyToLeader(BattleController battle)
        {
            BattleCharacter leader = battle.PartyCombatants.Count > 0 ? battle.PartyCombatants[0] : null;
            if (leader)
            {
                Vector3 target = leader.GetCenter(); // its hit point
                LerpworkTweener flight = Lerpwork.To(transform, kFlightSeconds,
                                                     new LerpworkParams()
                                                         .Prop("position", new Vector3(target.x, target.y, 0f))
                                                         .Ease((EaseKind)1));
                if (flight != null)
                    yield return battle.StartCoroutine(flight.WaitForCompletion());
                if (leader)
                    leader.PlayItemReceivedReaction();
            }
            var shower = leader as ItemShowBC;
            var shown = item as ItemDescriptor;
            if (shower && shown)
                shower.QueueItemPopup(shown);
            ObjectPool.DespawnStatic(gameObject, false);
        }

        void SetTouchable(bool value)
        {
            if (touchItem)
                touchItem.enabled = value;
        }
    }
}
