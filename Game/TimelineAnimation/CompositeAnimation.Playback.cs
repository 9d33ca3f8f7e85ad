using System;
using NorvoEngine;

namespace TimelineAnimation
{
    // The clock: frame n covers the times [n × frame duration, (n + 1) × frame duration).
    public partial class CompositeAnimation
    {
        public virtual void StepFrame()
        {
            if (!incrementalUpdate)
            {
                ApplyFrame();
                return;
            }
            foreach (TimelineLayer layer in layerObjects)
                if (layer)
                    layer.ApplyFrameChanges(currentFrame);
        }

        public virtual void PlayFromTime(float seconds)
        {
            time = WrapTime(seconds);
            currentFrame = FrameAt(time);
            previousFrame = currentFrame;
            if (isPlaying)
                ApplyFrame();
            else
                Play();
        }

        public virtual void PlayFromFrame(int frame)
        {
            currentFrame = frame;
            previousFrame = frame;
            time = frame * frameDuration;
            if (isPlaying)
                ApplyFrame();
            else
                Play();
        }

        // Negative times count back from the end.
        public virtual void GotoTime(float seconds)
        {
            time = WrapTime(seconds);
            GotoFrame(FrameAt(time));
        }

        // The clock stays where it is.
        public virtual void GotoFrame(int frame)
        {
            Stop(false);
            currentFrame = frame;
            previousFrame = frame;
            ApplyFrame();
        }

        // Rewinds only a running play.
        public virtual void Stop(bool rewind)
        {
            if (!isPlaying)
                return;
            isPlaying = false;
            if (rewind)
                GotoFrame(0);
        }

        public virtual void Play()
        {
            if (duration == 0f || isPlaying)
                return;
            isPlaying = true;
            ApplyFrame();
            RaiseFrameChanged(currentFrame);
        }

        public void ApplyFrame()
        {
            foreach (TimelineLayer layer in layerObjects)
                if (layer)
                    layer.ApplyFrame(currentFrame);
        }

        public void Refresh() { ApplyFrame(); }

        void Update() { Advance(Time.deltaTime); }

        void Advance(float deltaTime)
        {
            if (!isPlaying)
                return;
            if (reverse)
                AdvanceBackward(deltaTime);
            else
                AdvanceForward(deltaTime);
        }

        void AdvanceForward(float deltaTime)
        {
            time += deltaTime * speed;
            if (time >= duration)
            {
                if (!loop)
                {
                    currentFrame = frameCount - 1;
                    time = frameCount * frameDuration;
                    previousFrame = frameCount - 2;
                    EndPlay();
                    return;
                }
                time = time % duration;
                currentFrame = FrameAt(time);
            }
            else
            {
                int frame = FrameAt(time);
                if (frame == currentFrame)
                    return;
                currentFrame = frame;
            }
            if (Mathf.Abs(currentFrame - previousFrame) > 1)
            {
                RaisePassedFrames(1);
                ApplyFrame();
            }
            else
            {
                StepFrame();
            }
            ShowFrameDone();
        }

        void AdvanceBackward(float deltaTime)
        {
            time -= deltaTime * speed;
            if (time <= 0f)
            {
                if (!loop)
                {
                    currentFrame = 0;
                    time = 0f;
                    previousFrame = 1;
                    EndPlay();
                    return;
                }
                time = duration + time % duration;
                currentFrame = FrameAt(time);
            }
            else
            {
                int frame = FrameAt(time);
                if (frame == currentFrame)
                    return;
                currentFrame = frame;
            }
            if (Mathf.Abs(currentFrame - previousFrame) > 1)
                RaisePassedFrames(-1);
            // Backward single steps apply every property as well.
            ApplyFrame();
            ShowFrameDone();
        }

        void EndPlay()
        {
            isPlaying = false;
            ApplyFrame();
            RaiseFrameChanged(currentFrame);
            Action<CompositeAnimation> finished = Finished;
            if (finished != null)
                finished(this);
        }

        void ShowFrameDone()
        {
            previousFrame = currentFrame;
            RaiseFrameChanged(currentFrame);
        }

        // The frames strictly between the previous and the current one, in play direction, wrapping.
        void RaisePassedFrames(int direction)
        {
            if (FrameChanged == null || frameCount <= 0)
                return;
            int frame = previousFrame;
            for (int step = 0; step < frameCount; ++step)
            {
                frame = ((frame + direction) % frameCount + frameCount) % frameCount;
                if (frame == currentFrame)
                    break;
                RaiseFrameChanged(frame);
            }
        }

        void RaiseFrameChanged(int frame)
        {
            Action<int> changed = FrameChanged;
            if (changed != null)
                changed(frame);
        }

        // Into [0, duration): negative times and the reverse loop's remainder would otherwise reach a
        // frame outside the timeline.
        float WrapTime(float seconds)
        {
            if (!(duration > 0f))
                return 0f;
            float wrapped = seconds % duration;
            if (wrapped < 0f)
                wrapped += duration;
            return wrapped >= duration ? 0f : wrapped;
        }

        int FrameAt(float seconds)
        {
            if (!(frameDuration > 0f))
                return 0;
            int frame = (int)(seconds / frameDuration);
            if (frame >= frameCount)
                frame = frameCount - 1;
            return frame < 0 ? 0 : frame;
        }
    }
}
