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
    }
}
