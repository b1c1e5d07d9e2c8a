#include "platform/files/ExcelXmlFilter.h"

#include "platform/basic/Utf8Append.h"

#include <algorithm>
#include <cstring>

namespace vq::excel {

namespace {

// The longest declaration, entity name and significant digits of a
// character reference the filter takes: far beyond any workbook's.
constexpr qsizetype kMaxDeclaration = 1024;
constexpr qsizetype kMaxEntityName = 64;
constexpr qsizetype kMaxDigits = 8;

bool IsMarkupBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsNameByte(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == ':'
           || u == '-' || u == '.' || u >= 0x80;
}

// A byte inside a UTF-8 character, after its first.
bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsRefDigit(char c, bool hex)
{
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// The first of two bytes in p[from, to); `to` when neither is there. (The
// spans of a sheet are short: a loop beats a library search here.)
qint64 FindEither(const char* p, qint64 from, qint64 to, char a, char b)
{
    while (from < to && p[from] != a && p[from] != b)
        ++from;
    return from;
}

// Encodings whose bytes below 0x80 are ASCII, one byte a character: the
// markup reads in them as in UTF-8.
bool IsByteEncoding(const QByteArray& name)
{
    const QByteArray n = name.toLower();
    if (n == "utf-8" || n == "utf8" || n == "us-ascii" || n == "ascii" || n == "latin1")
        return true;
    for (const char* family : {"iso-8859-", "iso8859-", "windows-125", "cp125"}) {
        const qsizetype prefix = qsizetype(std::strlen(family));
        if (n.startsWith(family) && n.size() > prefix)
            return std::all_of(n.begin() + prefix, n.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    return false;
}

// The value of the declaration's encoding and where it stands (from the
// blank before its name to its closing quote); empty when it names none.
QByteArray DeclaredEncoding(const QByteArray& declaration, qsizetype& from, qsizetype& to)
{
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 1 || !IsMarkupBlank(declaration[at - 1]))
        return QByteArray();
    qsizetype i = at + 8;
    while (i < declaration.size() && IsMarkupBlank(declaration[i]))
        ++i;
    if (i >= declaration.size() || declaration[i] != '=')
        return QByteArray();
    ++i;
    while (i < declaration.size() && IsMarkupBlank(declaration[i]))
        ++i;
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\''))
        return QByteArray();
    const qsizetype close = declaration.indexOf(declaration[i], i + 1);
    if (close < 0)
        return QByteArray();
    from = at - 1;
    to = close + 1;
    return declaration.mid(i + 1, close - i - 1);
}

} // namespace

XmlPartFilter::XmlPartFilter(qint64 maxRun, int maxDepth) : maxRun_(std::max<qint64>(maxRun, 16)), maxDepth_(maxDepth)
{
}

bool XmlPartFilter::Fail(Stop why)
{
    if (stop_ == Stop::None)
        stop_ = why;
    return false;
}

bool XmlPartFilter::Take(const char* data, qint64 n, QByteArray& out)
{
    if (stop_ != Stop::None)
        return false;
    if (encoding_ != Encoding::Unknown)
        return Decode(data, n, out);
    head_.append(data, qsizetype(n));
    return head_.size() < 4 || Detect(out);
}

bool XmlPartFilter::Finish(QByteArray& out)
{
    if (stop_ != Stop::None)
        return false;
    if (encoding_ == Encoding::Unknown && !Detect(out))
        return false;
    if (!transcodedHead_) {
        // A part shorter than its declaration.
        transcodedHead_ = true;
        if (!Markup(declaration_.constData(), declaration_.size(), out))
            return false;
    }
    if (!pending_.isEmpty() || highSurrogate_ != 0)
        return Fail(Stop::Malformed); // the part ends inside a character
    return true;
}

bool XmlPartFilter::Detect(QByteArray& out)
{
    const auto at = [&](qsizetype i) { return i < head_.size() ? int(static_cast<unsigned char>(head_[i])) : -1; };
    qsizetype skip = 0;
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        encoding_ = Encoding::Utf8Bom;
        skip = 3;
    } else if (at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0) {
        encoding_ = Encoding::Utf32Le;
        skip = 4;
    } else if (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF) {
        encoding_ = Encoding::Utf32Be;
        skip = 4;
    } else if (at(0) == 0xFF && at(1) == 0xFE) {
        encoding_ = Encoding::Utf16Le;
        skip = 2;
    } else if (at(0) == 0xFE && at(1) == 0xFF) {
        encoding_ = Encoding::Utf16Be;
        skip = 2;
    } else if (at(0) == '<' && at(1) == 0 && at(2) == 0 && at(3) == 0) {
        encoding_ = Encoding::Utf32Le;
    } else if (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) == '<') {
        encoding_ = Encoding::Utf32Be;
    } else if (at(0) == '<' && at(1) == 0) {
        encoding_ = Encoding::Utf16Le;
    } else if (at(0) == 0 && at(1) == '<') {
        encoding_ = Encoding::Utf16Be;
    } else {
        encoding_ = Encoding::Bytes;
    }
    transcodedHead_ = encoding_ == Encoding::Bytes || encoding_ == Encoding::Utf8Bom;
    const QByteArray rest = head_.mid(skip);
    head_.clear();
    return Decode(rest.constData(), rest.size(), out);
}

