using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // Lets a party member walk after the one in front of it. It starts only when the leader is further
    // than startDistance and stops within stopDistance, so that it does not jitter; its direction is
    // renewed every repathInterval seconds. Distances in world units.
    public class PartyFollower : MonoBehaviour
    {
        // Added to the leader's position when the direction is taken.
        public static Vector3 followOffset = new Vector3(0f, 1.5f, 0f);

        public Transform leader; // nothing happens while unset
        public BattleCharacter character;
        public float stopDistance = 40f;
        public float startDistance = 60f;
        public float repathInterval = 0.5f; // seconds
        public bool following;
        public float repathTimer;
        public Vector3 moveDirection;
        bool reportedNoMovement;
        bool reportedNoClip; // told once, not at every direction update

        void Start()
        {
            character = GetComponent<BattleCharacter>();
            repathTimer = 0f;
        }

        void Update()
        {
            if (!leader)
                return;
            bool wasFollowing = following;
            Vector3 own = transform.position;
            float distance = Vector3.Distance(own, leader.position);
            following = following ? distance > stopDistance : distance > startDistance;
            if (following)
                Follow(own);
            else if (wasFollowing)
            {
                repathTimer = 0f;
                PlayDefault();
            }
        }

        void Follow(Vector3 own)
        {
            // The timer starts at 0, so the first direction comes on the first following frame.
            repathTimer -= Time.deltaTime;
            if (repathTimer < 0f)
            {
                repathTimer += repathInterval;
                moveDirection = (leader.position - own + followOffset).normalized;
                TurnAndPlayWalk(own);
            }
            if (!character)
                return;
            character.StopSequence(true);
            MovementControls movement = character.movement ? character.movement : character.GetComponent<MovementControls>();
            if (!movement)
            {
                if (!reportedNoMovement)
                    Debug.LogError("PartyFollower " + name + ": no MovementControls gives the walk speed");
                reportedNoMovement = true;
                return;
            }
            transform.position = own + moveDirection * movement.walkSpeed * Time.deltaTime;
        }

        void TurnAndPlayWalk(Vector3 own)
        {
            if (!character)
                return;
            CharacterFacing facing = character.facingSource;
            if (facing)
                facing.FaceTowards(own + moveDirection);
            CompAnimationController clips = character.animation;
            if (!clips)
                return;
            Direction direction = facing ? facing.direction : Direction.Right;
            string clip = MovementControls.kWalkClip;
            if (direction == Direction.Up && clips.HasClip(MovementControls.kWalkUpClip))
                clip = MovementControls.kWalkUpClip;
            else if (direction == Direction.Down && clips.HasClip(MovementControls.kWalkDownClip))
                clip = MovementControls.kWalkDownClip;
            if (clips.HasClip(clip))
                clips.Play(clip, false, true, false);
            else if (!reportedNoClip)
            {
                reportedNoClip = true;
                Debug.LogError("PartyFollower " + name + ": the character has no clip '" + clip + "' to walk with");
            }
        }

        void PlayDefault()
        {
            if (character && character.animation && character.animation.DefaultClip != null)
                character.animation.Play(character.animation.DefaultClip.name, false, true, false);
        }

        public void StopFollowing()
        {
            PlayDefault();
            repathTimer = 0f;
            following = false;
        }
    }
}
