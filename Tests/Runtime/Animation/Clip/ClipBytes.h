#pragma once
// Hand-made serialized clips: the bytes a clip's write transfer must produce, built field by field.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class ClipBytes
{
  public:
    ClipBytes& Int(int32_t v) { return Raw(&v, 4); }
    ClipBytes& UInt(uint32_t v) { return Raw(&v, 4); }
    ClipBytes& Float(float v) { return Raw(&v, 4); }
    ClipBytes& Byte(uint8_t v) { return Raw(&v, 1); }
    ClipBytes& Align()
    {
        while (m_Bytes.size() % 4)
            m_Bytes.push_back(0);
        return *this;
    }
    ClipBytes& String(const std::string& text)
    {
        Int(static_cast<int32_t>(text.size()));
        Raw(text.data(), text.size());
        return Align();
    }
    ClipBytes& Floats(std::initializer_list<float> values)
    {
        for (float v : values)
            Float(v);
        return *this;
    }
    ClipBytes& Xform() { return Floats({0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}); }
    ClipBytes& Zeros(int floats)
    {
        for (int i = 0; i < floats; ++i)
            Float(0);
        return *this;
    }
    ClipBytes& Reference(int32_t fileID = 0, int32_t pathID = 0) { return Int(fileID).Int(pathID); }

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    size_t Size() const { return m_Bytes.size(); }

  private:
    ClipBytes& Raw(const void* data, size_t size)
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), p, p + size);
        return *this;
    }
    std::vector<uint8_t> m_Bytes;
};

// What can differ between the clips the tests build; the rest is a default runtime clip.
struct ClipFixture
{
    int animationType = 1;
    bool compressed = false;
    float sampleRate = 60.0f;
    uint32_t muscleClipSize = 0;
    uint32_t goalCount = 4;             // stored count of the goal staticvector (its capacity is 4)
    std::vector<float> constantValues;  // the constant clip's data
    std::vector<float> valueDeltaPairs; // m_ValueArrayDelta, two floats per entry
    int32_t floatCurveCount = 0;        // a count only: no curves follow (damaged data when not 0)
    std::vector<float> eventTimes;      // events named "E"
};

// Default HumanPose of the runtime clip, with `goalCount` goals stored.
inline void AppendDefaultHumanPose(ClipBytes& b, uint32_t goalCount)
{
    b.Xform().Zeros(8);
    b.UInt(goalCount);
    for (uint32_t i = 0; i < goalCount; ++i)
        b.Xform().Zeros(2);
    for (int hand = 0; hand < 2; ++hand)
        b.Xform().UInt(20).Zeros(20).Zeros(4);
    b.UInt(52).Zeros(52);
}

inline std::vector<uint8_t> BuildClipBytes(const ClipFixture& f)
{
    ClipBytes b;
    b.String("");
    b.Int(f.animationType).Byte(f.compressed).Byte(1).Align();
    b.Int(0); // m_RotationCurves
    b.Int(0); // m_CompressedRotationCurves
    b.Int(0); // m_PositionCurves
    b.Int(0); // m_ScaleCurves
    b.Int(f.floatCurveCount);
    b.Int(0); // m_PPtrCurves
    b.Float(f.sampleRate).Int(0).Zeros(6);
    b.UInt(f.muscleClipSize);
    AppendDefaultHumanPose(b, f.goalCount);
    for (int i = 0; i < 5; ++i)
        b.Xform();
    b.Zeros(4);                                 // m_AverageSpeed
    b.UInt(0).UInt(0);                          // streamed data, curveCount
    b.Int(0).UInt(0).Float(0).Float(0).UInt(0); // dense clip
    b.UInt(static_cast<uint32_t>(f.constantValues.size()));
    for (float v : f.constantValues)
        b.Float(v);
    b.UInt(0);                    // binding value array
    b.Floats({0, 1, 0, 0, 0, 0}); // start, stop, orientation offset, level, cycle offset, angular speed
    b.UInt(134);
    for (int i = 0; i < 134; ++i)
        b.Int(-1);
    b.UInt(static_cast<uint32_t>(f.valueDeltaPairs.size() / 2));
    for (float v : f.valueDeltaPairs)
        b.Float(v);
    for (int i = 0; i < 10; ++i)
        b.Byte(i == 7 ? 1 : 0);
    b.Align();
    b.Int(0).Int(0); // generic bindings, object-reference mapping
    b.Int(static_cast<int32_t>(f.eventTimes.size()));
    for (float time : f.eventTimes)
        b.Float(time).String("E").String("").Reference().Float(0).Int(0).Int(0);
    return b.Bytes();
}
