using System;
using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The combatant component of every party member, summoned ally and enemy: where hits and heals land,
    // where status effects are added and end, and where the character's short sequences run. Its
    // sequences run on BattleController.Instance, so deactivating the character does not cut them
    // short. Main thread only. The damage, status-effect, overlay, sequence and ability parts live in the
    // BattleCharacter.*.cs files beside this one.
    public partial class BattleCharacter : MonoBehaviour
    {
        // The tag of the enemies' objects: their effects count down on the enemies' turns.
        public const string kEnemyTag = "Enemy";
        // Where the strike position stands off the hit collider, in world units.
        const float kStrikeGap = 20f;
        const float kStrikeBelowFeet = 2f;

        public Behaviour tapTarget;
        public CharacterFacing facingSource;
        public MovementControls movement;
        public new TintableAnimationController animation;
        public CharacterAnimationHelper animationHelper;
        public string displayName = "";
        public List<Ability> abilities = new List<Ability>();
        public CharacterStats stats;
        public CharacterCompanion companionA;
        public CombatFlags combatFlags = new CombatFlags();
        public CharacterEffectPrefabs effectPrefabs = new CharacterEffectPrefabs();
        public CharacterSoundSet sounds = new CharacterSoundSet();
        public CharacterClipNames clipNames = new CharacterClipNames();
        public StatusPanel statusPanel;
        public ActionHelper actionHelper;
        public CharacterMarker displayHelper;
        public bool distinctMarker; // configured to show its marker's standout variant wherever it spawns
        public Component companionB;
        public CharacterSupport companionC;
        public Transform strikePoint;
        public Transform numberAnchor;
        public ColliderAligner colliderAligner;
        public Collider2D hitCollider;
        public TargetWeights targetWeights; // enemies only, and not every one has it
        readonly Dictionary<Type, List<StatusEffect>> statusEffects = new Dictionary<Type, List<StatusEffect>>();
        readonly Dictionary<StatusEffectType, int> kindResistances = new Dictionary<StatusEffectType, int>();
        readonly Dictionary<Type, int> effectResistances = new Dictionary<Type, int>();
        IEnumerator runningSequence;
        Action sequenceCompletion;
        LerpworkTweener lowHealthPulse;
        readonly List<TintRequest> tintRequests = new List<TintRequest>();
        TintRequest currentTint;
        protected IEnumerator flashSequence; // the running flash, cleared by the flash at its end
        LerpworkTweener defeatFade;
        CharacterCompanion cachedComponent;
        readonly Dictionary<Ability, List<AbilityUpgrade>> abilityUpgrades = new Dictionary<Ability, List<AbilityUpgrade>>();

        public event Action<int> Healed;
        public event Action<DamageResult, bool> DamageTaking;
        public event Action<DamageResult, bool, List<BattleCharacter>, IAction> AttackReceiving;
        public event Action<int, bool> DamageTaken;
        public event Action<int, bool, List<BattleCharacter>, IAction> AttackReceived;
        public event Action<BattleCharacter> Defeated;
        public event Action<BattleCharacter> Removed;
        public event Action<int, bool> DamageDealt;
        public event Action<int, bool, BattleCharacter> TargetHit;
        public event Action EffectsCleared; // after ClearStatusEffects removed every effect
        public event Action<StatusEffect> StatusEffectAdded;
        public event Action<StatusEffect> StatusEffectRemoved;
        public event Action<StatusEffect, int, int> StatusEffectRefreshed;
        public event Action<Ability> AbilityLearned;
        public event Action<IAction> ActionStarting;
        public event Action<IAction> ActionEnded;

        public CharacterColor color;
        public bool inBattleStance;
        public bool sequencesLocked; // while set every Play... operation does nothing
        int rewardValue = 10;
        public int actionsPerTurn = 1;
        public float blockFactor = 0.5f; // share of a blocked hit's damage taken away
        public Vector3 headOffset;
        public Vector3 centerOffset;
        public Color lowHealthColor = new Color(0f, 0f, 0f, 0.5f);
        public bool targetable = true; // enemies aim only at targetable characters; the party's leader is not

        protected virtual void Awake()
        {
            if (!stats)
                stats = GetComponent<CharacterStats>();
            if (!companionA)
                companionA = GetComponent<CharacterCompanion>();
            if (!displayHelper)
                displayHelper = GetComponent<CharacterMarker>();
            if (!companionC)
                companionC = GetComponent<CharacterSupport>();
            if (!animation)
            {
                Debug.LogError("BattleCharacter " + name + ": no animation controller is set");
                return;
            }
            if (!animationHelper)
                animationHelper = animation.GetComponent<CharacterAnimationHelper>();
            hitCollider = animation.collider2D;
            colliderAligner = animation.GetComponent<ColliderAligner>();
            Vector3 p = transform.position;
            Bounds b = GetBounds();
            headOffset = p - (b.center + new Vector3(0f, b.size.y * 0.5f, 0f));
            headOffset.y = -headOffset.y;
            centerOffset = p - b.center;
            centerOffset.y = -centerOffset.y;
        }

        public bool IsEnemy() { return gameObject.tag == kEnemyTag; }

        // Positions. Without a collider the bounds are an empty box at the character's position.
        public virtual Vector3 GetStrikePosition()
        {
            if (strikePoint)
                return strikePoint.position;
            Bounds b = GetBounds();
            bool facesLeft = facingSource && facingSource.direction == Direction.Left;
            float x = facesLeft ? b.min.x - kStrikeGap : b.max.x + kStrikeGap;
            return new Vector3(x, Mathf.Min(b.min.y, transform.position.y - kStrikeBelowFeet), 0f);
        }

        public virtual Bounds GetBounds()
        {
            Collider2D bodyCollider = animation ? animation.collider2D : null;
            return bodyCollider ? bodyCollider.bounds : new Bounds(transform.position, Vector3.zero);
        }

        public virtual Vector3 GetCenter() { return GetBounds().center; }

        // Where a tap star sits on the character: its centre unless a kind says otherwise.
        public virtual Vector3 GetTapStarPoint() { return GetCenter(); }

        public Vector3 GetHeadPosition() { return transform.position + headOffset; }

        // A touch area of the character: the child object of that name, or null.
        public Transform FindHitArea(string areaName)
        {
            foreach (Transform child in GetComponentsInChildren<Transform>(true))
                if (child != transform && child.name == areaName)
                    return child;
            return null;
        }

        public Vector3 GetNumberAnchor() { return numberAnchor ? numberAnchor.position : GetHeadPosition(); }

        public bool IsTargetable() { return targetable; }

        public void SetTargetable(bool value)
        {
            if (value == targetable)
                return;
            targetable = value;
            if (!tapTarget)
                return;
            tapTarget.enabled = value;
            Collider2D tapCollider = tapTarget.collider2D;
            if (tapCollider)
                tapCollider.enabled = value;
        }

        public CharacterCompanion GetCachedComponent()
        {
            if (!cachedComponent)
                cachedComponent = GetComponent<CharacterCompanion>();
            return cachedComponent;
        }

        public ActionHelper GetActionHelper()
        {
            if (!actionHelper)
                actionHelper = GetComponent<ActionHelper>();
            if (!actionHelper)
                actionHelper = gameObject.AddComponent<ActionHelper>();
            return actionHelper;
        }

        public CharacterMarker GetDisplayHelper()
        {
            if (!displayHelper)
                displayHelper = GetComponent<CharacterMarker>();
            return displayHelper;
        }

        public Component GetCompanionB() { return companionB; }
        public CharacterSupport GetCompanionC() { return companionC; }
        public DropComponent GetDropComponent() { return GetComponent<DropComponent>(); }

        public int GetRewardValue() { return rewardValue; }

        public void SetRewardValue(int value)
        {
            if (value != rewardValue)
                rewardValue = value;
        }

        public virtual void Defeat()
        {
            ClearStatusEffects();
            Action<BattleCharacter> handlers = Defeated;
            if (handlers != null)
                handlers(this);
        }

        // The completion of the defeat sequence. A knocked-out party member is not removed: it stays where
        // it fell with its HP at 0 (the HUD and the defeat screen show it so) until the controller's clean-up
        // revives it after the battle.
        public virtual void Remove()
        {
            if (defeatFade != null)
            {
                defeatFade.Kill();
                defeatFade = null;
            }
            Action<BattleCharacter> handlers = Removed;
            if (handlers != null)
                handlers(this);
            if (combatFlags.knockedOut)
                return;
            ResetForBattle();
            ObjectPool.DespawnStatic(gameObject, false);
        }

        public virtual void ResetForBattle()
        {
            if (!Application.isPlaying)
                return;
            if (stats)
                stats.ResetForBattle();
            if (actionHelper)
                actionHelper.ResetHelper();
            if (statusPanel)
                statusPanel.ResetPanel();
            CharacterMarker marker = GetDisplayHelper();
            if (marker)
                marker.ResetForBattle();
            StopLowHealthPulse();
            ClearStatusEffects();
            inBattleStance = false;
            if (animation)
            {
                animation.gameObject.SetActive(true);
                animation.ResetOverlay();
            }
            RefreshIdle();
            if (animation)
            {
                animation.SetRepeat(true);
                animation.PlayDefault(true);
            }
            if (colliderAligner)
                colliderAligner.Realign();
        }

        public void RaiseActionStarting(IAction action)
        {
            Action<IAction> handlers = ActionStarting;
            if (handlers != null)
                handlers(action);
        }

        public void RaiseActionEnded(IAction action)
        {
            Action<IAction> handlers = ActionEnded;
            if (handlers != null)
                handlers(action);
        }
    }
}
