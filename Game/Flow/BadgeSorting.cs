using Battle;
using World;

namespace Flow
{
    // What the character and target badges share: their sorting with the character they mark, and their
    // registration with the battle HUD.
    public static class BadgeSorting
    {
        public static BattleHud Hud()
        {
            BattleController controller = BattleController.Instance;
            return controller ? controller.Hud : null;
        }

        public static void Register(Sortable sortable, BattleCharacter marked)
        {
            if (!sortable)
                return;
            if (marked && marked.animation)
                sortable.SetSortingOrder(marked.animation.GetSortingOrder());
            BattleHud hud = Hud();
            if (hud && !hud.registeredSortables.Contains(sortable))
                hud.registeredSortables.Add(sortable);
        }
    }
}
