// A small game for the content build's class count: the scene names Reach.Hero alone; the classes below
// are reached through its code, or not.
using System;
using System.Collections;
using NorvoEngine;

namespace Reach
{
    // Reached as the base of the hero, through an abstract class between them.
    public class Fighter : MonoBehaviour
    {
        // A type handed on through a helper, as a battle character adds a status effect.
        public void AddStatus(Type kind) { Attach(kind); }
        void Attach(Type kind) { gameObject.AddComponent(kind); }
        public T AddStatus<T>() where T : Component { return gameObject.AddComponent<T>(); }
        // A type handed to a coroutine, which adds it later.
        public IEnumerator AddLater(Type kind)
        {
            yield return null;
            gameObject.AddComponent(kind);
        }
    }

    public abstract class Striker : Fighter
    {
    }

    public class Hero : Striker
    {
        public bool looked;

        void Start()
        {
            AddStatus(typeof(Burn));
            AddStatus<Chill>();
            StartCoroutine(AddLater(typeof(Daze)));
            Keeper.GetInstance();
            Ledger.Note();
            IState state = new Phase();
            state.Enter(gameObject);
            // Looked up, never made.
            looked = GetComponent<Lookup>() != null || typeof(Compared) == GetType();
        }
    }

    public class Burn : MonoBehaviour
    {
    }

    public class Chill : MonoBehaviour
    {
    }

    public class Daze : MonoBehaviour
    {
    }

    // Made by its own static accessor, for whoever calls it.
    public class Keeper : MonoBehaviour
    {
        static Keeper instance;
        public static Keeper GetInstance()
        {
            if (!instance)
                instance = new GameObject("Keeper").AddComponent<Keeper>();
            return instance;
        }
    }

    public interface IState
    {
        void Enter(GameObject target);
    }

    // A behaviour used only through its static members.
    public class Ledger : MonoBehaviour
    {
        public static int notes;
        public static void Note() { ++notes; }
    }

    // A plain state the hero makes with new and runs through its interface: what its code adds is made too.
    public class Phase : IState
    {
        public void Enter(GameObject target) { target.AddComponent<PhaseMarker>(); }
    }

    public class PhaseMarker : MonoBehaviour
    {
    }

    public class Lookup : MonoBehaviour
    {
    }

    public class Compared : MonoBehaviour
    {
    }

    // Nothing places it, so what it makes is not reached either.
    public class Unplaced : MonoBehaviour
    {
        void Start() { gameObject.AddComponent<Orphan>(); }
    }

    public class Orphan : MonoBehaviour
    {
    }

    // Kept in a table by name: no code shows that the hero makes it.
    public class Tabled : MonoBehaviour
    {
    }
}
