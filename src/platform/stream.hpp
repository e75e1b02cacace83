// Binary and text streams over files or memory: little-endian numbers, lines, fixed strings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A seekable byte stream. Reads past the end give zeros (and empty texts) and set eof;
// writes to a read-only stream are ignored. Texts are bytes (Latin-1), one per character.
// The whole content is held in memory. A stream from file_write touches its file only when
// closed: close() writes it safely (file_writesafe) and tells whether that worked; a write
// stream dropped without close writes nothing, so the old file stays as it was.
class tstream {
public:
    static std::shared_ptr<tstream> frommemory(std::vector<uint8_t> bytes);
    static std::shared_ptr<tstream> frommemory(const std::string& bytes);
    ~tstream();

    bool eof() const;                 // nothing left to read
    // The content is damaged: a read went past the end, or a reader found a value it cannot
    // take and said so with setbad(). Stays set; readers of records check it once at the end.
    bool bad() const { return damaged; }
    void setbad() { damaged = true; }
    int64_t pos() const;
    int64_t size() const;
    void seek(int64_t pos);
    // Ends the stream (later operations do nothing); a write stream's bytes go to its file.
    // False when they could not be written; closing again answers as the first close did.
    bool close();

    int32_t readbyte();
    int32_t readshort();              // 16-bit little-endian, unsigned
    int32_t readint();                // 32-bit little-endian
    float readfloat();                // 32-bit IEEE little-endian
    std::string readline();           // up to LF, a zero byte or the end; CR bytes dropped
    std::string readstring(int32_t n);

    void writebyte(int32_t v);
    void writeshort(int32_t v);
    void writeint(int32_t v);
    void writefloat(float v);
    void writeline(const std::string& s);   // s followed by LF
    void writestring(const std::string& s); // the bytes of s, no length

    const std::vector<uint8_t>& bytes() const { return data; }
    bool writable() const { return !path.empty(); }
    // The file a read stream came from, as it was named; "" for a stream made in memory.
    const std::string& name() const { return origin; }

private:
    friend std::shared_ptr<tstream> file_read(const std::string& path);
    friend std::shared_ptr<tstream> file_write(const std::string& path);
    std::vector<uint8_t> data;
    int64_t at = 0;
    std::string path;    // set for a stream that writes to a file on close
    std::string origin;  // set for a stream read from a file
    bool closed = false;
    bool closedok = true;   // what close() answered
    bool readonly = false;  // a file opened for reading ignores writes
    bool damaged = false;   // see bad()
};
using tstreamref = std::shared_ptr<tstream>;

// Opens a file for reading (its whole content); null on failure.
tstreamref file_read(const std::string& path);
// A stream whose bytes replace the file's when it is closed; null when the path cannot be a
// file (empty, a directory, or in a folder that does not exist). The file is not touched yet.
tstreamref file_write(const std::string& path);
inline bool file_close(const tstreamref& s) { return s && s->close(); }
// Replaces the file's content with bytes, so that a crash or a full disk leaves either the
// old file or the new one, never a mix: written to a temporary file in the same folder,
// flushed to the disk, renamed over the file, the folder flushed. On failure the temporary
// file is removed, the old file stays as it was and the answer is false. A target that is
// not a regular file (a device, a pipe) is written in place instead, as renaming would
// replace it.
bool file_writesafe(const std::string& path, const std::vector<uint8_t>& bytes);
inline bool file_eof(const tstreamref& s) { return !s || s->eof(); }
inline void file_seek(const tstreamref& s, int64_t p) { if (s) s->seek(p); }