bool XmlPartFilter::Decode(const char* data, qint64 n, QByteArray& out)
{
    if (encoding_ == Encoding::Bytes || encoding_ == Encoding::Utf8Bom)
        return Markup(data, n, out);
    // Code units to UTF-8, a unit cut by the block's end kept for the next.
    const int width = encoding_ == Encoding::Utf16Le || encoding_ == Encoding::Utf16Be ? 2 : 4;
    const bool little = encoding_ == Encoding::Utf16Le || encoding_ == Encoding::Utf32Le;
    QByteArray units = pending_;
    units.append(data, qsizetype(n));
    const qsizetype whole = units.size() / width * width;
    pending_ = units.mid(whole);
    QByteArray utf8;
    utf8.reserve(whole * 3 / 2 + 4);
    const auto* u = reinterpret_cast<const unsigned char*>(units.constData());
    // A unit that is no character ends the part, but only after the
    // characters before it: what they hold (a document type declaration, a
    // value too long) stops it first, wherever the blocks end.
    bool malformed = false;
    for (qsizetype i = 0; i < whole && !malformed; i += width) {
        char32_t code = 0;
        for (int k = 0; k < width; ++k)
            code |= char32_t(u[i + (little ? k : width - 1 - k)]) << (8 * k);
        if (width == 2 && code >= 0xD800 && code <= 0xDBFF) {
            malformed = highSurrogate_ != 0;
            highSurrogate_ = char16_t(code);
            continue;
        }
        if (width == 2 && code >= 0xDC00 && code <= 0xDFFF) {
            malformed = highSurrogate_ == 0;
            code = 0x10000 + ((char32_t(highSurrogate_) - 0xD800) << 10) + (code - 0xDC00);
            highSurrogate_ = 0;
        } else {
            malformed = highSurrogate_ || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF);
        }
        if (!malformed)
            AppendUtf8(code, utf8);
    }
    if (!Transcoded(utf8, out, malformed))
        return false;
    return !malformed || Fail(Stop::Malformed);
}

bool XmlPartFilter::Transcoded(const QByteArray& utf8, QByteArray& out, bool ending)
{
    if (transcodedHead_)
        return Markup(utf8.constData(), utf8.size(), out);
    // The part's start, up to the end of its declaration, which loses its
    // encoding: the part is UTF-8 now.
    declaration_ += utf8;
    const bool declared = declaration_.startsWith("<?xml") && declaration_.size() > 5 && IsMarkupBlank(declaration_[5]);
    // Its end counts only within the longest declaration the markup takes:
    // one that ends beyond it stops the part as in UTF-8, however much
    // shorter it would be without its encoding, and whatever bytes (all
    // of the part, or a block's) are here when it is looked for.
    const qsizetype end = declaration_.indexOf("?>");
    const bool ended = end >= 0 && end + 2 <= kMaxDeclaration;
    if (declaration_.size() < 6 || (declared && !ended)) {
        if (!ending && declaration_.size() <= kMaxDeclaration)
            return true; // more to come
        // The markup reads it as far as it goes (and stops it).
        transcodedHead_ = true;
        const QByteArray text = std::move(declaration_);
        declaration_.clear();
        return Markup(text.constData(), text.size(), out);
    }
    if (declared) {
        qsizetype from = 0, to = 0;
        QByteArray head = declaration_.left(end + 2);
        if (!DeclaredEncoding(head, from, to).isEmpty())
            head.remove(from, to - from);
        declaration_ = head + declaration_.mid(end + 2);
    }
    transcodedHead_ = true;
    const QByteArray text = std::move(declaration_);
    declaration_.clear();
    return Markup(text.constData(), text.size(), out);
}

