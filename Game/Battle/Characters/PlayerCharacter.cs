using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Battle
{
    // A party member: which character it is, and the member's combatant, level, tap components and touch
    // item. It greys the member's animation while it cannot be chosen and shows a pooled health ring over
    // it while a health flash plays.
    public class PlayerCharacter : MonoBehaviour
    {
        public const string kIndicatorPrefab = "MemberRing";
        static readonly Color greyColour = new Color(0.6f, 0.6f, 0.6f, 1f);

        public BattleCharacter combatant;
        public CharacterLevel characterLevel;
        public CharacterBadges extraComponent;
        public GemHealthTap healthTap;
        public sp2dUIItem touchItem;
        public MovementControls worldBehaviour;
        IEnumerator healthSequence;
        public MemberRing indicator;
        public Character character;
        public Vector3 indicatorOffset;
        public bool hasWorldMenu = true;
        public Vector2 menuOffset; // where the command menu sits on the member, local units
        public bool canUseItems;
        // The badge kinds this member may wear, and the voice lines it says on a level-up.
        public List<int> acceptedBadgeKinds = new List<int> { 0 };
        public List<string> voiceNames = new List<string>();
        bool greyed;
        bool actedThisTurn;

        void Awake()
        {
            if (!combatant)
                combatant = GetComponent<BattleCharacter>();
            if (!characterLevel)
                characterLevel = GetComponent<CharacterLevel>();
            if (!extraComponent)
                extraComponent = GetComponent<CharacterBadges>();
            if (!healthTap)
                healthTap = GetComponent<GemHealthTap>();
            if (!touchItem)
                touchItem = GetComponent<sp2dUIItem>();
        }

        public Character GetCharacter() { return character; }

        // The member's badge slots (its extra component).
        public CharacterBadges GetBadges()
        {
            if (!extraComponent)
                extraComponent = GetComponent<CharacterBadges>();
            return extraComponent;
        }

        public BattleCharacter GetCombatant()
        {
            if (!combatant)
                combatant = GetComponent<BattleCharacter>();
            return combatant;
        }

        // What walks this member after the one in front of it; room events switch it off while they play.
        // Null for a member that follows nobody.
        public Behaviour GetFollowBehaviour() { return GetComponent<PartyFollower>(); }

        public MovementControls GetWorldBehaviour()
        {
            if (!worldBehaviour)
                worldBehaviour = GetComponent<MovementControls>();
            return worldBehaviour;
        }

        public bool IsGreyed() { return greyed; }

        // The member has acted this turn; it is greyed while it has.
        public bool acted
        {
            get { return actedThisTurn; }
            set
            {
                actedThisTurn = value;
                SetGreyed(value);
            }
        }

        // Greyed while the member cannot be chosen.
        public void SetGreyed(bool value)
        {
            if (value == greyed)
                return;
            greyed = value;
            BattleCharacter member = GetCombatant();
            CharacterAnimation active = member && member.animation ? member.animation.GetActiveAnimation() : null;
            if (active)
                active.SetLayerColor(value ? greyColour : Color.white);
        }

        public void ShowIndicator()
        {
            if (indicator)
                return;
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(kIndicatorPrefab, false, transform.position, false) : null;
            indicator = spawned ? spawned.GetComponent<MemberRing>() : null;
            if (!indicator)
            {
                Debug.LogError("PlayerCharacter " + name + ": the pool has no " + kIndicatorPrefab);
                return;
            }
            indicator.SetMember(this);
            indicator.transform.SetParent(transform, false);
            indicator.transform.localPosition = indicatorOffset;
            indicator.gameObject.SetActive(true);
        }

        public void HideIndicator()
        {
            if (!indicator)
                return;
            indicator.SetMember(null);
            ObjectPool.DespawnStatic(indicator.gameObject, false);
            indicator = null;
        }

        public void FlashHealth(Color colour, int times)
        {
            if (healthSequence != null)
                StopCoroutine(healthSequence);
            healthSequence = HealthFlash(colour, times);
            StartCoroutine(healthSequence);
        }

        public bool IsFlashingHealth() { return healthSequence != null; }

        IEnumerator HealthFlash(Color colour, int times)
        {
            ShowIndicator();
            if (indicator)
            {
                indicator.Blink(colour, times);
                while (indicator && indicator.IsBlinking())
                    yield return null;
            }
            HideIndicator();
            healthSequence = null;
        }
    }
}
