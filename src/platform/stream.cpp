/*
 * Builds fixed-length reads and writes, little-endian integers and text lines on top of each
 * stream's raw Read and Write. It also implements two streams: one over a byte vector that grows
 * on writes, and one over a C stdio file. A short transfer becomes a StreamError, so a reader of a
 * record needs no length checks of its own. Files are opened by path through ResolvePath.
 */
#include "platform/stream.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"

namespace platform {

void Stream::ReadBytes(void* buffer, size_t count)
{
    if (Read(buffer, count) != count) throw StreamError("Error reading from stream");
}

std::vector<uint8_t> Stream::ReadBytes(size_t count)
{
    // Never trust a count from a file further than the bytes that are left.
    const int64_t left = Size() - Pos();
    // The check comes before the vector is sized, so a count of four billion against a 10-byte
    // stream throws without allocating. A negative `left`, meaning a position past the end, throws
    // too.
    if (left < 0 || static_cast<uint64_t>(left) < count) throw StreamError("Error reading from stream");
    std::vector<uint8_t> bytes(count);
    // A zero count returns an empty vector without touching the stream.
    if (count > 0) ReadBytes(bytes.data(), count);
    return bytes;
}

uint8_t Stream::ReadByte()
{
    uint8_t value = 0;
    ReadBytes(&value, 1);
    return value;
}

int32_t Stream::ReadInt()
{
    uint8_t b[4];
    ReadBytes(b, 4);
    // Little-endian: the bytes 01 02 00 00 give 513, and FF FF FF FF give -1 through the cast.
    const uint32_t v = uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
    return static_cast<int32_t>(v);
}

std::string Stream::ReadString(size_t count)
{
    const std::vector<uint8_t> bytes = ReadBytes(count);
    return std::string(bytes.begin(), bytes.end());
}

std::string Stream::ReadLine()
{
    std::string line;
    char c;
    // Reads one byte at a time so nothing after the LF is consumed; the end of the data ends the
    // line without an error.
    while (Read(&c, 1) == 1) {
        if (c == '\n') break;
        line.push_back(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void Stream::WriteBytes(const void* buffer, size_t count)
{
    if (Write(buffer, count) != count) throw StreamError("Error writing to stream");
}

void Stream::WriteByte(uint8_t value) { WriteBytes(&value, 1); }

void Stream::WriteInt(int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 24)};
    WriteBytes(b, 4);
}

void Stream::WriteString(const std::string& text) { WriteBytes(text.data(), text.size()); }

void Stream::WriteLine(const std::string& text)
{
    WriteString(text);
    WriteBytes("\r\n", 2);
}

size_t MemoryStream::Read(void* buffer, size_t count)
{
    // The inner min keeps the subtraction from wrapping if pos_ lies past the end. At the end n is
    // 0 and nothing moves.
    const size_t n = std::min(count, data_.size() - std::min(pos_, data_.size()));
    if (n > 0) std::memcpy(buffer, data_.data() + pos_, n);
    pos_ += n;
    return n;
}

size_t MemoryStream::Write(const void* buffer, size_t count)
{
    // Writing past the end grows the vector. Seek never puts pos_ beyond the size, so no gap is
    // left between old and new bytes.
    if (pos_ + count > data_.size()) data_.resize(pos_ + count);
    if (count > 0) std::memcpy(data_.data() + pos_, buffer, count);
    pos_ += count;
    return count;
}

bool MemoryStream::Seek(int64_t pos)
{
    // The end itself, pos == size, is a valid place: the next write appends there.
    if (pos < 0 || static_cast<uint64_t>(pos) > data_.size()) return false;
    pos_ = static_cast<size_t>(pos);
    return true;
}

FileStream::~FileStream() { Close(); }

size_t FileStream::Read(void* buffer, size_t count) { return file_ ? std::fread(buffer, 1, count, file_) : 0; }

size_t FileStream::Write(const void* buffer, size_t count) { return file_ ? std::fwrite(buffer, 1, count, file_) : 0; }

bool FileStream::Eof()
{
    if (!file_) return true;
    // Peeks one byte and pushes it back, since stdio only flags the end after a read has failed.
    const int c = std::fgetc(file_);
    if (c == EOF) return true;
    std::ungetc(c, file_);
    return false;
}

int64_t FileStream::Pos() { return file_ ? static_cast<int64_t>(std::ftell(file_)) : 0; }

int64_t FileStream::Size()
{
    if (!file_) return 0;
    // Measures by seeking to the end and back, leaving the read position where it was.
    const long here = std::ftell(file_);
    std::fseek(file_, 0, SEEK_END);
    const long end = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
    return end;
}

bool FileStream::Seek(int64_t pos) { return file_ && std::fseek(file_, static_cast<long>(pos), SEEK_SET) == 0; }

bool FileStream::Close()
{
    if (!file_) return true;
    // Flushing first lets a failed write-out show as false even when fclose succeeds. file_ is
    // nulled so the destructor's later Close does nothing.
    const bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok && closed;
}

std::unique_ptr<Stream> OpenReadStream(const std::string& path)
{
    // Directories and missing paths give null before fopen is tried.
    if (FileType(path) != FileKind::File) return nullptr;
    std::FILE* f = std::fopen(ResolvePath(path).c_str(), "rb");
    if (!f) return nullptr;
    return std::make_unique<FileStream>(f);
}

std::unique_ptr<FileStream> OpenWriteStream(const std::string& path)
{
    std::FILE* f = std::fopen(ResolvePath(path).c_str(), "wb");
    if (!f) return nullptr;
    return std::make_unique<FileStream>(f);
}

}  // namespace platform
