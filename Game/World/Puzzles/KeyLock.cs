using System.Collections;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // A barrier closing one exit of its room until a key of the matching kind opens it; unlocked locks are
    // recorded in the level's unlocked locks and start open on later visits. Its middle piece stretches to
    // its length and the end pieces follow.
    public class KeyLock : MonoBehaviour
    {
        public const string kIdleClip = "LockIdle";
        public const string kOpenClip = "LockOpen";
        const float kRightAngleTolerance = 0.0001f; // degrees

        public string lockKey = "";
        public Room room;
        public new Animation animation;
        public Component trigger;
        public Transform endA;
        public Transform endB;
        public Transform middle;
        public int direction; // the exit it closes, 1 to 4; other values close none
        public float m_length = 1f;
        public float m_offset;
        public float baseLength = 1f; // the length at which the middle piece has y scale baseScale
        public float baseScale = 1f;
        public float endAOffset = 123f; // local y of endA per unit of middle scale
        public float endBOffset = -115f;

        public float length
        {
            get { return m_length; }
            set
            {
                if (value == m_length)
                    return;
                m_length = value;
                ApplyLength();
            }
        }

        public float offset
        {
            get { return m_offset; }
            set
            {
                if (value == m_offset)
                    return;
                m_offset = value;
                Vector3 at = transform.localPosition;
                if (Mathf.Abs(transform.localEulerAngles.z - 90f) <= kRightAngleTolerance)
                    at.x = value;
                else
                    at.y = value;
                transform.localPosition = at;
            }
        }

        void Awake()
        {
            if (!room)
                room = GetComponentInParent<Room>();
            if (!animation)
                animation = GetComponent<Animation>();
            sp2dNineSliceSprite sliced = GetComponent<sp2dNineSliceSprite>();
            if (sliced)
            {
                m_length = sliced.dimensions.y;
                baseLength = sliced.dimensions.y;
            }
        }

        void OnEnable()
        {
            if (animation && Application.isPlaying)
                animation.Play(kIdleClip);
        }

        void Start()
        {
            if (!Application.isPlaying || !GameProgress.GetInstance().IsUnlockedLock(lockKey))
                return;
            Unblock();
            if (trigger)
                trigger.gameObject.SetActive(false);
            gameObject.SetActive(false);
        }

        void ApplyLength()
        {
            float y = baseLength != 0f ? baseScale * (m_length / baseLength) : baseScale;
            if (middle)
            {
                Vector3 scale = middle.localScale;
                scale.y = y;
                middle.localScale = scale;
            }
            if (endA)
                endA.localPosition = new Vector3(0f, endAOffset * y, 0f);
            if (endB)
                endB.localPosition = new Vector3(0f, endBOffset * y, 0f);
        }

        void Unblock()
        {
            if (!room)
                return;
            switch (direction)
            {
            case 1: room.data.blocked1 = false; break;
            case 2: room.data.blocked2 = false; break;
            case 3: room.data.blocked3 = false; break;
            case 4: room.data.blocked4 = false; break;
            }
        }

        public void Unlock()
        {
            Unblock();
            StartCoroutine(OpenRoutine());
        }

        IEnumerator OpenRoutine()
        {
            if (animation)
            {
                animation.Play(kOpenClip);
                while (animation && animation.isPlaying)
                    yield return null;
            }
            gameObject.SetActive(false);
        }
    }
}
