#pragma once
// The checksum that tells one content of a file from another (a file
// stamp's, FileStamp.h), taken in one reading as the bytes pass: while a
// save writes them, or an open reads them. It is also what a project file
// carries at its beginning and its end (GridFile.h: "check" and
// "checkAtEnd"), so that a file whose two ends were written by different
// saves is known: the writer learns it (Seal) just before it writes the
// file's last bytes, and fills it in at the beginning afterwards.
//
// For any content of n bytes: the last kContentTailBytes bytes (or all of
// a shorter one) are its tail, kept as they are; the rest is read through
// MD5, the kContentMarkBytes bytes from kContentMarkAt on read as the
// digit 0 and kept as they are too (the place where a project file's
// beginning carries its checksum). The checksum is the MD5 of those three
// parts: a change of any byte changes it.
#include <QByteArray>
#include <QCryptographicHash>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace vq {

// Where a project file carries the checksum at its beginning, and how
// many characters it takes (32 hexadecimal digits).
constexpr qint64 kContentMarkAt = 51;
constexpr qint64 kContentMarkBytes = 32;
// How long the tail is: the end of a project file from its "checkAtEnd"
// on.
constexpr qint64 kContentTailBytes = 51;

class ContentDigest {
public:
    ContentDigest();
    // As made: nothing added.
    void Reset();

    // The next bytes of the content.
    void Add(const char* data, qint64 size);
    // Bytes written at `offset`: after what was added, as Add; over it (a
    // writer filling in what it reserved), where only the place of the
    // mark and the bytes not yet read through MD5 (the last
    // kContentTailBytes) can be written again. Anything else (bytes
    // written again elsewhere, a gap) leaves the checksum unknown.
    void AddAt(qint64 offset, const char* data, qint64 size);
    // For a writer that adds exactly kContentTailBytes bytes after this
    // call: the MD5 (32 hexadecimal digits) of everything added so far,
    // the mark read as zeros, which is the MD5 part of the checksum.
    // Empty where it is unknown.
    QByteArray Seal();

    // The checksum (32 hexadecimal digits) of what was added; empty where
    // it is unknown (bytes rewritten elsewhere, or a writer that added
    // another tail than it announced).
    QByteArray Result();
    // Once Result was taken: the MD5 part, and the bytes kept as they are,
    // for a reader that checks what a project file carries.
    const QByteArray& Body() const { return body_; }
    const QByteArray& Mark() const { return mark_; }
    const QByteArray& Tail() const { return held_; }
    qint64 Size() const { return size_; }

    // The checksum of bytes in memory.
    static QByteArray Of(const QByteArray& bytes);

private:
    void Hash(const char* data, qint64 size);

    QCryptographicHash md5_;
    QByteArray held_;   // the bytes not yet read through MD5
    QByteArray mark_;   // the bytes of the mark's place read through MD5
    QByteArray body_;   // the MD5 part, once taken
    qint64 hashed_ = 0; // how many bytes were read through MD5
    qint64 size_ = 0;   // how many were added
    bool sealed_ = false;
    bool unknown_ = false;
};

// The checksum of `size` bytes of the open file `fd` from its beginning;
// false with errno.
bool ContentDigestOfFile(int fd, qint64 size, QByteArray& digest);

// A ContentDigest taken beside the work whose bytes pass: once more than a
// few megabytes have passed, the bytes handed over (copied, a bounded
// amount at a time) are read through MD5 on one of the program's shared
// threads (platform/basic/WorkThreads.h), so that a large save or open does
// not wait for it; where no thread is free, on the caller's. The calls are
// those of ContentDigest, made on one thread; each that answers waits for
// what was handed over.
class PassingDigest {
public:
    PassingDigest();
    ~PassingDigest();
    PassingDigest(const PassingDigest&) = delete;
    PassingDigest& operator=(const PassingDigest&) = delete;

    void Reset();
    // Also hands each piece, as it is taken (on the same thread, in the same
    // order, `offset` -1 after what was added), to `each`; the pieces
    // handed over before Result returns were all given to it.
    void Also(std::function<void(qint64 offset, const char* data, qint64 size)> each) { also_ = std::move(each); }
    void Add(const char* data, qint64 size) { AddAt(-1, data, size); }
    // As ContentDigest::AddAt (`offset` -1: after what was added).
    void AddAt(qint64 offset, const char* data, qint64 size);
    QByteArray Seal();
    QByteArray Result();
    // Once Result was taken: as ContentDigest's.
    const ContentDigest& Taken() const { return digest_; }

private:
    class Aside;
    // Waits until every piece handed over was taken.
    void Settle();

    // Takes one piece.
    void Take(qint64 offset, const char* data, qint64 size);

    ContentDigest digest_;
    std::function<void(qint64, const char*, qint64)> also_;
    qint64 passed_ = 0;
    std::unique_ptr<Aside> aside_;
};

} // namespace vq
