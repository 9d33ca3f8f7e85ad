// Feeds arbitrary bytes to what a notification brings in from outside: a remote payload and a local
// notification's user info as property lists, its fire date and repeat unit. The bytes are read as a
// small tagged encoding of property-list values (below); the payload is parsed as a delivered remote
// notification is, the local one is scheduled, copied, delivered at a date from the bytes and
// cancelled. Whatever the values, nothing may read outside them, convert a number out of range or
// loop without end.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Platform/Notifications/LocalNotificationCenter.h"
#include "Platform/Notifications/RemoteNotificationData.h"

namespace
{
// The encoding: one tag byte per value. 'D' count entries of (key text, value); 'A' count values;
// 'S' text; 'B' bytes; 'T' an 8-byte date; 'N' a type code byte and 8 bytes (an integer, or a double
// for 'f' and 'd'); '0' null. Counts and lengths are one byte. Nesting stops at kDeepest levels.
const int kDeepest = 32;

// A forward-only cursor over the input. m_Position never passes m_Size, so the unsigned m_Size -
// m_Position cannot wrap, and the length tests are written as that difference for this reason. A
// failed read returns false and does not rewind what was already consumed.
class Reader
{
  public:
    Reader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    bool Byte(uint8_t& value)
    {
        if (m_Position >= m_Size)
            return false;
        value = m_Data[m_Position++];
        return true;
    }
    // Takes all eight bytes or none: with 6 left it returns false and the position stays, so a
    // later Byte can still use them. memcpy is needed because the position may be unaligned.
    bool Eight(uint64_t& value)
    {
        if (m_Size - m_Position < 8)
            return false;
        std::memcpy(&value, m_Data + m_Position, 8);
        m_Position += 8;
        return true;
    }
    // The length byte stays consumed even when the text behind it is cut short. Text holds at most
    // 255 bytes, and zero bytes are kept.
    bool Text(std::string& text)
    {
        uint8_t length = 0;
        if (!Byte(length) || m_Size - m_Position < length)
            return false;
        text.assign(reinterpret_cast<const char*>(m_Data + m_Position), length);
        m_Position += length;
        return true;
    }
    // Recurses once per nesting level, starting from depth 0. False means the input ended or the
    // nesting was too deep, and the value then keeps whatever was read so far.
    bool Value(PropertyListValue& value, int depth)
    {
        uint8_t tag = 0, count = 0;
        if (!Byte(tag))
            return false;
        uint64_t bits = 0;
        switch (tag)
        {
        case 'D':
            value = PropertyListValue::Dictionary();
            // The depth test bounds the recursion, so a long run of container tags cannot exhaust
            // the stack. Containers at depths 0 to 31 are read, while one at depth 32 fails with
            // no entries. Plain values are still read at depth 32.
            if (!Byte(count) || depth >= kDeepest)
                return false;
            for (int i = 0; i < count; ++i)
            {
                std::string key;
                PropertyListValue entry;
                // An entry cut short is dropped, while the entries set before it remain.
                if (!Text(key) || !Value(entry, depth + 1))
                    return false;
                value.Set(key, entry);
            }
            return true;
        case 'A':
            value.kind = PropertyListValue::kArray;
            if (!Byte(count) || depth >= kDeepest)
                return false;
            // The array gets its full size before any item is read. Input 'A', 3, '0' therefore
            // leaves three items although only the first was decoded.
            value.items.resize(count);
            for (PropertyListValue& item : value.items)
                if (!Value(item, depth + 1))
                    return false;
            return true;
        case 'S':
            value.kind = PropertyListValue::kString;
            return Text(value.text);
        case 'B':
        {
            std::string bytes;
            value.kind = PropertyListValue::kData;
            // Data has the same length-prefixed form as text, so it is read as text and then
            // copied.
            if (!Text(bytes))
                return false;
            value.bytes.assign(bytes.begin(), bytes.end());
            return true;
        }
        case 'T':
            value.kind = PropertyListValue::kDate;
            if (!Eight(bits))
                return false;
            // The bits are taken as they are, so a date can be NaN, infinite or hugely negative.
            std::memcpy(&value.seconds, &bits, 8);
            return true;
        case 'N':
            value.kind = PropertyListValue::kNumber;
            if (!Byte(count) || !Eight(bits))
                return false;
            // The variable count is reused here for the type code, which may be any byte, not just
            // a known code.
            value.typeCode = static_cast<char>(count);
            // Both fields get the same eight bytes, whichever one the type code selects. The bits
            // of 1.0 also give the integer 4607182418800017408, which tests conversions with
            // extreme numbers.
            std::memcpy(&value.integer, &bits, 8);
            std::memcpy(&value.real, &bits, 8);
            return true;
        // Every unknown tag is a null without content, not an error, so nearly any byte run
        // decodes to something.
        default:
            value.kind = PropertyListValue::kNull;
            return true;
        }
    }
    // Falls back to 0.0 when fewer than eight bytes are left, without consuming them. With 3 bytes
    // left, the fire date is 0.0, the repeat unit takes the next byte and the delivery date is 0.0
    // again.
    double Date()
    {
        uint64_t bits = 0;
        double date = 0.0;
        if (Eight(bits))
            std::memcpy(&date, &bits, 8);
        return date;
    }

