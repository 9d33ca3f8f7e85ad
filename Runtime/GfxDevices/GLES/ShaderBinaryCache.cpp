/*
 * Stores each linked program as a header followed by the driver's binary, in a file named after a
 * hash of its two shader texts. InitShaderBinaryCache must succeed first: it sets s_Folder, from
 * which the paths are built and whose emptiness means the cache is off. WriteShaderBinary stamps
 * the driver hash, length and checksum into the header, and ReadShaderBinary compares all of them
 * before it returns a binary.
 */
#include "Runtime/GfxDevices/GLES/ShaderBinaryCache.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Foundation/Streams/Sha1.h"
#include "Runtime/Foundation/Utility/MurmurHash2A.h"
#include "Runtime/GfxDevices/GLES/GLESIncludes.h"
#include "Runtime/GfxDevices/GLES/GlesExtensionEntryPoints.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"

namespace
{
std::string s_Folder;

const uint32_t kMagic = 0x4250564E; // "NVPB"
const uint32_t kLayoutVersion = 1;

// Written and read as raw memory: six 32-bit fields, 24 bytes without padding. Changing the fields
// or their order needs a new kLayoutVersion, or old files would be misread.
struct Header
{
    uint32_t magic, layoutVersion, driverHash, format, length, checksum;
};

// A binary is only valid for the driver build that produced it.
uint32_t DriverHash()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // A driver update that changes any of these strings changes the hash, so ReadShaderBinary then
    // refuses the older files.
    const std::string text =
        caps.rendererString + "\n" + caps.vendorString + "\n" + GetGraphicsCapsGLES().versionString;
    return MurmurHash2A(text.data(), text.size(), 0);
}

bool MakePrivateFolder(const std::string& folder)
{
    if (!IsDirectory(folder) && !CreateDirectoryRecursive(folder))
        return false;
    // Applied to an existing folder too, so one made with wider permissions is narrowed; if that
    // fails the folder is not used.
    return chmod(folder.c_str(), 0700) == 0;
}

// One read may return fewer bytes than asked for, hence the loop; reaching the end of the file
// early counts as failure.
bool ReadAll(int fd, void* data, size_t size)
{
    uint8_t* bytes = static_cast<uint8_t*>(data);
    while (size > 0)
    {
        const ssize_t got = read(fd, bytes, size);
        if (got <= 0)
            return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    while (size > 0)
    {
        const ssize_t put = write(fd, bytes, size);
        if (put <= 0)
            return false;
        bytes += put;
        size -= size_t(put);
    }
    return true;
}
} // namespace

bool InitShaderBinaryCache()
{
    const std::string& renderer = GetGraphicsCaps().rendererString;
    if (renderer.find("Immersion") != std::string::npos || renderer.find("GC1000") != std::string::npos)
        return false;
    const GlesExtensionEntryPoints& e = GetGlesEntryPoints();
    if (!e.glGetProgramBinaryOES || !e.glProgramBinaryOES)
        return false;
    // A driver can expose the entry points and still offer no binary format, which leaves nothing
    // to store.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
    if (formats <= 0)
        return false;
    const std::string folder = GetTemporaryCachePath() + "/NorvoShaderCache/";
    if (!MakePrivateFolder(folder))
        return false;
    // Set only after every check has passed, so a failed one never turns the cache on.
    s_Folder = folder;
    return true;
}

void ClearShaderBinaryCache()
{
    if (s_Folder.empty())
        return;
    DeleteFileOrDirectoryRecursive(s_Folder);
    // WriteShaderBinary does not create folders, so the emptied one has to exist again.
    MakePrivateFolder(s_Folder);
}

const std::string& GetShaderBinaryCacheFolder()
{
    return s_Folder;
}

void ResetShaderBinaryCache()
{
    s_Folder.clear();
}

std::string GetShaderBinaryCachePath(const std::string& vertexText, const std::string& fragmentText)
{
    // The separator keeps ("ab", "c") and ("a", "bc") apart.
    const std::string both = vertexText + '\0' + fragmentText;
    // The SHA-1 text has 40 hex digits, of which the first 32 (128 bits) name the file.
    return s_Folder + ComputeSha1Hex(both.data(), both.size()).substr(0, 32);
}

bool ReadShaderBinary(const std::string& path, uint32_t& format, std::vector<uint8_t>& binary)
{
    format = 0;
    binary.clear();
    // O_NOFOLLOW refuses a symbolic link in the file's place; the regular-file test below turns
    // away folders and devices.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    Header header;
    // The order matters: the header is read only once the file is known to hold one, and compared
    // only once filled. The last test ties length to the real file size, so a length of 1000 needs
    // a file of exactly 1024 bytes, which also bounds the resize below. It adds in 64 bits so that
    // a huge length cannot wrap.
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && size_t(info.st_size) >= sizeof(header) &&
              ReadAll(fd, &header, sizeof(header)) && header.magic == kMagic &&
              header.layoutVersion == kLayoutVersion && header.driverHash == DriverHash() && header.length > 0 &&
              uint64_t(info.st_size) == sizeof(header) + uint64_t(header.length);
    if (ok)
    {
        binary.resize(header.length);
        ok = ReadAll(fd, binary.data(), binary.size()) &&
             CrcFinish(CrcUpdate(CrcInit(), binary.data(), binary.size())) == header.checksum;
    }
    close(fd);
    if (!ok)
    {
        binary.clear();
        return false;
    }
    format = header.format;
    return true;
}

bool WriteShaderBinary(const std::string& path, uint32_t format, const std::vector<uint8_t>& binary)
{
    // The header keeps the length in 32 bits, and a reader refuses a length of zero.
    if (binary.empty() || binary.size() > 0xFFFFFFFFu)
        return false;
    const Header header = {
        kMagic, kLayoutVersion,          DriverHash(),
        format, uint32_t(binary.size()), CrcFinish(CrcUpdate(CrcInit(), binary.data(), binary.size()))};
    // Unique per process, so two writers never share the half-written file.
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, &header, sizeof(header)) && WriteAll(fd, binary.data(), binary.size());
    // A write error may surface only at close, so its result counts before the rename puts the
    // file in place.
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}
