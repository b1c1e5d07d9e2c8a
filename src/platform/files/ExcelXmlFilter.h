#pragma once
// An XML part of a workbook as it unpacks, made safe to hand to Qt's XML
// reader without changing what it says.
//
// Qt's reader takes in a whole run of text, a whole comment, a whole
// document type declaration before it says anything about it, and keeps a
// name for each element open: a part of a few hundred kilobytes can make it
// take gigabytes. The filter follows the part's markup byte by byte and
// applies each bound at the first byte that passes it:
//
// - a document type declaration (or any other "<!" that opens no comment
//   and no CDATA section) stops the part at its first bytes: no workbook
//   has one;
// - elements nested deeper than `maxDepth` stop it;
// - of a run of text, a CDATA section, a comment, a processing
//   instruction and an attribute's value, `maxRun` bytes are kept and the
//   rest of the character the bound falls in (a comment's end and a quote
//   are kept, so that what follows reads as written); a text cut so is
//   longer than any cell holds and is refused as such, but a value (<v>)
//   is never cut: it stops the part, since what was left would be another
//   value;
// - a character reference padded with zeros is written without them
//   (`&#0000065;` is `&#65;`); one beyond Unicode, an entity's name, an
//   element's name or a tag longer than any workbook writes stop the part.
//
// Parts in UTF-16 or UTF-32 are handed on in UTF-8 (their declaration
// without its encoding), a byte-order mark is dropped: the reader always
// gets UTF-8, or a single-byte encoding the declaration names. A unit that
// is no character stops the part after the characters before it.
//
// What is kept and where the part stops depend on the bytes alone, not on
// the blocks they come in.
#include <QByteArray>
#include <QtGlobal>

namespace vq::excel {

class XmlPartFilter {
public:
    enum class Stop {
        None,
        Doctype,      // a document type declaration
        TooDeep,      // elements nested deeper than the bound
        ValueTooLong, // a value (<v>) longer than a run is kept
        Malformed,    // what no workbook's part holds: see above
    };

    XmlPartFilter(qint64 maxRun, int maxDepth);

    // Takes the next `n` bytes of the part and appends what is kept of them
    // to `out`; false once the part is stopped (what came before the stop is
    // in `out`).
    bool Take(const char* data, qint64 n, QByteArray& out);
    // The part has ended: appends what was held back to `out`; false when
    // it ends inside a character (or was stopped).
    bool Finish(QByteArray& out);

    Stop Stopped() const { return stop_; }
    // The part does not begin as XML does ('<' after a byte-order mark and
    // blanks): a picture, say. Known once its first such byte has come.
    bool NotXml() const { return notXml_; }
    // The first element has begun (no document type declaration can come).
    bool InContent() const { return inContent_; }
    // How deep elements are open now.
    int Depth() const { return depth_; }

private:
    enum class Encoding { Unknown, Bytes, Utf8Bom, Utf16Le, Utf16Be, Utf32Le, Utf32Be };
    enum class State {
        Text,
        Lt,        // after '<'
        Bang,      // after "<!"
        Comment,
        Pi,        // a processing instruction
        Declaration,
        Cdata,
        StartTag,
        AttrValue,
        EndTag,
        Ref,
    };

    bool Detect(QByteArray& out);
    bool Decode(const char* data, qint64 n, QByteArray& out);
    // Hands on the UTF-8 of a part in UTF-16 or UTF-32, its declaration
    // first made whole; `ending`: no more comes before the part stops.
    bool Transcoded(const QByteArray& utf8, QByteArray& out, bool ending);
    bool Markup(const char* data, qint64 n, QByteArray& out);
    bool Fail(Stop why);
    bool Declared();
    bool RefByte(char c, char*& w, bool& again);

    qint64 maxRun_;
    int maxDepth_;
    Stop stop_ = Stop::None;
    Encoding encoding_ = Encoding::Unknown;
    QByteArray head_;    // the first bytes, until the encoding is known
    QByteArray pending_; // the bytes of a unit (UTF-16, UTF-32) cut by a block's end
    char16_t highSurrogate_ = 0;
    // Turned into UTF-8: its start, until its declaration has lost its
    // encoding (true once it has, or for a part that needs no turning).
    QByteArray declaration_;
    bool transcodedHead_ = false;
    bool notXml_ = false;
    bool seenMarkup_ = false; // a byte other than a blank came
    bool inContent_ = false;
    qint64 total_ = 0;        // bytes the markup was given before this block
    bool ltAtStart_ = false;  // the '<' read was the part's first byte

    State state_ = State::Text;
    qint64 run_ = 0;       // characters of the run being read (text, comment, value, ...)
    qint64 tagBytes_ = 0;  // bytes of the tag being read, outside its values
    bool cutting_ = false; // the rest of the run is dropped
    bool utf8Text_ = true; // the part reads as UTF-8 (not a single-byte encoding its declaration names)
    qint64 stopAt_ = 0;    // where in the block the part stopped
    char last_ = 0;        // the last byte handed on
    int depth_ = 0;
    QByteArray markup_;    // what came after "<!", or the declaration
    char quote_ = 0;
    int marks_ = 0;        // '-' (comment), ']' (CDATA) or '?' (instruction) just before
    bool prevSlash_ = false;
    bool nameDone_ = false;
    char nameTail_[2] = {0, 0}; // the last two bytes of the element's name
    int nameLength_ = 0;        // and its length, up to 3 (to tell a value's)
    bool inValue_ = false; // the text after <v>
    State refFrom_ = State::Text;
    QByteArray ref_;       // the entity or character reference being read, after '&'
    bool refHex_ = false;
    bool refZero_ = false; // zeros came before its first significant digit
};

} // namespace vq::excel
