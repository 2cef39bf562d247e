#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// Raised when a stream ends before a fixed-length read is satisfied.
class StreamError : public std::runtime_error {
public:
    explicit StreamError(const std::string& what) : std::runtime_error(what) {}
};

// A byte stream. Files, archive entries and test strings all look the same to
// a reader. Integers are 32-bit little-endian; text lines end in CR LF when
// written, and a lone LF is accepted when read.
class Stream {
public:
    virtual ~Stream() = default;

    // Raw transfer: returns the number of bytes actually moved.
    virtual size_t Read(void* buffer, size_t count) = 0;
    virtual size_t Write(const void* buffer, size_t count) = 0;
    virtual bool Eof() = 0;
    virtual int64_t Pos() = 0;
    virtual int64_t Size() = 0;
    virtual bool Seek(int64_t pos) = 0;

    // Exactly `count` bytes or StreamError("Error reading from stream").
    void ReadBytes(void* buffer, size_t count);
    std::vector<uint8_t> ReadBytes(size_t count);
    uint8_t ReadByte();
    int32_t ReadInt();
    // Exactly `count` bytes as one character each.
    std::string ReadString(size_t count);
    // Up to the next LF (CR before it dropped); at the end of the data the
    // rest, possibly empty.
    std::string ReadLine();

    // Raise StreamError("Error writing to stream") when the bytes did not go.
    void WriteBytes(const void* buffer, size_t count);
    void WriteByte(uint8_t value);
    void WriteInt(int32_t value);
    void WriteString(const std::string& text);
    void WriteLine(const std::string& text);  // text + CR LF
};

// A stream over bytes in memory. Built from existing bytes it reads them;
// writes grow the buffer.
class MemoryStream final : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}
    explicit MemoryStream(const std::string& text) : data_(text.begin(), text.end()) {}

    size_t Read(void* buffer, size_t count) override;
    size_t Write(const void* buffer, size_t count) override;
    bool Eof() override { return pos_ >= data_.size(); }
    int64_t Pos() override { return static_cast<int64_t>(pos_); }
    int64_t Size() override { return static_cast<int64_t>(data_.size()); }
    bool Seek(int64_t pos) override;

    const std::vector<uint8_t>& Data() const { return data_; }
    std::vector<uint8_t> TakeData() { return std::move(data_); }

private:
    std::vector<uint8_t> data_;
    size_t pos_ = 0;
};

// A stream over an open file.
class FileStream final : public Stream {
public:
    explicit FileStream(std::FILE* file) : file_(file) {}
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    size_t Read(void* buffer, size_t count) override;
    size_t Write(const void* buffer, size_t count) override;
    bool Eof() override;
    int64_t Pos() override;
    int64_t Size() override;
    bool Seek(int64_t pos) override;
    // Flushes and closes; false when the data did not reach the disk.
    bool Close();

private:
    std::FILE* file_;
};

// Null when the file cannot be opened. Paths go through ResolvePath.
std::unique_ptr<Stream> OpenReadStream(const std::string& path);
// Creates or truncates the file.
std::unique_ptr<FileStream> OpenWriteStream(const std::string& path);

}  // namespace platform
