// The benchmark player's finger: taps and drags as steps of one finger, one step every few frames,
// each handed to the benchmark as one int.
using NorvoEngine;

namespace NorvoBench
{
    public static partial class GameBattleBenchLoops
    {
        // Frames between a gesture's steps (a tap's finger stays down as long), and frames after a gesture
        // before the next decision: the ring's tween and its buttons' pop-in take about as long as a
        // player's next tap.
        const int kStepFrames = 2;
        const int kSettleFrames = 18;
        const int kSwipeSteps = 4;
        // The touch the benchmark hands on: phase << 24 | x << 12 | y, in screen pixels (12 bits each).
        const int kBegan = 0;
        const int kMoved = 1;
        const int kEnded = 3;
        const int kNoTouch = -1;

        static readonly int[] gesture = new int[kSwipeSteps + 1];
        static int gestureLength;
        static int gestureNext;
        static int gestureWait;
        static int settleFrames;

        // A tap on the thing where the camera shows it.
        static int TapOn(Component target)
        {
            if (!target)
                return kNoTouch;
            Vector3 screen = view.WorldToScreenPoint(target.transform.position);
            return Tap((int)screen.x, (int)screen.y);
        }

        // Down, then up at the same place; the first step goes out at once.
        static int Tap(int x, int y)
        {
            gesture[0] = Encode(kBegan, x, y);
            gesture[1] = Encode(kEnded, x, y);
            return StartGesture(2);
        }

        // Down, moved in even steps, up.
        static int Swipe(int fromX, int toX, int y)
        {
            gesture[0] = Encode(kBegan, fromX, y);
            for (int i = 1; i < kSwipeSteps; ++i)
                gesture[i] = Encode(kMoved, fromX + (toX - fromX) * i / (kSwipeSteps - 1), y);
            gesture[kSwipeSteps] = Encode(kEnded, toX, y);
            return StartGesture(kSwipeSteps + 1);
        }

        static int StartGesture(int length)
        {
            gestureLength = length;
            gestureNext = 0;
            gestureWait = 0;
            return NextStep();
        }

        // The gesture's next step every kStepFrames frames; after its last, the game is given time to
        // answer before the next decision.
        static int NextStep()
        {
            if (gestureWait > 0)
            {
                --gestureWait;
                return kNoTouch;
            }
            gestureWait = kStepFrames - 1;
            int step = gesture[gestureNext++];
            if (gestureNext == gestureLength)
                settleFrames = kSettleFrames;
            return step;
        }

        static int Encode(int phase, int x, int y)
        {
            return (phase << 24) | ((x < 0 ? 0 : x > 4095 ? 4095 : x) << 12) | (y < 0 ? 0 : y > 4095 ? 4095 : y);
        }
    }
}
