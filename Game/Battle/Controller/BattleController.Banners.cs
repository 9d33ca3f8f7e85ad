using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // The banner of the side whose turn begins: pooled under the HUD's banner layer; English has its own
    // pair. A mirrored battle layout plays it backwards from its end.
    public partial class BattleController
    {
        public const string kPartyBanner = "PartyTurnBanner";
        public const string kEnemyBanner = "EnemyTurnBanner";
        public const string kPartyBannerEnglish = "PartyTurnBannerEN";
        public const string kEnemyBannerEnglish = "EnemyTurnBannerEN";
        static readonly Vector3 kBannerPosition = new Vector3(0f, -200f, -125f);
        public const float kBackwardsStartTime = 0.9f; // seconds: the banners' length

        public TurnBanner SpawnTurnBanner(bool enemySide)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            if (!pool)
                return null;
            bool english = Language.GetCurrentLanguage() == LanguageCode.EN;
            string bannerName = enemySide ? (english ? kEnemyBannerEnglish : kEnemyBanner)
                                          : (english ? kPartyBannerEnglish : kPartyBanner);
            TurnBanner banner = pool.SpawnAs<TurnBanner>(bannerName, false);
            if (!banner)
                return null;
            HudRoot root = HudRoot.Instance;
            if (root && root.bannerLayer)
                banner.transform.SetParent(root.bannerLayer, false);
            banner.transform.localPosition = kBannerPosition;
            banner.gameObject.SetActive(true);
            bool backwards = encounter != null && encounter.layout == BattleSetup.kLayoutMirrored;
            banner.Play(backwards, backwards ? kBackwardsStartTime : 0f);
            return banner;
        }
    }
}
