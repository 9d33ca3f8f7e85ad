using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using World;

namespace Flow
{
    // Beside a battle character: one pooled icon per active status effect, in a centred row that slides
    // into place when icons come and go. A leaving icon plays its exit where it is and goes back to the
    // pool a second later; the exit runs on the battle controller, so it ends even when the row is gone.
    // The row listens to the character's events from its start while enabled. Main thread only.
    public class StatusEffectIconRow : MonoBehaviour
    {
        public const string kIconPrefab = "StatusEffectIcon";
        public const string kExitState = "Exit";
        public const float kSpacing = 25f;       // world units between icon centres
        public const float kSlideSeconds = 0.2f;
        public const float kExitSeconds = 1.0f;
        const int kSlideEase = 2;
        const string kPositionProperty = "localPosition";

        public BattleCharacter character;
        readonly Dictionary<StatusEffect, StatusEffectIcon> iconsByEffect =
            new Dictionary<StatusEffect, StatusEffectIcon>();
        readonly List<StatusEffectIcon> icons = new List<StatusEffectIcon>();
        BattleCharacter subscribed;
        bool started;

        void Awake()
        {
            if (!character)
                character = GetComponent<BattleCharacter>();
        }

        void Start()
        {
            started = true;
            Subscribe();
        }

        void OnEnable()
        {
            if (started)
                Subscribe();
        }

        void OnDisable() { Unsubscribe(); }

        void OnDestroy() { Unsubscribe(); }

        void Subscribe()
        {
            if (subscribed || !character)
                return;
            subscribed = character;
            subscribed.StatusEffectAdded += OnEffectAdded;
            subscribed.StatusEffectRemoved += OnEffectRemoved;
        }

        void Unsubscribe()
        {
            if (ReferenceEquals(subscribed, null))
                return;
            subscribed.StatusEffectAdded -= OnEffectAdded;
            subscribed.StatusEffectRemoved -= OnEffectRemoved;
            subscribed = null;
        }

        public List<StatusEffectIcon> GetIcons() { return icons; }

        // A repeated report for an effect that has an icon keeps the one icon.
        public void OnEffectAdded(StatusEffect effect)
        {
            Debug.Log("StatusEffectIconRow " + name + ": effect added");
            if (!effect || iconsByEffect.ContainsKey(effect))
                return;
            ObjectPool pool = ObjectPool.GetInstance();
            StatusEffectIcon icon = pool ? pool.SpawnAs<StatusEffectIcon>(kIconPrefab, false) : null;
            if (!icon)
            {
                Debug.LogError("StatusEffectIconRow " + name + ": the pool has no " + kIconPrefab);
                return;
            }
            icon.transform.SetParent(transform, false);
            icon.transform.localPosition = Vector3.zero;
            icon.SetEffect(effect);
            icon.gameObject.SetActive(true);
            iconsByEffect[effect] = icon;
            icons.Add(icon);
            Relayout();
        }

        public void OnEffectRemoved(StatusEffect effect)
        {
            Debug.Log("StatusEffectIconRow " + name + ": effect removed");
            StatusEffectIcon icon;
            if (ReferenceEquals(effect, null) || !iconsByEffect.TryGetValue(effect, out icon))
                return;
            iconsByEffect.Remove(effect);
            icons.Remove(icon);
            StartExit(icon);
            Relayout();
        }

        public void ClearAll()
        {
            foreach (StatusEffectIcon icon in iconsByEffect.Values)
                StartExit(icon);
            iconsByEffect.Clear();
            icons.Clear();
        }

        void StartExit(StatusEffectIcon icon)
        {
            BattleController runner = BattleController.Instance;
            if (runner)
                runner.StartCoroutine(ExitIcon(icon));
            else
                StartCoroutine(ExitIcon(icon));
        }

        public void Relayout()
        {
            int n = 0;
            foreach (StatusEffectIcon icon in icons)
                if (IsShown(icon))
                    ++n;
            float x = -0.5f * kSpacing * (n - 1);
            foreach (StatusEffectIcon icon in icons)
            {
                if (!IsShown(icon))
                    continue;
                Lerpwork.To(icon.transform, kSlideSeconds,
                            new LerpworkParams().Prop(kPositionProperty, new Vector3(x, 0f, 0f)).Ease((EaseKind)kSlideEase));
                x += kSpacing;
            }
        }

        static bool IsShown(StatusEffectIcon icon)
        {
            return icon && icon.icon && icon.icon.gameObject.activeSelf && icon.effect;
        }

        public IEnumerator ExitIcon(StatusEffectIcon icon)
        {
            if (!icon)
                yield break;
            icon.SetEffect(null);
            if (icon.animator)
                icon.animator.Play(kExitState);
            yield return new WaitForSeconds(kExitSeconds);
            if (icon)
            {
                Lerpwork.Kill(icon.transform);
                ObjectPool.DespawnStatic(icon.gameObject, false);
            }
            if (this)
                Relayout();
        }
    }
}