// The declaration at the part's start has ended (whole in `markup_`): an
// encoding whose markup does not read as ASCII's stops the part.
bool XmlPartFilter::Declared()
{
    qsizetype from = 0, to = 0;
    const QByteArray encoding = DeclaredEncoding(markup_, from, to);
    markup_.clear();
    if (encoding.isEmpty() || (encoding_ != Encoding::Bytes && encoding_ != Encoding::Utf8Bom))
        return true;
    const QByteArray lower = encoding.toLower();
    const bool utf8 = lower == "utf-8" || lower == "utf8";
    if (encoding_ == Encoding::Utf8Bom ? !utf8 : !IsByteEncoding(encoding))
        return Fail(Stop::Malformed);
    utf8Text_ = utf8;
    return true;
}

bool XmlPartFilter::Markup(const char* p, qint64 n, QByteArray& out)
{
    // What is handed on is mostly what came: it is copied in spans, from
    // `from` on, when something is dropped or written otherwise. Room for it:
    // never more than came, but for what a block ends (a comment's end after
    // a cut, a reference that began in the block before).
    const qsizetype base = out.size();
    out.resize(base + qsizetype(n) + 4 * qsizetype(n / maxRun_ + 2) + 2 * kMaxEntityName);
    char* w = out.data() + base;
    qint64 from = 0;
    const auto flush = [&](qint64 to) {
        if (to > from) {
            std::memcpy(w, p + from, size_t(to - from));
            w += to - from;
        }
        from = to;
    };
    const auto put = [&](const char* s, qsizetype k) {
        std::memcpy(w, s, size_t(k));
        w += k;
    };
    // Ends the block: what waits is copied, unless it is being dropped.
    const auto done = [&](bool ok, qint64 at) {
        if (ok && !cutting_ && state_ != State::Ref)
            flush(at);
        else if (!ok)
            flush(std::min(at, stopAt_));
        out.resize(w - out.constData());
        total_ += n;
        return ok;
    };
    const auto fail = [&](Stop why, qint64 at) {
        stopAt_ = at;
        return done(Fail(why), at);
    };
    // Starts dropping the rest of a run at p[at].
    const auto cut = [&](qint64 at) {
        flush(at);
        cutting_ = true;
    };
    // Passes over a run's bytes up to p[j], cutting it where it passes the
    // bound; true where the cut began. A text is cut before a whole
    // character, not inside one (what is kept still reads as UTF-8): at the
    // first byte beyond the bound that begins one. A value is cut at the
    // bound itself, which stops the part.
    qint64 i = 0;
    const auto pass = [&](qint64 j) {
        bool starts = false;
        if (!cutting_ && run_ + (j - i) > maxRun_) {
            qint64 at = i + std::max<qint64>(maxRun_ - run_, 0);
            while (at < j && utf8Text_ && !inValue_ && IsUtf8Continuation(p[at]))
                ++at;
            if (at < j) {
                cut(at);
                starts = true;
            }
        }
        run_ += j - i;
        i = j;
        if (cutting_)
            from = i;
        return starts;
    };
    // Passes over a tag's bytes up to p[j]; true where the tag grows beyond
    // any workbook's.
    const auto tagTo = [&](qint64 j) {
        tagBytes_ += j - i;
        i = j;
        return tagBytes_ > maxRun_;
    };
    // The run ends at p[j] (markup, a quote): what comes is kept again.
    const auto resume = [&](qint64 j) {
        if (cutting_) {
            cutting_ = false;
            from = j;
        }
    };
    // A reference begins at p[amp] ('&'): written at its end.
    const auto beginRef = [&](qint64 amp, State parent) {
        flush(amp);
        from = amp + 1;
        refFrom_ = parent;
        ref_.clear();
        refHex_ = refZero_ = false;
        state_ = State::Ref;
    };
    while (i < n) {
        if (cutting_)
            from = i;
        switch (state_) {
        case State::Text: {
            if (notXml_) {
                i = n; // not XML: handed on as it is (the reader refuses it at once)
                break;
            }
            if (!seenMarkup_) {
                // Before the first markup, only blanks.
                while (i < n && IsMarkupBlank(p[i]))
                    ++i;
                if (i == n)
                    break;
                if (p[i] != '<') {
                    notXml_ = true;
                    break;
                }
            }
            // A run is counted in bytes, which bounds its characters too.
            const qint64 j = FindEither(p, i, n, '<', '&');
            if (pass(j) && inValue_)
                return fail(Stop::ValueTooLong, from);
            if (j == n)
                break;
            if (p[j] == '<') {
                resume(j);
                ltAtStart_ = !seenMarkup_ && total_ + j == 0;
                seenMarkup_ = true;
                run_ = 0;
                state_ = State::Lt;
                ++i;
                break;
            }
            // A reference: one character of the run, written at its end.
            ++i;
            if (cutting_)
                break;
            if (++run_ > maxRun_) {
                cut(j);
                if (inValue_)
                    return fail(Stop::ValueTooLong, j);
                break;
            }
            beginRef(j, State::Text);
            break;
        }
        case State::Lt: {
            const char c = p[i];
            if (c == '!') {
                markup_.clear();
                state_ = State::Bang;
                ++i;
            } else if (c == '?') {
                run_ = 0;
                marks_ = 0;
                markup_ = "<?";
                state_ = ltAtStart_ ? State::Declaration : State::Pi;
                ++i;
            } else if (c == '/') {
                tagBytes_ = 2;
                state_ = State::EndTag;
                ++i;
            } else {
                tagBytes_ = 1;
                nameTail_[0] = nameTail_[1] = 0;
                nameLength_ = 0;
                nameDone_ = false;
                prevSlash_ = false;
                state_ = State::StartTag;
            }
            break;
        }
        case State::Bang: {
            markup_ += p[i++];
            if (markup_ == "--") {
                run_ = 0;
                marks_ = 0;
                last_ = '-';
                state_ = State::Comment;
            } else if (markup_ == "[CDATA[") {
                run_ = 0;
                marks_ = 0;
                state_ = State::Cdata;
            } else if (!QByteArray("--").startsWith(markup_) && !QByteArray("[CDATA[").startsWith(markup_)) {
                // A document type declaration, or another that only one holds.
                return fail(Stop::Doctype, i);
            }
            break;
        }
        case State::Comment:
        case State::Pi:
        case State::Declaration:
        case State::Cdata: {
            const bool comment = state_ == State::Comment, cdata = state_ == State::Cdata;
            const char mark = comment ? '-' : cdata ? ']' : '?';
            const int closing = comment || cdata ? 2 : 1; // marks before '>' that end it
            const char c = p[i];
            if (state_ == State::Declaration) {
                markup_ += c;
                if (markup_.size() == 6 && !(markup_.startsWith("<?xml") && IsMarkupBlank(c)))
                    state_ = State::Pi; // another instruction
                else if (markup_.size() > kMaxDeclaration)
                    return fail(Stop::Malformed, i);
            }
            ++i;
            if (c == '>' && marks_ >= closing) {
                if (cutting_) {
                    // Its end was cut with the rest: written again.
                    if (comment && last_ == '-')
                        put(" ", 1);
                    put(comment ? "-->" : cdata ? "]]>" : "?>", closing + 1);
                    cutting_ = false;
                    from = i;
                }
                if (state_ == State::Declaration && !Declared())
                    return fail(Stop::Malformed, i);
                run_ = 0;
                state_ = State::Text;
                break;
            }
            if (comment && marks_ >= 2)
                return fail(Stop::Malformed, i - 1); // "--" inside a comment
            marks_ = c == mark ? marks_ + 1 : 0;
            // A comment is cut at a byte other than '-', so that no "---"
            // comes of its end.
            if (!cutting_ && ++run_ > maxRun_ && !(comment && c == '-') && !(utf8Text_ && IsUtf8Continuation(c))
                && state_ != State::Declaration) {
                cut(i - 1);
                if (cdata && inValue_)
                    return fail(Stop::ValueTooLong, i - 1);
            }
            if (!cutting_)
                last_ = c;
            break;
        }
        case State::StartTag: {
            // The name (its first bytes tell a value's), then up to a quote
            // or the tag's end.
            while (!nameDone_ && i < n) {
                const char c = p[i];
                if (IsMarkupBlank(c) || c == '/' || c == '>' || c == '"' || c == '\'') {
                    nameDone_ = true;
                    break;
                }
                // Its last two bytes, and its length up to 3.
                nameTail_[0] = nameTail_[1];
                nameTail_[1] = c;
                nameLength_ = std::min(nameLength_ + 1, 3);
                ++i;
                ++tagBytes_;
            }
            qint64 j = i;
            while (j < n && p[j] != '>' && p[j] != '"' && p[j] != '\'')
                ++j;
            if (j > i)
                prevSlash_ = p[j - 1] == '/';
            if (tagTo(j))
                return fail(Stop::Malformed, i);
            if (j == n)
                break;
            ++i;
            if (p[j] == '>') {
                const bool empty = prevSlash_;
                if (!empty && ++depth_ > maxDepth_ && maxDepth_ > 0)
                    return fail(Stop::TooDeep, i);
                // A value's tag: "v", or "v" after a prefix ("x:v").
                inValue_ = !empty && nameTail_[1] == 'v' && (nameLength_ == 1 || nameTail_[0] == ':');
                inContent_ = true;
                run_ = 0;
                state_ = State::Text;
                break;
            }
            quote_ = p[j];
            prevSlash_ = false;
            run_ = 0;
            state_ = State::AttrValue;
            break;
        }
        case State::AttrValue: {
            const qint64 j = FindEither(p, i, n, quote_, '&');
            pass(j);
            if (j == n)
                break;
            ++i;
            if (p[j] == quote_) {
                resume(j); // the closing quote is kept, also after a cut
                state_ = State::StartTag;
                break;
            }
            if (cutting_)
                break;
            if (++run_ > maxRun_) {
                cut(j);
                break;
            }
            beginRef(j, State::AttrValue);
            break;
        }
        case State::EndTag: {
            const void* end = std::memchr(p + i, '>', size_t(n - i));
            const qint64 j = end ? static_cast<const char*>(end) - p : n;
            if (tagTo(j))
                return fail(Stop::Malformed, i);
            if (j == n)
                break;
            ++i;
            if (depth_ > 0)
                --depth_;
            inValue_ = false;
            run_ = 0;
            state_ = State::Text;
            break;
        }
        case State::Ref: {
            bool again = false;
            if (!RefByte(p[i], w, again))
                return fail(stop_, i);
            if (!again)
                ++i;
            if (state_ != State::Ref)
                from = i;
            break;
        }
        }
    }
    return done(true, n);
}

