using Battle;
using NorvoEngine;
using Persistence.Social;

namespace World
{
    // Turns progress into Game Center achievements: listens to the social bridge, the default inventory
    // and GameProgress, and unlocks four achievements when their rules hold. An achievement already
    // marked as unlocked locally is never unlocked again. One per process, kept across scene loads.
    public class AchievementTracker : MonoBehaviour
    {
        public static int specialItemId = 68;
        // The Game Center identifiers of the four rules.
        public const string kSpecialItemAchievement = "norvo.secrets_10";
        public const string kAllBadgesAchievement = "norvo.badges_all";
        public const string kAllMilestonesAchievement = "norvo.chapter_2";
        public const string kAllLevelsAchievement = "norvo.all_levels";

        // Shows unlocked achievements in the game; none is shown while it is null.
        public static IAchievementBanner banner;

        static AchievementTracker instance;
        // What Start subscribed to, so the same objects are left again.
        InventoryState inventory;
        GameProgress progress;

        public static AchievementTracker GetInstance() { return instance; }

        void Awake()
        {
            instance = this;
            DontDestroyOnLoad(gameObject);
        }

        void Start() { Init(); }

        // Subscribes to the social bridge, the default inventory and the progress; the game's start-up
        // calls it before its first level appears. Only the first call subscribes.
        public void Init()
        {
            if (inventory != null)
                return;
            SocialSystem.AuthenticationFinished += OnSignInFinished;
            SocialSystem.ShowAchievementNotice += OnAchievementUnlocked;
            inventory = InventoryState.GetDefault();
            inventory.ItemAdded += OnItemAdded;
            progress = GameProgress.GetInstance();
            progress.Saved += OnProgressSaved;
            progress.LevelCompleted += OnLevelCompleted;
        }

        void OnDestroy()
        {
            SocialSystem.AuthenticationFinished -= OnSignInFinished;
            SocialSystem.ShowAchievementNotice -= OnAchievementUnlocked;
            if (inventory != null)
                inventory.ItemAdded -= OnItemAdded;
            if (progress != null)
            {
                progress.Saved -= OnProgressSaved;
                progress.LevelCompleted -= OnLevelCompleted;
            }
            if (instance == this)
                instance = null;
        }

        void OnSignInFinished(bool signedIn)
        {
            if (signedIn)
                SocialSystem.ReportUnlockedAchievements();
        }

        // An achievement the table does not know has nothing to show: its notice is done at once, so the
        // notices queued behind it are not held up.
        void OnAchievementUnlocked(string identifier)
        {
            AchievementData data = SocialSystem.GetAchievementData(identifier);
            if (data.text0 == null)
                SocialSystem.FinishNotification(identifier);
            else if (banner != null)
                banner.Show(data);
        }

        void OnItemAdded(Item item, int amount)
        {
            if (!item)
                return;
            if (!SocialSystem.IsAchievementUnlocked(kSpecialItemAchievement) && item.id == specialItemId)
                SocialSystem.UnlockAchievement(kSpecialItemAchievement);
            if (!SocialSystem.IsAchievementUnlocked(kAllBadgesAchievement) && item.GetType() == typeof(Badge))
            {
                ItemTable table = ItemTable.Instance;
                int held = InventoryState.GetDefault().GetBadges().Count;
                if (table && held >= table.badgeCount)
                    SocialSystem.UnlockAchievement(kAllBadgesAchievement);
            }
        }

        // After every save request, not only when a milestone changed.
        void OnProgressSaved()
        {
            if (!SocialSystem.IsAchievementUnlocked(kAllMilestonesAchievement) && GameProgress.GetInstance().AllMilestonesSet())
                SocialSystem.UnlockAchievement(kAllMilestonesAchievement);
        }

        // Every level that counts for completion must be complete; the level just completed is not
        // consulted on its own.
        void OnLevelCompleted(Level completed)
        {
            if (SocialSystem.IsAchievementUnlocked(kAllLevelsAchievement))
                return;
            LevelRegistry registry = LevelRegistry.Instance;
            if (registry)
                foreach (Level level in registry.GetLevels())
                    if (level && CountsForCompletion(level) && GameProgress.GetInstance().GetCompletion(level) < 1.0f)
                        return;
            SocialSystem.UnlockAchievement(kAllLevelsAchievement);
        }

        static bool CountsForCompletion(Level level) { return level.flagB; }
    }
}
