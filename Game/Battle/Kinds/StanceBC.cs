using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // An enemy with a second stance that takes its doubled defense away. Every battle starts in stance 0:
    // the reset puts the multiplier at 1.0 and the forced stance 0 adds defenseDelta.
    public class StanceBC : BattleCharacter
    {
        public const float kDefenseDelta = 1.0f;

        public List<GameObject> createdObjects = new List<GameObject>(); // pooled objects of its attacks
        public float defenseDelta = kDefenseDelta;
        public int stance;
        public List<Transform> holdPoints = new List<Transform>(); // where caught projectiles stay, in catch order

        public override void ResetForBattle()
        {
            base.ResetForBattle();
            createdObjects.Clear();
            SetStance(0, true);
        }

        public void SetStance(int value, bool force)
        {
            if (!force && value == stance)
                return;
            stance = value;
            if (value == 1)
            {
                clipNames.stanceIdle = KindClips.kStanceIdle;
                clipNames.lowHealthIdle = KindClips.kStanceWeakIdle;
                clipNames.hurt = KindClips.kStanceHurt;
                clipNames.defeat = KindClips.kStanceDefeat;
                EffectSupport.AddMultiplier(this, CharacterStatsType.Defense, -defenseDelta);
            }
            else
            {
                clipNames.stanceIdle = KindClips.StandardStanceIdle;
                clipNames.lowHealthIdle = KindClips.StandardLowHealthIdle;
                clipNames.hurt = KindClips.StandardHurt;
                clipNames.defeat = KindClips.StandardDefeat;
                EffectSupport.AddMultiplier(this, CharacterStatsType.Defense, defenseDelta);
            }
            RefreshIdle();
        }

        public void AddCreatedObject(GameObject created) { createdObjects.Add(created); }
        public List<GameObject> GetCreatedObjects() { return createdObjects; }
        public int GetStance() { return stance; }

        // Where the held object at index stays: its hold point, the last one past their count, or the
        // enemy's own position without any.
        public Vector3 GetHoldPosition(int index)
        {
            if (holdPoints.Count == 0)
                return transform.position;
            Transform point = holdPoints[Mathf.Clamp(index, 0, holdPoints.Count - 1)];
            return point ? point.position : transform.position;
        }
    }
}