// A byte of a reference (after '&'): a character reference loses the zeros
// that pad it, a name is kept; either is written at its ';'. `again`: the
// byte ends the reference without belonging to it (the reader will find it
// malformed) and is to be read again.
bool XmlPartFilter::RefByte(char c, char*& w, bool& again)
{
    const auto put = [&](bool withSemicolon) {
        *w++ = '&';
        std::memcpy(w, ref_.constData(), size_t(ref_.size()));
        w += ref_.size();
        if (withSemicolon)
            *w++ = ';';
        ref_.clear();
        state_ = refFrom_;
    };
    if (ref_.isEmpty()) {
        if (c == '#' || (IsNameByte(c) && !IsRefDigit(c, false) && c != '-' && c != '.')) {
            ref_ += c;
            return true;
        }
        again = true;
        put(false);
        return true;
    }
    if (ref_[0] == '#') {
        if (ref_.size() == 1 && c == 'x' && !refZero_) {
            ref_ += 'x';
            refHex_ = true;
            return true;
        }
        const qsizetype digits = ref_.size() - (refHex_ ? 2 : 1);
        if (IsRefDigit(c, refHex_)) {
            if (c == '0' && digits == 0) {
                refZero_ = true; // a zero that pads
                return true;
            }
            if (digits >= kMaxDigits)
                return Fail(Stop::Malformed); // beyond any character
            ref_ += c;
            return true;
        }
        if (digits == 0 && refZero_)
            ref_ += '0';
        again = c != ';';
        put(c == ';');
        return true;
    }
    if (c == ';') {
        put(true);
        return true;
    }
    if (IsNameByte(c)) {
        if (ref_.size() >= kMaxEntityName)
            return Fail(Stop::Malformed);
        ref_ += c;
        return true;
    }
    again = true;
    put(false);
    return true;
}

} // namespace vq::excel
