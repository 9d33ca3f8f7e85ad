/*
 * Turns the Game Center layer's plain C++ results into calls on managed methods. A result is
 * copied field by field into a boxed managed struct, or into an array of such structs, and the
 * target method is then found by name and argument count and invoked. Classes, methods and field
 * offsets are looked up on each call, and nothing is cached. A missing class or field is passed
 * over while a record is built, whereas a missing method is logged at the moment of the call.
 * Leaderboard results go to one managed object reached through a GC handle, which must stay valid
 * until its release.
 */
#include "Runtime/Bindings/GameCenterScriptingCalls.h"

#include <cstring>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
const char kNamespace[] = "NorvoEngine.SocialPlatforms.GameCenter";

ScriptingClass* GameCenterClass(const char* name)
{
    return Scripting::GetEngineClassInNamespace(kNamespace, name, false);
}

// A value of a record struct, filled by field name. The unboxed data is what a call or an array
// element takes.
class Record
{
  public:
    // With a null class no box is made; every Set then does nothing and Data returns null, so the
    // record builders need no checks of their own.
    explicit Record(ScriptingClass* klass) : m_Class(klass)
    {
        if (klass)
            m_Boxed = Scripting::NewObject(klass);
    }
    // Points inside the box, past the object header, so it is valid only as long as the box is.
    // The box is held by a plain pointer without a GC handle, which is why records are kept as
    // locals across the call that uses them.
    void* Data() const { return m_Boxed ? mono_object_unbox(m_Boxed) : nullptr; }
    ScriptingClass* Class() const { return m_Class; }

    // Copies exactly sizeof(T) bytes, so T must have the managed field's width; a wider one would
    // run into the next field. Callers therefore spell the type out, as in Set<int32_t>. An
    // unknown field name is skipped.
    template <typename T> void Set(const char* field, T value)
    {
        if (char* address = FieldAddress(field))
            std::memcpy(address, &value, sizeof(T));
    }
    void SetString(const char* field, const std::string& text)
    {
        Set<ScriptingObject*>(field, reinterpret_cast<ScriptingObject*>(Scripting::StringToManaged(text.c_str())));
    }

  private:
    char* FieldAddress(const char* name)
    {
        ScriptingField* field = m_Boxed ? Scripting::GetFieldByName(m_Class, name) : nullptr;
        // The offset is counted from the start of the boxed object, header included, so it is
        // added to the box and not to Data().
        return field ? reinterpret_cast<char*>(m_Boxed) + Scripting::GetFieldOffset(field) : nullptr;
    }

    ScriptingClass* m_Class;
    ScriptingObject* m_Boxed = nullptr;
};

Record UserRecord(const GKPlayerInfo& player)
{
    Record record(GameCenterClass("GcUserProfileData"));
    record.SetString("userName", player.alias);
    record.SetString("userID", player.playerID);
    // Flags are stored in these records as 32-bit 0 or 1, not as one-byte booleans.
    record.Set<int32_t>("isFriend", player.isFriend ? 1 : 0);
    return record;
}

Record DescriptionRecord(const GKAchievementDescriptionInfo& description)
{
    Record record(GameCenterClass("GcAchievementDescriptionData"));
    record.SetString("m_Identifier", description.identifier);
    record.SetString("m_Title", description.title);
    record.SetString("m_AchievedDescription", description.achievedDescription);
    record.SetString("m_UnachievedDescription", description.unachievedDescription);
    record.Set<int32_t>("m_Hidden", description.hidden ? 1 : 0);
    record.Set<int32_t>("m_Points", description.maximumPoints);
    return record;
}

Record AchievementRecord(const GKAchievementInfo& achievement)
{
    Record record(GameCenterClass("GcAchievementData"));
    record.SetString("m_Identifier", achievement.identifier);
    record.Set<double>("m_PercentCompleted", achievement.percentComplete);
    record.Set<int32_t>("m_Completed", achievement.completed ? 1 : 0);
    record.Set<int32_t>("m_Hidden", achievement.hidden ? 1 : 0);
    record.Set<int32_t>("m_LastReportedDate", static_cast<int32_t>(achievement.lastReportedDate));
    return record;
}

// The 64-bit value travels as two words; the managed side joins them with the low word unsigned.
Record ScoreRecord(const GKScoreInfo& score)
{
    Record record(GameCenterClass("GcScoreData"));
    record.SetString("m_Category", score.category);
    // Made unsigned first so that the shift brings in zeros for negative scores too. For example
    // 5000000000 splits into high 1 and low 705032704, and 1 * 4294967296 + 705032704 gives it
    // back; -1 becomes -1 in both words.
    const uint64_t value = static_cast<uint64_t>(score.value);
    record.Set<int32_t>("m_ValueLow", static_cast<int32_t>(static_cast<uint32_t>(value)));
    record.Set<int32_t>("m_ValueHigh", static_cast<int32_t>(static_cast<uint32_t>(value >> 32)));
    record.Set<int32_t>("m_Date", static_cast<int32_t>(score.date));
    record.SetString("m_FormattedValue", score.formattedValue);
    record.SetString("m_PlayerID", score.playerID);
    record.Set<int32_t>("m_Rank", score.rank);
    return record;
}

// Builds a managed array whose elements are the structs themselves, not references to boxes. A
// missing class or a failed allocation gives null, which the callback then receives as its
// argument.
template <typename Info>
ScriptingArray* RecordArray(const char* className, const std::vector<Info>& infos, Record (*make)(const Info&))
{
    ScriptingClass* klass = GameCenterClass(className);
    if (!klass)
        return nullptr;
    // The value size leaves out the object header, so it matches both the array's stride and the
    // number of bytes available at Data().
    const int elementSize = static_cast<int>(mono_class_value_size(klass, nullptr));
    ScriptingArray* array = Scripting::CreateArray(klass, elementSize, infos.size());
    for (size_t i = 0; array && i < infos.size(); ++i)
    {
        Record record = make(infos[i]);
        if (record.Data())
            std::memcpy(Scripting::GetArrayElementPtr(array, i, elementSize), record.Data(), elementSize);
    }
    return array;
}

