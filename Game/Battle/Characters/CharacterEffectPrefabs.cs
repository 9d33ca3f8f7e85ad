using System;
using NorvoEngine;

namespace Battle
{
    // The effect prefabs of a character, spawned from the object pool under their object names.
    [Serializable]
    public class CharacterEffectPrefabs
    {
        public GameObject hitEffect;
        public GameObject defeatEffect;
        public GameObject absorbEffect; // a ParticleAbsorber: the victory scene pulls the defeated boss into the party's sign
    }
}