  private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
};

// The inverse of Reader, used for seeds only. The two must change together, or the seeds decode to
// something else. Counts and lengths are cut to one byte, so a container or text in a seed must
// stay within 255 elements.
class Writer
{
  public:
    void Value(const PropertyListValue& value)
    {
        switch (value.kind)
        {
        case PropertyListValue::kDictionary:
            m_Bytes.push_back('D');
            m_Bytes.push_back(static_cast<uint8_t>(value.entries.size()));
            for (const auto& entry : value.entries)
            {
                Text(entry.first);
                Value(entry.second);
            }
            break;
        case PropertyListValue::kArray:
            m_Bytes.push_back('A');
            m_Bytes.push_back(static_cast<uint8_t>(value.items.size()));
            for (const PropertyListValue& item : value.items)
                Value(item);
            break;
        case PropertyListValue::kString:
            m_Bytes.push_back('S');
            Text(value.text);
            break;
        case PropertyListValue::kData:
            m_Bytes.push_back('B');
            Text(std::string(value.bytes.begin(), value.bytes.end()));
            break;
        case PropertyListValue::kDate:
            m_Bytes.push_back('T');
            Date(value.seconds);
            break;
        case PropertyListValue::kNumber:
        {
            m_Bytes.push_back('N');
            m_Bytes.push_back(static_cast<uint8_t>(value.typeCode));
            // Must pick the field by the same codes as Real's callers use: 'f' and 'd' store real,
            // and other codes store integer.
            const bool real = value.typeCode == 'f' || value.typeCode == 'd';
            uint8_t bits[8];
            std::memcpy(bits, real ? static_cast<const void*>(&value.real) : &value.integer, 8);
            m_Bytes.insert(m_Bytes.end(), bits, bits + 8);
            break;
        }
        case PropertyListValue::kNull:
            m_Bytes.push_back('0');
            break;
        }
    }
    void Date(double seconds)
    {
        uint8_t bits[8];
        std::memcpy(bits, &seconds, 8);
        m_Bytes.insert(m_Bytes.end(), bits, bits + 8);
    }
    void Byte(uint8_t value) { m_Bytes.push_back(value); }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

