using System;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // A thrown spear: flies in a straight line at `angle` (radians, 0 = +x, counter-clockwise) and
    // `speed` (units per second) for `range` units, reporting each living enemy it passes over once per
    // flight, at most one a frame. It deactivates itself at the end of its range (scaled time); with
    // speed 0 it stays where it is until its thrower deactivates it. Deactivation raises Finished.
    public class VessaSpear : MonoBehaviour
    {
        // Instance ids of the colliders this flight has nothing more to report from: their character was
        // reported, or they belong to no enemy. A spear passing over what it already struck does not look
        // the character up again every frame.
        readonly List<int> passedColliders = new List<int>();
        Transform cachedTransform;
        public List<BattleCharacter> hitList = new List<BattleCharacter>();
        public event Action<BattleCharacter> CharacterHit;
        public event Action<BattleCharacter, VessaSpear> Hit;
        public event Action<VessaSpear> Finished;
        public float hitRadius = 4f;
        public float angle;
        public float speed;
        public float range;
        public float lifetime; // seconds of flight left; -1 when unlimited
        public bool flying;

        void Awake() { cachedTransform = transform; }

        void OnEnable()
        {
            hitList.Clear();
            passedColliders.Clear();
            lifetime = speed > 0f ? range / speed : -1f;
        }

        void OnDisable()
        {
            flying = false;
            hitList.Clear();
            passedColliders.Clear();
            angle = 0f;
            speed = 0f;
            if (Finished != null)
                Finished(this);
        }

        public bool IsFlying() { return flying; }

        public void SetFlying(bool value)
        {
            if (flying != value)
                flying = value;
        }

        void Update()
        {
            if (!flying)
                return;
            float dt = Time.deltaTime;
            if (lifetime > 0f)
            {
                lifetime -= dt;
                if (lifetime <= 0f)
                {
                    gameObject.SetActive(false);
                    return;
                }
            }
            Vector3 position = cachedTransform.position;
            if (speed > 0f)
            {
                position += new Vector3(Mathf.Cos(angle) * speed * dt, Mathf.Sin(angle) * speed * dt, 0f);
                cachedTransform.position = position;
            }
            BattleCharacter taken = null;
            int takenCollider = 0;
            int count;
            Collider2D[] found = CharacterOverlap.At(position, hitRadius, out count);
            for (int i = 0; i < count; ++i)
            {
                int id = found[i].GetInstanceID();
                if (passedColliders.Contains(id))
                    continue;
                BattleCharacter character = CharacterOverlap.CharacterOf(found[i]);
                if (!character || hitList.Contains(character))
                {
                    passedColliders.Add(id);
                    continue;
                }
                // A knocked-out character is looked at again: it may be revived during the flight.
                if (character.stats && character.stats.values.currentHP != 0)
                {
                    taken = character;
                    takenCollider = id;
                    break;
                }
            }
            if (!taken)
                return;
            hitList.Add(taken);
            passedColliders.Add(takenCollider);
            if (CharacterHit != null)
                CharacterHit(taken);
            if (Hit != null)
                Hit(taken, this);
        }
    }
}
