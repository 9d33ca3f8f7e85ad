#include "Platform/CrashReporter/CrashReportFormat.h"

#include "Platform/CrashReporter/CrashReportRecord.h"

#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <protobuf-c/protobuf-c.h>

// The report's messages, described to protobuf-c by hand (the descriptors protoc-c would write):
//   message SystemInfo { optional int64 timestamp = 1; optional string os_version = 2;
//                        optional string machine = 3; optional string process_name = 4; }
//   message CrashReport { required uint32 format_version = 1; required SystemInfo system_info = 2;
//                         optional string signal_name = 3; optional string signal_code = 4;
//                         optional uint64 fault_address = 5; optional string reason = 6;
//                         repeated uint64 frames = 7 [packed = true]; required fixed32 end_mark = 15; }
// The end mark is the last field written, so a report cut short anywhere lacks it and is refused.
namespace
{
const uint32_t kFormatVersion = 1;
const uint32_t kEndMark = 0x4B52434E; // "NCRK"

struct WireSystemInfo
{
    ProtobufCMessage base;
    protobuf_c_boolean has_timestamp;
    int64_t timestamp;
    char* os_version;
    char* machine;
    char* process_name;
};

struct WireCrashReport
{
    ProtobufCMessage base;
    uint32_t format_version;
    WireSystemInfo* system_info;
    char* signal_name;
    char* signal_code;
    protobuf_c_boolean has_fault_address;
    uint64_t fault_address;
    char* reason;
    size_t n_frames;
    uint64_t* frames;
    uint32_t end_mark;
};

extern const ProtobufCMessageDescriptor kSystemInfoDescriptor;
extern const ProtobufCMessageDescriptor kCrashReportDescriptor;

void InitSystemInfo(ProtobufCMessage* message)
{
    static const WireSystemInfo init = {
        PROTOBUF_C_MESSAGE_INIT(&kSystemInfoDescriptor), 0, 0, nullptr, nullptr, nullptr};
    *reinterpret_cast<WireSystemInfo*>(message) = init;
}

void InitCrashReport(ProtobufCMessage* message)
{
    static const WireCrashReport init = {
        PROTOBUF_C_MESSAGE_INIT(&kCrashReportDescriptor), 0, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, nullptr, 0};
    *reinterpret_cast<WireCrashReport*>(message) = init;
}

const ProtobufCFieldDescriptor kSystemInfoFields[] = {
    {"timestamp", 1, PROTOBUF_C_LABEL_OPTIONAL, PROTOBUF_C_TYPE_INT64, offsetof(WireSystemInfo, has_timestamp),
     offsetof(WireSystemInfo, timestamp), nullptr, nullptr, 0, 0, nullptr, nullptr},
    {"os_version", 2, PROTOBUF_C_LABEL_OPTIONAL, PROTOBUF_C_TYPE_STRING, 0, offsetof(WireSystemInfo, os_version),
     nullptr, nullptr, 0, 0, nullptr, nullptr},
    {"machine", 3, PROTOBUF_C_LABEL_OPTIONAL, PROTOBUF_C_TYPE_STRING, 0, offsetof(WireSystemInfo, machine), nullptr,
     nullptr, 0, 0, nullptr, nullptr},
    {"process_name", 4, PROTOBUF_C_LABEL_OPTIONAL, PROTOBUF_C_TYPE_STRING, 0, offsetof(WireSystemInfo, process_name),
     nullptr, nullptr, 0, 0, nullptr, nullptr},
};
const unsigned kSystemInfoFieldsByName[] = {2, 1, 3, 0};
const ProtobufCIntRange kSystemInfoRanges[] = {{1, 0}, {0, 4}};

const ProtobufCFieldDescriptor kCrashReportFields[] = {
    {"format_version", 1, PROTOBUF_C_LABEL_REQUIRED, PROTOBUF_C_TYPE_UINT32, 0,
     offsetof(WireCrashReport, format_version), nullptr, nullptr, 0, 0, nullptr, nullptr},
    {"system_info", 2, PROTOBUF_C_LABEL_REQUIRED, PROTOBUF_C_TYPE_MESSAGE, 0, offsetof(WireCrashReport, system_info),
     &kSystemInfoDescriptor, nullptr, 0, 0, nullptr, nullptr},
    {"signal_name", 3, PROTOBUF_C_LABEL_OPTIONAL, PROTOBUF_C_TYPE_STRING, 0, offsetof(WireCrashReport, signal_name),
     nullptr, nullptr, 0, 0, nullptr, nullptr},
    {"signal_code", 4, PROTOBUF_C_LABEL_OPTIONAL, PROTOBUF_C_TYPE_STRING, 0, offsetof(WireCrashReport, signal_code),
     nullptr, nullptr, 0, 0, nullptr, nullptr},
    {"fault_address", 5, PROTOBUF_C_LABEL_OPTIONAL, PROTOBUF_C_TYPE_UINT64,
     offsetof(WireCrashReport, has_fault_address), offsetof(WireCrashReport, fault_address), nullptr, nullptr, 0, 0,
     nullptr, nullptr},
    {"reason", 6, PROTOBUF_C_LABEL_OPTIONAL, PROTOBUF_C_TYPE_STRING, 0, offsetof(WireCrashReport, reason), nullptr,
     nullptr, 0, 0, nullptr, nullptr},
    {"frames", 7, PROTOBUF_C_LABEL_REPEATED, PROTOBUF_C_TYPE_UINT64, offsetof(WireCrashReport, n_frames),
     offsetof(WireCrashReport, frames), nullptr, nullptr, PROTOBUF_C_FIELD_FLAG_PACKED, 0, nullptr, nullptr},
    {"end_mark", 15, PROTOBUF_C_LABEL_REQUIRED, PROTOBUF_C_TYPE_FIXED32, 0, offsetof(WireCrashReport, end_mark),
     nullptr, nullptr, 0, 0, nullptr, nullptr},
};
const unsigned kCrashReportFieldsByName[] = {7, 4, 0, 6, 5, 3, 2, 1};
const ProtobufCIntRange kCrashReportRanges[] = {{1, 0}, {15, 7}, {0, 8}};

const ProtobufCMessageDescriptor kSystemInfoDescriptor = {PROTOBUF_C__MESSAGE_DESCRIPTOR_MAGIC,
                                                          "norvo.crash.SystemInfo",
                                                          "SystemInfo",
                                                          "WireSystemInfo",
                                                          "norvo.crash",
                                                          sizeof(WireSystemInfo),
                                                          4,
                                                          kSystemInfoFields,
                                                          kSystemInfoFieldsByName,
                                                          1,
                                                          kSystemInfoRanges,
                                                          &InitSystemInfo,
                                                          nullptr,
                                                          nullptr,
                                                          nullptr};
const ProtobufCMessageDescriptor kCrashReportDescriptor = {PROTOBUF_C__MESSAGE_DESCRIPTOR_MAGIC,
                                                           "norvo.crash.CrashReport",
                                                           "CrashReport",
                                                           "WireCrashReport",
                                                           "norvo.crash",
                                                           sizeof(WireCrashReport),
                                                           8,
                                                           kCrashReportFields,
                                                           kCrashReportFieldsByName,
                                                           2,
                                                           kCrashReportRanges,
                                                           &InitCrashReport,
                                                           nullptr,
                                                           nullptr,
                                                           nullptr};

char* Text(const std::string& text)
{
    return const_cast<char*>(text.c_str());
}

std::string FromText(const char* text)
{
    return text ? std::string(text) : std::string();
}

std::string FormatTime(int64_t seconds)
{
    const time_t time = static_cast<time_t>(seconds);
    struct tm utc;
    char text[32];
    if (!gmtime_r(&time, &utc) || !std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S UTC", &utc))
        return "unknown";
    return text;
}
} // namespace

std::string EncodeCrashReport(const CrashReportRecord& record)
{
    WireSystemInfo system;
    InitSystemInfo(&system.base);
    system.has_timestamp = record.hasTimestamp;
    system.timestamp = record.timestamp;
    system.os_version = Text(record.osVersion);
    system.machine = Text(record.machine);
    system.process_name = Text(record.processName);

    WireCrashReport report;
    InitCrashReport(&report.base);
    report.format_version = kFormatVersion;
    report.system_info = &system;
    report.signal_name = Text(record.signalName);
    report.signal_code = Text(record.signalCode);
    report.has_fault_address = 1;
    report.fault_address = record.faultAddress;
    report.reason = Text(record.reason);
    report.n_frames = record.frames.size();
    report.frames = const_cast<uint64_t*>(record.frames.data());
    report.end_mark = kEndMark;

    std::string bytes(protobuf_c_message_get_packed_size(&report.base), '\0');
    protobuf_c_message_pack(&report.base, reinterpret_cast<uint8_t*>(&bytes[0]));
    return bytes;
}

bool DecodeCrashReport(const std::string& bytes, CrashReportRecord& record)
{
    ProtobufCMessage* message = protobuf_c_message_unpack(&kCrashReportDescriptor, nullptr, bytes.size(),
                                                          reinterpret_cast<const uint8_t*>(bytes.data()));
    if (!message)
        return false;
    const WireCrashReport* report = reinterpret_cast<const WireCrashReport*>(message);
    const bool known = report->format_version == kFormatVersion && report->system_info && report->end_mark == kEndMark;
    if (known)
    {
        const WireSystemInfo* system = report->system_info;
        record = CrashReportRecord();
        record.hasTimestamp = system->has_timestamp != 0;
        record.timestamp = system->timestamp;
        record.osVersion = FromText(system->os_version);
        record.machine = FromText(system->machine);
        record.processName = FromText(system->process_name);
        record.signalName = FromText(report->signal_name);
        record.signalCode = FromText(report->signal_code);
        record.faultAddress = report->fault_address;
        record.reason = FromText(report->reason);
        record.frames.assign(report->frames, report->frames + report->n_frames);
    }
    protobuf_c_message_free_unpacked(message, nullptr);
    return known;
}

bool WriteCrashReportFile(const std::string& path, const CrashReportRecord& record)
{
    const std::string bytes = EncodeCrashReport(record);
    const std::string temporary = path + ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string RenderCrashReportText(const CrashReportRecord& record)
{
    char line[128];
    std::string text;
    text += "Process:         " + record.processName + "\n";
    text += "Hardware Model:  " + record.machine + "\n";
    text += "OS Version:      " + record.osVersion + "\n";
    text += "Date/Time:       " + (record.hasTimestamp ? FormatTime(record.timestamp) : std::string("unknown")) + "\n";
    text += "\n";
    text += "Exception Type:  " + record.signalName;
    if (!record.signalCode.empty())
        text += " (" + record.signalCode + ")";
    std::snprintf(line, sizeof(line), "\nException Codes: at 0x%016" PRIx64 "\n", record.faultAddress);
    text += line;
    if (!record.reason.empty())
        text += "Crash Reason:    " + record.reason + "\n";
    text += "\nThread 0 Crashed:\n";
    for (size_t i = 0; i < record.frames.size(); ++i)
    {
        std::snprintf(line, sizeof(line), "%-4zu0x%016" PRIx64 "\n", i, record.frames[i]);
        text += line;
    }
    return text;
}
