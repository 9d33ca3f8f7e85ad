using System.Collections;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // What the default phases share: the controller they were entered with and a number of their own.
    public abstract class BattlePhase : IBattleState
    {
        protected BattleController controller;

        public virtual void Enter(BattleController controller, object[] args) { this.controller = controller; }

        public virtual void Exit() {}

        public abstract BattleState GetState();

        protected static T Arg<T>(object[] args, int index) where T : class
        {
            return args != null && index < args.Length ? args[index] as T : null;
        }

        protected static int IndexArg(object[] args, int fallback)
        {
            return args != null && args.Length > 0 && args[0] is int ? (int)args[0] : fallback;
        }

        // A party index as a state argument, boxed once per index the party can have.
        static readonly object[] s_BoxedIndices = new object[kBoxedIndices];
        const int kBoxedIndices = 16;

        protected static object BoxedIndex(int index)
        {
            if (index < 0 || index >= kBoxedIndices)
                return index;
            return s_BoxedIndices[index] ?? (s_BoxedIndices[index] = index);
        }

        // A pooled banner under its parent, played from frame 0, back in the pool when it has played. The
        // English name is used for English (LanguageCode 44). A banner the pool does not hold is logged and skipped.
        protected static CompositeAnimation ShowBanner(string prefab, string englishPrefab, Transform parent)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            string bannerName = Language.GetCurrentLanguage() == LanguageCode.EN ? englishPrefab : prefab;
            if (!pool || !pool.HasPrefab(bannerName))
            {
                Debug.LogError("Battle: no banner " + bannerName + " in the object pool; going on without it");
                return null;
            }
            CompositeAnimation banner = pool.SpawnAs<CompositeAnimation>(bannerName, false);
            if (!banner)
                return null;
            System.Action<CompositeAnimation> finished = null;
            finished = played => {
                played.Finished -= finished;
                ObjectPool.DespawnStatic(played.gameObject, false);
            };
            banner.Finished += finished;
            if (parent)
                banner.transform.SetParent(parent, false);
            banner.transform.localPosition = Vector3.zero;
            banner.gameObject.SetActive(true);
            banner.GotoFrame(0);
            banner.Play();
            return banner;
        }

        protected void Run(IEnumerator sequence)
        {
            if (controller)
                controller.StartCoroutine(sequence);
        }
    }
}
