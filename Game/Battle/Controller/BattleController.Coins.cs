using World;

namespace Battle
{
    // The coins enemies burst during a fight are held by the purse until the fight ends
    // (InventoryState.HoldCurrency): a won battle keeps them; a lost or fled one, or one cut off by a scene
    // change, gives them back, as its enemies stand again when it is fought again. Coins still flying when
    // a battle is lost or fled are not credited; those of a won battle are the purse's at once.
    public partial class BattleController
    {
        bool coinsSettled;

        // A burst's share as it arrives (CurrencyBurst).
        public void CreditCoins(int amount)
        {
            InventoryState purse = GameProgress.GetInstance().GetInventory();
            if (inBattle && !coinsSettled)
                purse.HoldCurrency(amount, false);
            else if (!inBattle || result == BattleResult.Victory)
                purse.AddCurrency(amount, false);
        }

        // The held coins are kept unsaved: the won battle's own save writes them with its event done, so a
        // game closed before that gives them back with the battle still to fight.
        void SettleCoins(BattleResult ended)
        {
            if (coinsSettled)
                return;
            coinsSettled = true;
            if (ended == BattleResult.Victory)
                GameProgress.GetInstance().GetInventory().KeepHeldCurrency(false);
            else
                ReturnHeldCoins(true);
        }

        static void ReturnHeldCoins(bool save) { GameProgress.GetInstance().GetInventory().ReturnHeldCurrency(save); }
    }
}
