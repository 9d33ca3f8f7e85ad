using System.Collections;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Battle
{
    // The looping picture of an EffectMarker: a pooled timeline animation whose sprite joins the depth
    // sorting of its owner, and an ending clip when the marker goes. Whoever spawns it returns it.
    public class EffectMarkerVisual : MonoBehaviour
    {
        public const string kEndClip = "MarkEnd";

        public new CharacterAnimationController animation;
        public sp2dBaseSprite sprite;
        public BattleCharacter owner;

        void Awake()
        {
            if (!animation)
                animation = GetComponent<CharacterAnimationController>();
        }

        public BattleCharacter GetOwner() { return owner; }
        public void SetOwner(BattleCharacter character) { owner = character; }

        public IEnumerator PlayEnd()
        {
            if (animation)
                animation.Play(kEndClip, false, true, false);
            LeaveOwnerSorting();
            CharacterAnimation active = animation ? animation.GetActiveAnimation() : null;
            while (active && active.IsPlaying)
                yield return null;
        }

        void LeaveOwnerSorting()
        {
            Sortable group = SortingGroupOf(owner);
            Sortable sortable = sprite ? sprite.GetComponent<Sortable>() : null;
            if (group && sortable)
                group.RemoveChild(sortable);
        }

        // Out of its owner's sorting and back to the pool.
        public void Release()
        {
            LeaveOwnerSorting();
            owner = null;
            ObjectPool.DespawnStatic(gameObject, false);
        }

        // The depth-sorting group of a character: the first sortable on it or under it, or null.
        public static Sortable SortingGroupOf(BattleCharacter character)
        {
            if (!character)
                return null;
            Sortable[] found = character.GetComponentsInChildren<Sortable>(true);
            return found.Length > 0 ? found[0] : null;
        }

        // The drawing order of a character: its sorting group's, else its animation's.
        public static int SortingOrderOf(BattleCharacter character)
        {
            Sortable group = SortingGroupOf(character);
            if (group)
                return group.GetSortingOrder();
            return character && character.animation ? character.animation.GetSortingOrder() : 0;
        }
    }
}