// Common end of every callback. The name serves only the error message, and self is null for
// static methods. A managed exception is caught in the out parameter and logged, so it does not
// reach the native caller, which carries on with its next step.
void Invoke(ScriptingMethodHandle* method, void* self, void** arguments, const char* name)
{
    if (!method)
    {
        NORVO_ERROR(Format("The Game Center callback %s is missing", name).c_str());
        return;
    }
    ScriptingObject* exception = nullptr;
    Scripting::InvokeMethod(method, self, arguments, &exception);
    if (exception)
        Scripting::LogException(exception, 0, nullptr);
}

class GameCenterScriptingCalls : public GameCenterManagedCalls
{
  public:
    void Call(const char* method) override { CallStatic(method, 0, nullptr); }

    // Outcomes arrive as int or bool, as the managed method declares.
    void Call(const char* method, int32_t value) override
    {
        ScriptingMethodHandle* handle = StaticMethod(method, 1);
        // The runtime takes value arguments by address and reads them at the parameter's own size.
        // A bool parameter would see just one byte of the int, so 256 could arrive as false; the
        // separate flag makes any nonzero value 1.
        MonoBoolean flag = value != 0;
        void* arguments[] = {&value};
        // The handle is tested before its parameter type is read; a null one falls through to
        // Invoke, which logs it.
        if (handle && Scripting::GetTypeEnum(Scripting::GetMethodParameterType(handle, 0)) == Scripting::kTypeBoolean)
            arguments[0] = &flag;
        Invoke(handle, nullptr, arguments, method);
    }

    void CallWithUser(const char* method, const GKPlayerInfo& player, int32_t index) override
    {
        Record record = UserRecord(player);
        // Struct and integer arguments go in as addresses of their data, whereas arrays and
        // strings, as in the calls below, go in as the object pointer itself.
        void* arguments[] = {record.Data(), &index};
        CallStatic(method, 2, arguments);
    }

    // This engine makes no textures from code yet, so images reach managed code as null.
    void CallWithImage(const char* method, const GameCenterImage&, int32_t index) override
    {
        void* arguments[] = {nullptr, &index};
        CallStatic(method, 2, arguments);
    }

    void CallWithDescription(const char* method, const GKAchievementDescriptionInfo& description,
                             int32_t index) override
    {
        Record record = DescriptionRecord(description);
        void* arguments[] = {record.Data(), &index};
        CallStatic(method, 2, arguments);
    }

    void CallWithAchievements(const char* method, const std::vector<GKAchievementInfo>& achievements) override
    {
        void* arguments[] = {RecordArray("GcAchievementData", achievements, &AchievementRecord)};
        CallStatic(method, 1, arguments);
    }

    void CallWithScores(const char* method, const std::vector<GKScoreInfo>& scores) override
    {
        void* arguments[] = {RecordArray("GcScoreData", scores, &ScoreRecord)};
        CallStatic(method, 1, arguments);
    }

    void FillLeaderboard(GameCenterLeaderboardRef board, const GKLeaderboardResult& result) override
    {
        // The handle may no longer lead to a board; then there is nothing to fill, and the
        // function leaves before any managed data is built.
        ScriptingObject* managed = Scripting::GetGCHandleTarget(board);
        ScriptingClass* klass = GameCenterClass("GcLeaderboard");
        if (!managed || !klass)
            return;
        void* scores[] = {RecordArray("GcScoreData", result.scores, &ScoreRecord)};
        Invoke(mono_class_get_method_from_name(klass, "SetScores", 1), managed, scores, "SetScores");
        // SetLocalScore is called only when the player has a score, so otherwise the board keeps
        // what it had. A setter that is missing or throws does not stop the ones after it.
        if (result.hasLocalPlayerScore)
        {
            Record local = ScoreRecord(result.localPlayerScore);
            void* arguments[] = {local.Data()};
            Invoke(mono_class_get_method_from_name(klass, "SetLocalScore", 1), managed, arguments, "SetLocalScore");
        }
        uint32_t maxRange = result.maxRange;
        void* range[] = {&maxRange};
        Invoke(mono_class_get_method_from_name(klass, "SetMaxRange", 1), managed, range, "SetMaxRange");
        void* title[] = {Scripting::StringToManaged(result.title.c_str())};
        Invoke(mono_class_get_method_from_name(klass, "SetTitle", 1), managed, title, "SetTitle");
    }

    // Frees the handle that kept the board alive during the load, so FillLeaderboard must not be
    // called with it afterwards.
    void ReleaseLeaderboard(GameCenterLeaderboardRef board) override { Scripting::FreeGCHandle(board); }

  private:
    ScriptingMethodHandle* StaticMethod(const char* name, int argumentCount)
    {
        ScriptingClass* klass = GameCenterClass("GameCenterPlatform");
        // A missing class and a missing method both give null, so Invoke reports either one as a
        // missing callback.
        return klass ? mono_class_get_method_from_name(klass, name, argumentCount) : nullptr;
    }

    void CallStatic(const char* name, int argumentCount, void** arguments)
    {
        Invoke(StaticMethod(name, argumentCount), nullptr, arguments, name);
    }
};
} // namespace

// The caller owns the result. The object has no fields, so separate instances behave alike.
std::unique_ptr<GameCenterManagedCalls> MakeGameCenterScriptingCalls()
{
    return std::unique_ptr<GameCenterManagedCalls>(new GameCenterScriptingCalls());
}
