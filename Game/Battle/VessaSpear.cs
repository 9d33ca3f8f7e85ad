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

        void OnEnable()
        {
            hitList.Clear();
            lifetime = speed > 0f ? range / speed : -1f;
        }

        void OnDisable()
        {
            flying = false;
            hitList.Clear();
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
            if (speed > 0f)
                transform.position += new Vector3(Mathf.Cos(angle) * speed * dt, Mathf.Sin(angle) * speed * dt, 0f);
            BattleCharacter taken = null;
            int count;
            Collider2D[] found = CharacterOverlap.At(transform.position, hitRadius, out count);
            for (int i = 0; i < count; ++i)
            {
                BattleCharacter character = CharacterOverlap.CharacterOf(found[i]);
                if (character && !hitList.Contains(character) && character.stats &&
                    character.stats.values.currentHP != 0)
                {
                    taken = character;
                    break;
                }
            }
            if (!taken)
                return;
            hitList.Add(taken);
            if (CharacterHit != null)
                CharacterHit(taken);
            if (Hit != null)
                Hit(taken, this);
        }
    }
}