  private:
    void Text(const std::string& text)
    {
        m_Bytes.push_back(static_cast<uint8_t>(text.size()));
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
    }
    std::vector<uint8_t> m_Bytes;
};

// Goes through Integer to get a number with the given type code, then fills real. Pass 'f' or 'd'
// only, since Writer would store the integer 0 for another code.
PropertyListValue Real(double value, char typeCode)
{
    PropertyListValue number = PropertyListValue::Integer(0, typeCode);
    number.real = value;
    return number;
}

// An input: payload, user info, fire date, repeat unit (one byte, a power of two), delivery date.
std::vector<uint8_t> Seed(const PropertyListValue& payload, const PropertyListValue& userInfo, double fireDate,
                          uint8_t unitBit, double now)
{
    Writer writer;
    writer.Value(payload);
    writer.Value(userInfo);
    writer.Date(fireDate);
    writer.Byte(unitBit);
    writer.Date(now);
    return writer.Bytes();
}

void WriteSeeds(const std::string& directory)
{
    PropertyListValue alert = PropertyListValue::Dictionary();
    alert.Set("body", PropertyListValue::String("Your party is rested"));
    alert.Set("show-view", PropertyListValue::Bool(false));
    PropertyListValue aps = PropertyListValue::Dictionary();
    aps.Set("alert", alert);
    aps.Set("badge", PropertyListValue::Integer(3));
    aps.Set("sound", PropertyListValue::String("default"));
    PropertyListValue payload = PropertyListValue::Dictionary();
    payload.Set("aps", aps);
    payload.Set("camp", PropertyListValue::String("north"));

    PropertyListValue userInfo = PropertyListValue::Dictionary();
    PropertyListValue list;
    list.kind = PropertyListValue::kArray;
    // One number each as a 64-bit integer, a double, a float and a boolean, so the seed reaches
    // the different type codes.
    list.items = {PropertyListValue::Integer(7, 'q'), Real(0.5, 'd'), Real(2.5f, 'f'), PropertyListValue::Bool(true)};
    PropertyListValue stamp;
    stamp.kind = PropertyListValue::kDate;
    stamp.seconds = 8.0e8;
    PropertyListValue bytes;
    bytes.kind = PropertyListValue::kData;
    bytes.bytes = {1, 2, 3};
    userInfo.Set("list", list);
    userInfo.Set("when", stamp);
    userInfo.Set("blob", bytes);

    // The counterpart of the first payload: the alert is a plain string instead of a dictionary,
    // and the badge is text instead of a number.
    PropertyListValue textAlert = PropertyListValue::Dictionary();
    textAlert.Set("alert", PropertyListValue::String("Plain text"));
    textAlert.Set("badge", PropertyListValue::String("12"));
    PropertyListValue plain = PropertyListValue::Dictionary();
    plain.Set("aps", textAlert);

    // The delivery date lies 1.0e7 seconds after the fire date, about 115 days, so a daily repeat
    // has many missed occurrences to skip.
    FuzzSupport::WriteSeed(directory, "payload-daily", Seed(payload, userInfo, 7.9e8, 4, 8.0e8));
    FuzzSupport::WriteSeed(directory, "text-alert-monthly", Seed(plain, PropertyListValue(), 1.0e3, 3, 8.0e8));
    // The fire date 5.0 is later than the delivery date 1.0, so this one is still waiting when it
    // is cancelled.
    FuzzSupport::WriteSeed(directory, "once", Seed(PropertyListValue::Dictionary(), userInfo, 5.0, 0, 1.0));
}

void Ignore(const PlatformLocalNotification&, void*) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader reader(data, size);
    PropertyListValue payload, userInfo;
    // The results are ignored on purpose of coverage: a value cut short is still a value to test,
    // and reading goes on from where the reader stopped.
    reader.Value(payload, 0);
    reader.Value(userInfo, 0);
    const RemoteNotificationData remote = RemoteNotificationData::Parse(payload);
    FuzzSupport::Require(!remote.userInfo || remote.userInfo->kind == PropertyListValue::kDictionary);
    // The conversions run on values of every kind, and their results do not matter. They are there
    // so that a sanitizer sees a double such as 1e300 or NaN being converted.
    for (const PropertyListValue* value : {&payload, &userInfo})
    {
        value->BoolValue();
        value->IntValue();
        for (const PropertyListValue& item : value->items)
            item.IntValue();
        for (const auto& entry : value->entries)
            entry.second.IntValue();
    }

    PlatformLocalNotification notification;
    notification.fireDate = reader.Date();
    uint8_t unitBit = 0;
    reader.Byte(unitBit);
    // Byte 0 gives 1, 4 gives 16 and 30 gives 1073741824. From 31 on the result is 0, which keeps
    // the shift clear of the sign bit.
    notification.repeatInterval = unitBit < 31 ? int32_t(1) << unitBit : 0;
    notification.alertBody = remote.alertBody;
    notification.hasAction = remote.hasAction;
    notification.applicationIconBadgeNumber = remote.badgeNumber;
    notification.soundName = remote.soundName;
    if (userInfo.kind == PropertyListValue::kDictionary)
        notification.userInfo = std::make_shared<PropertyListValue>(userInfo);
    const double now = reader.Date();

    LocalNotificationCenter center;
    center.SetDeliveryCallback(&Ignore, nullptr);
    center.Schedule(notification);
    // Schedules an equal but separate notification, so the single Cancel below has to remove both.
    center.Schedule(*CopyLocalNotification(notification));
    center.DeliverDue(now);
    // The second call with the same date must cope with what the first left, such as a repeat
    // already moved forward.
    center.DeliverDue(now);
    // What is left is still to come.
    for (const PlatformLocalNotificationRef& left : center.Scheduled())
        FuzzSupport::Require(left->fireDate && *left->fireDate > now);
    // Matching has to go by content, since the copy is a different object and the list must end up
    // empty.
    center.Cancel(notification);
    FuzzSupport::Require(center.Scheduled().empty());
    return 0;
}
