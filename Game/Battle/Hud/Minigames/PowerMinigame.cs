using System.Collections;
using Flow;
using NorvoEngine;

namespace Battle
{
    // The minigame shot's panel: a dial spins up to full speed and one touch stops it; the stop angle
    // against the zones of the current level gives score 1, 2 or 3. Run leaves the object active; the
    // caller deactivates it. The dial starts at restAngle on every use (OnEnable).
    public class PowerMinigame : MonoBehaviour
    {
        public const string kHideState = TargetMarker.kHideState;
        public const float kCloseSeconds = 0.5f;

        public Animator animator;
        public Component dial;
        public GameObject zonesA, zonesB;
        public GameObject plainMark, goodMarkA, goodMarkB, bestMarkA, bestMarkB;
        public AudioClip startSound, stopSound;
        public float restAngle; // degrees
        public int direction;   // 0: towards negative z angles
        public float startSpeed = 1.0f;    // degrees per second
        public float maxSpeed = 300.0f;    // degrees per second
        public float acceleration = 1.1f;  // factor per frame
        public float unusedDamping = 0.98f;
        public float flourishTime = 0.25f; // seconds
        public bool noFlourish;
        public int blinkCount = 4;
        public float blinkInterval = 0.05f; // seconds
        // Zones in degrees, each a (max, min) pair; A for level 0, B for levels 1 and up.
        public float goodMaxA, goodMinA, goodMaxB, goodMinB, bestMaxA, bestMinA, bestMaxB, bestMinB;
        public int level;
        public int score = 1;

        void Awake()
        {
            if (!animator)
                animator = GetComponent<Animator>();
            RefreshZones();
        }

        void OnEnable()
        {
            if (dial)
                dial.transform.localRotation = Quaternion.Euler(0f, 0f, restAngle);
        }

        void OnDisable()
        {
            if (dial)
                dial.transform.localRotation = Quaternion.identity;
        }

        public void RefreshZones()
        {
            if (zonesA)
                zonesA.SetActive(level < 1);
            if (zonesB)
                zonesB.SetActive(level >= 1);
        }

        public void Begin() { gameObject.SetActive(true); }

        public void Hide()
        {
            if (animator)
                animator.Play(kHideState);
        }

        public int GetLevel() { return level; }

        public void SetLevel(int value)
        {
            if (value == level)
                return;
            level = value;
            RefreshZones();
        }

        public int GetScore() { return score; }

        // Both bounds are brought into [0, 360); there is no wrap-around, so a zone whose low bound
        // normalises above its high bound contains nothing.
        public static bool InRange(float angle, float max, float min)
        {
            float hi = Quaternion.Euler(0f, 0f, max).eulerAngles.z;
            float lo = Quaternion.Euler(0f, 0f, min).eulerAngles.z;
            int rounded = Mathf.RoundToInt(angle);
            return lo <= rounded && rounded <= hi;
        }

        // The score for a stop angle at the current level; the score-2 zone is tested first.
        public int ScoreFor(float angle)
        {
            bool first = level < 1;
            if (InRange(angle, first ? goodMaxA : goodMaxB, first ? goodMinA : goodMinB))
                return 2;
            if (InRange(angle, first ? bestMaxA : bestMaxB, first ? bestMinA : bestMinB))
                return 3;
            return 1;
        }

        GameObject MarkFor(int result)
        {
            bool first = level < 1;
            if (result == 2)
                return first ? goodMarkA : goodMarkB;
            if (result == 3)
                return first ? bestMarkA : bestMarkB;
            return plainMark;
        }

        public IEnumerator Run()
        {
            float speed = startSpeed;
            float sign = direction == 0 ? -1f : 1f;
            PlaySound(startSound);
            Transform turning = dial ? dial.transform : transform;
            while (true)
            {
                Vector3 euler = turning.localEulerAngles;
                turning.localRotation = Quaternion.Euler(euler.x, euler.y, euler.z + speed * Time.deltaTime * sign);
                if (speed < maxSpeed)
                    speed = Mathf.Min(speed * acceleration, maxSpeed);
                else if (speed > maxSpeed)
                    speed = maxSpeed;
                else if (Input.GetMouseButton(0))
                    break;
                yield return null;
            }
            PlaySound(stopSound);
            if (!noFlourish)
            {
                Vector3 stopped = turning.eulerAngles;
                for (float t = 0f; t < flourishTime; t += Time.deltaTime)
                {
                    float turn = sign * 360f * Mathf.Sin(t / flourishTime * (float)System.Math.PI * 0.5f);
                    turning.localRotation = Quaternion.Euler(stopped + new Vector3(0f, 0f, turn));
                    yield return null;
                }
                turning.localRotation = Quaternion.Euler(stopped);
            }
            score = ScoreFor(turning.localEulerAngles.z);
            GameObject mark = MarkFor(score);
            for (int i = 0; i < blinkCount; ++i)
            {
                if (mark)
                    mark.SetActive(true);
                yield return new WaitForSeconds(blinkInterval);
                if (mark)
                    mark.SetActive(false);
                yield return new WaitForSeconds(blinkInterval);
            }
            yield return new WaitForSeconds(kCloseSeconds);
            Hide();
            yield return new WaitForSeconds(kCloseSeconds);
        }

        static void PlaySound(AudioClip clip)
        {
            SoundManager sound = SoundManager.GetInstance();
            if (sound && clip)
                sound.PlayClip(clip, 1.0f, false, 0.0f, 128, SoundManager.EffectsGroup);
        }
    }
}
