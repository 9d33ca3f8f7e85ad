using Persistence.Social;

namespace World
{
    // The in-game banner that shows an unlocked achievement (activates itself and plays its show routine).
    public interface IAchievementBanner
    {
        void Show(AchievementData achievement);
    }
}
