using Flow;
using NorvoEngine;
using Persistence;
using World;

namespace Battle
{
    // A pooled burst of coins that fly from where it stands to a target (the HUD's currency display) and
    // are credited as they arrive: a particle system emits one particle per unit of currency, up to its
    // maximum; then each particle carries amount / max and the first amount % max one unit more. The
    // burst saves and goes back to the pool when no particle is left; coins of particles that expired on
    // the way are credited then, so the whole amount always lands. In a battle the battle credits them: it
    // holds them in the purse until it is won.
    public class CurrencyBurst : MonoBehaviour
    {
        public const string kCoinSound = "CoinArrived";

        public ParticleAttractor attractor;
        public int perParticle;
        public int remainder;
        public bool soundPlayed;
        int amount;
        int credited;

        public void Emit(int amount, GameObject target, float pull, float speed, float growth)
        {
            ParticleSystem system = GetComponent<ParticleSystem>();
            if (!system || !target || amount <= 0)
            {
                Debug.LogError("CurrencyBurst " + name + ": nothing to emit (" + amount + " to " +
                               (target ? target.name : "no target") + ")");
                return;
            }
            if (attractor)
                Detach();
            soundPlayed = false;
            this.amount = amount;
            credited = 0;
            attractor = target.AddComponent<ParticleAttractor>();
            attractor.ParticleArrived += OnParticleArrived;
            attractor.AllArrived += OnAllArrived;
            int most = Mathf.Max(1, system.maxParticles);
            perParticle = Mathf.Max(1, amount / most);
            remainder = amount > most ? amount % most : 0;
            system.Emit(amount);
            attractor.delay = pull;
            attractor.speed = speed;
            attractor.growth = growth;
            attractor.SetParticleSystem(system);
        }

        void OnParticleArrived()
        {
            if (!soundPlayed)
            {
                SoundManager.GetInstance().PlayClipByName(kCoinSound, 1f, false, 0f, 128, SoundManager.EffectsGroup);
                soundPlayed = true;
            }
            int value = perParticle;
            if (remainder > 0)
            {
                ++value;
                --remainder;
            }
            // Never more than the burst's amount, whatever the system did with the emitted count.
            value = Mathf.Min(value, amount - credited);
            Credit(value);
        }

        void Credit(int value)
        {
            if (value <= 0)
                return;
            credited += value;
            BattleController battle = BattleController.GetInstance();
            if (battle)
                battle.CreditCoins(value);
            else
                GameProgress.GetInstance().GetInventory().AddCurrency(value, false);
        }

        void OnAllArrived()
        {
            Credit(amount - credited);
            SaveUtility.Save();
            Detach();
            ObjectPool.DespawnStatic(gameObject, false);
        }

        void Detach()
        {
            attractor.ParticleArrived -= OnParticleArrived;
            attractor.AllArrived -= OnAllArrived;
            Destroy(attractor);
            attractor = null;
        }

        public int GetCredited() { return credited; }
    }
}
