using System;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace Battle
{
    // Which of four directions a character looks in. Turning between left and right mirrors the sprite,
    // the animation and the parts that turn with it when mirrorOnTurn is set; FacingChanged follows every
    // change of direction.
    public class CharacterFacing : MonoBehaviour
    {
        static readonly Vector3 kUp = new Vector3(0f, 1f, 0f);
        static readonly Vector3 kRight = new Vector3(1f, 0f, 0f);
        static readonly Vector3 kDown = new Vector3(0f, -1f, 0f);
        static readonly Vector3 kLeft = new Vector3(-1f, 0f, 0f);

        public sp2dBaseSprite sprite;
        public CharacterAnimationController animationController;
        public List<CharacterAnimationController> mirroredParts = new List<CharacterAnimationController>();
        public event Action FacingChanged;
        public Direction initialDirection = Direction.Right;
        public bool mirrorOnTurn;
        public Direction direction = Direction.Right;
        public Vector3 facingVector = kRight;

        // On waking, so that a turn made before the first frame is not undone.
        void Awake() { SetFacing(initialDirection); }

        public void SetFacing(Direction d)
        {
            if (d == direction)
                return;
            direction = d;
            switch (d)
            {
            case Direction.Up: facingVector = kUp; break;
            case Direction.Right: facingVector = kRight; break;
            case Direction.Down: facingVector = kDown; break;
            case Direction.Left: facingVector = kLeft; break;
            }
            if (mirrorOnTurn && (d == Direction.Left || d == Direction.Right))
            {
                bool left = d == Direction.Left;
                if (sprite)
                    sprite.SetFlipX(left);
                if (animationController)
                    animationController.SetFacingFlipped(left);
                MirrorParts(left ? -1f : 1f);
            }
            Action handlers = FacingChanged;
            if (handlers != null)
                handlers();
        }

        // An exact diagonal turns sideways; the own position gives right.
        public void FaceTowards(Vector3 point)
        {
            Vector3 own = transform.position;
            float dx = own.x - point.x;
            float dy = own.y - point.y;
            if (Mathf.Abs(dx) < Mathf.Abs(dy))
                SetFacing(dy > 0f ? Direction.Down : Direction.Up);
            else
                SetFacing(dx > 0f ? Direction.Left : Direction.Right);
        }

        public void FaceTowardsX(Vector3 point) { SetFacing(transform.position.x - point.x > 0f ? Direction.Left : Direction.Right); }

        public void FaceTowardsGroup<T>(List<T> group) where T : Component
        {
            if (group == null || group.Count == 0)
                return;
            Vector3 sum = Vector3.zero;
            foreach (T member in group)
                sum += member.transform.position;
            FaceTowards(sum / group.Count);
        }

        public void FaceTowardsPoints(List<Vector3> points)
        {
            if (points == null || points.Count == 0)
                return;
            Vector3 sum = Vector3.zero;
            foreach (Vector3 point in points)
                sum += point;
            FaceTowards(sum / points.Count);
        }

        public void TurnAround()
        {
            switch (direction)
            {
            case Direction.Up: SetFacing(Direction.Down); break;
            case Direction.Right: SetFacing(Direction.Left); break;
            case Direction.Down: SetFacing(Direction.Up); break;
            case Direction.Left: SetFacing(Direction.Right); break;
            }
        }

        // Parts in front move behind and back as the character turns.
        public void MirrorParts(float sign)
        {
            foreach (CharacterAnimationController part in mirroredParts)
            {
                if (!part)
                    continue;
                part.SetDepthSign(sign);
                Vector3 local = part.transform.localPosition;
                local.z = -local.z;
                part.transform.localPosition = local;
            }
        }

        public Direction GetDirection() { return direction; }
        public Vector3 GetFacingVector() { return facingVector; }
    }
}
