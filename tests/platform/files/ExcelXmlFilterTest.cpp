// The filter an XML part of a workbook passes before Qt's reader sees it:
// a well-formed part comes out as it went in, whatever blocks it arrives
// in; each bound stops or cuts at its first byte beyond it, and what is cut
// is cut so that what follows reads as written.
#include "platform/files/ExcelXmlFilter.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace vq::excel {
namespace {

using Stop = XmlPartFilter::Stop;

// Runs `in` through a filter (runs of 20, elements 4 deep) in blocks of
// `block` bytes: what comes out, and where it stopped.
std::pair<QByteArray, Stop> Filtered(const QByteArray& in, qsizetype block, qint64 maxRun = 20, int maxDepth = 4)
{
    XmlPartFilter filter(maxRun, maxDepth);
    QByteArray out;
    bool ok = true;
    for (qsizetype at = 0; at < in.size() && ok; at += block)
        ok = filter.Take(in.constData() + at, std::min(block, in.size() - at), out);
    if (ok)
        filter.Finish(out);
    return {out, filter.Stopped()};
}

QByteArray Utf16(const QString& s, bool bom)
{
    QByteArray out = bom ? QByteArray("\xFF\xFE", 2) : QByteArray();
    for (const QChar c : s) {
        out += char(c.unicode() & 0xFF);
        out += char(c.unicode() >> 8);
    }
    return out;
}

TEST(ExcelXmlFilter, PartsWithinTheBoundsPassUnchanged)
{
    const QByteArray cases[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<a x=\"1 &amp; 2\"><b>t&#65;&lt;</b><c/></a>",
        "<a><!-- a note --><?pi data -->?><![CDATA[x]]y<]]></a>",
        "<a><b><c><d/></d></c></b></a>",                         // 4 deep, the bound
        "<a>" + QByteArray(20, 'x') + "<v>" + QByteArray(20, '1') + "</v></a>", // runs at the bound
        "<a t='\">'>\xc3\xa9\xe2\x82\xac</a>",                   // a '>' in a value, UTF-8 text
        "<x:v xmlns:x=\"urn:x\">&#x1F600;&#10;</x:v>",
        "  \n<a/>",
    };
    for (const QByteArray& in : cases) {
        for (const qsizetype block : {1, 2, 3, 7, 1000}) {
            SCOPED_TRACE(in.toStdString() + " / " + std::to_string(block));
            const auto [out, stop] = Filtered(in, block);
            EXPECT_EQ(stop, Stop::None);
            EXPECT_EQ(out, in);
        }
    }
}

TEST(ExcelXmlFilter, BoundsAreAppliedAtTheirFirstByte)
{
    const struct {
        const char* what;
        QByteArray in;
        QByteArray out; // what comes out before the stop (or the start of it)
        Stop stop;
    } cases[] = {
        {"a document type", "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"x\">]><a/>", "<?xml version=\"1.0\"?><!D",
         Stop::Doctype},
        {"a document type in lower case", "<!doctype a><a/>", "<!d", Stop::Doctype},
        {"an entity declaration alone", "<a><!ENTITY e \"x\"></a>", "<a><!E", Stop::Doctype},
        {"after a byte-order mark", "\xEF\xBB\xBF<!DOCTYPE a><a/>", "<!D", Stop::Doctype},
        {"after a comment", "<!-- x --><!DOCTYPE a><a/>", "<!-- x --><!D", Stop::Doctype},
        {"five deep", "<a><b><c><d><e>", "<a><b><c><d><e>", Stop::TooDeep},
        {"a value beyond a run", "<a><v>" + QByteArray(25, '1') + "</v></a>", "<a><v>" + QByteArray(20, '1'),
         Stop::ValueTooLong},
        {"a value's CDATA beyond a run", "<v><![CDATA[" + QByteArray(25, '1') + "]]></v>", "<v><![CDATA[",
         Stop::ValueTooLong},
        {"a reference beyond any character", "<a>&#123456789;</a>", "<a>", Stop::Malformed},
        {"an entity's name of 65 bytes", "<a>&" + QByteArray(65, 'e') + ";</a>", "<a>", Stop::Malformed},
        {"a tag beyond a run", "<a " + QByteArray(30, ' ') + "/>", "", Stop::Malformed},
        {"\"--\" in a comment", "<a><!-- a -- b --></a>", "<a><!-- a ", Stop::Malformed},
        {"a declared encoding of two bytes a character", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>",
         "<?xml version=\"1.0\" encoding=\"UTF-16\"?", Stop::Malformed},
        {"a byte-order mark against the declaration", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?", Stop::Malformed},
    };
    for (const auto& c : cases) {
        for (const qsizetype block : {1, 5, 1000}) {
            SCOPED_TRACE(std::string(c.what) + " / " + std::to_string(block));
            const auto [out, stop] = Filtered(c.in, block);
            EXPECT_EQ(stop, c.stop);
            EXPECT_TRUE(c.out.startsWith(out) || out.startsWith(c.out)) << out.toStdString();
        }
    }
}

TEST(ExcelXmlFilter, WhatIsCutReadsAsWritten)
{
    const struct {
        const char* what;
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"a long text", "<a><t>" + QByteArray(30, 'z') + "</t><b/></a>", "<a><t>" + QByteArray(20, 'z') + "</t><b/></a>"},
        {"a long text with references", "<a>" + QByteArray(18, 'z') + "&amp;&amp;&amp;<b/></a>",
         "<a>" + QByteArray(18, 'z') + "&amp;&amp;<b/></a>"},
        {"a long comment before a row", "<a><!--" + QByteArray(30, 'x') + "--><r>2</r><?p -->?></a>",
         "<a><!--" + QByteArray(20, 'x') + "--><r>2</r><?p -->?></a>"},
        {"a comment cut after a dash", "<a><!--" + QByteArray(19, 'x') + "-y--></a>", "<a><!--" + QByteArray(19, 'x') + "- --></a>"},
        {"a long instruction", "<a><?p " + QByteArray(30, 'y') + "?><r/></a>", "<a><?p " + QByteArray(18, 'y') + "?><r/></a>"},
        {"a long CDATA section", "<a><![CDATA[" + QByteArray(30, 'c') + "]]><r/></a>",
         "<a><![CDATA[" + QByteArray(20, 'c') + "]]><r/></a>"},
        {"a long attribute before the type", "<c x=\"" + QByteArray(30, 'q') + "\" t=\"s\"><v>1</v></c>",
         "<c x=\"" + QByteArray(20, 'q') + "\" t=\"s\"><v>1</v></c>"},
        {"references padded with zeros", "<t>&#" + QByteArray(40, '0') + "65;&#x" + QByteArray(40, '0') + "41;</t>",
         "<t>&#65;&#x41;</t>"},
    };
    for (const auto& c : cases) {
        for (const qsizetype block : {1, 4, 1000}) {
            SCOPED_TRACE(std::string(c.what) + " / " + std::to_string(block));
            const auto [out, stop] = Filtered(c.in, block);
            EXPECT_EQ(stop, Stop::None);
            EXPECT_EQ(out, c.out);
            QXmlStreamReader xml(out);
            while (!xml.atEnd())
                xml.readNext();
            EXPECT_FALSE(xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                << xml.errorString().toStdString();
        }
    }
}

// A part in UTF-16 comes out in UTF-8, its declaration without the
// encoding; anything that does not begin as XML passes untouched.
TEST(ExcelXmlFilter, EncodingsAndOtherParts)
{
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\u00e9\U0001F600</a>");
    for (const bool bom : {true, false}) {
        for (const qsizetype block : {1, 3, 1000}) {
            const auto [out, stop] = Filtered(Utf16(text, bom), block);
            EXPECT_EQ(stop, Stop::None);
            EXPECT_EQ(QString::fromUtf8(out), QStringLiteral("<?xml version=\"1.0\"?><a>\u00e9\U0001F600</a>"));
        }
    }
    const auto [doctype, stop] = Filtered(Utf16(QStringLiteral("<!DOCTYPE a><a/>"), true), 2);
    EXPECT_EQ(stop, Stop::Doctype);
    EXPECT_TRUE(QByteArray("<!D").startsWith(doctype));
    // Half a surrogate pair is no character.
    EXPECT_EQ(Filtered(Utf16(QStringLiteral("<a>"), true) + QByteArray("\x00\xD8<\x00", 4), 1000).second,
              Stop::Malformed);

    const QByteArray picture = "\x89PNG\r\n\x1a\n<!DOCTYPE";
    XmlPartFilter filter(20, 4);
    QByteArray out;
    EXPECT_TRUE(filter.Take(picture.constData(), picture.size(), out));
    EXPECT_TRUE(filter.NotXml());
    EXPECT_EQ(out, picture);
}

QByteArray Utf32(const QString& s)
{
    QByteArray out;
    for (const char32_t c : s.toUcs4()) {
        for (int k = 0; k < 4; ++k)
            out += char((c >> (8 * k)) & 0xFF);
    }
    return out;
}

// A run is cut before a whole character, never inside one, so that a long
// text other than ASCII is still UTF-8 (and refused as too long, not as
// wrongly encoded); the cut is the same whatever the blocks.
TEST(ExcelXmlFilter, RunsAreCutAtWholeCharacters)
{
    const QByteArray e = "\xc3\xa9", euro = "\xe2\x82\xac", smile = "\xf0\x9f\x98\x80";
    const struct {
        const char* what;
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"the bound on a character's second byte", "<t>z" + e.repeated(15) + "</t>", "<t>z" + e.repeated(10) + "</t>"},
        {"the bound on a character's first byte", "<t>" + e.repeated(15) + "</t>", "<t>" + e.repeated(10) + "</t>"},
        {"three bytes a character", "<t>" + euro.repeated(10) + "</t>", "<t>" + euro.repeated(7) + "</t>"},
        {"four bytes a character", "<t>" + smile.repeated(10) + "</t>", "<t>" + smile.repeated(5) + "</t>"},
        {"an attribute's value", "<c x=\"z" + e.repeated(15) + "\"/>", "<c x=\"z" + e.repeated(10) + "\"/>"},
        {"a comment", "<a><!--z" + e.repeated(15) + "--></a>", "<a><!--z" + e.repeated(10) + "--></a>"},
        // A single-byte encoding: every byte is a character.
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>" + QByteArray(30, '\xe9') + "</t>",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>" + QByteArray(20, '\xe9') + "</t>"},
    };
    for (const auto& c : cases) {
        for (const qsizetype block : {1, 2, 3, 5, 1000}) {
            SCOPED_TRACE(std::string(c.what) + " / " + std::to_string(block));
            const auto [out, stop] = Filtered(c.in, block);
            EXPECT_EQ(stop, Stop::None);
            EXPECT_EQ(out, c.out);
        }
    }
    // Read by Qt's reader, the long text of a cell is whole UTF-8.
    const auto [out, stop] = Filtered("<t>" + euro.repeated(50) + "</t>", 7, 64);
    QXmlStreamReader xml(out);
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

// A part in UTF-16 or UTF-32 stops for the same reason whole and in blocks
// of any size: a unit that is no character stops it after the characters
// before it.
TEST(ExcelXmlFilter, WideEncodingsStopAlikeInAnyBlocks)
{
    const QByteArray halfPair("\x00\xD8<\x00", 4);
    const struct {
        const char* what;
        QByteArray in;
        Stop stop;
    } cases[] = {
        {"a document type, then half a surrogate pair", Utf16(QStringLiteral("<!DOCTYPE a>"), true) + halfPair,
         Stop::Doctype},
        {"the same without a byte-order mark", Utf16(QStringLiteral("<!DOCTYPE a>"), false) + halfPair,
         Stop::Doctype},
        {"a declaration, a document type, half a pair",
         Utf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE a>"), true) + halfPair,
         Stop::Doctype},
        {"a value too long, then half a pair", Utf16(QStringLiteral("<v>") + QString(30, QLatin1Char('1')), true) + halfPair,
         Stop::ValueTooLong},
        {"half a pair in a text", Utf16(QStringLiteral("<a>x"), true) + halfPair, Stop::Malformed},
        {"half a pair in the declaration", Utf16(QStringLiteral("<?xml "), true) + halfPair, Stop::Malformed},
        {"UTF-32: a document type, then no character",
         Utf32(QStringLiteral("<!DOCTYPE a>")) + QByteArray("\x00\x00\x11\x00", 4), Stop::Doctype},
    };
    for (const auto& c : cases) {
        for (const qsizetype block : {1, 2, 3, 4, 5, 6, 7, 8, 1000}) {
            SCOPED_TRACE(std::string(c.what) + " / " + std::to_string(block));
            EXPECT_EQ(Filtered(c.in, block).second, c.stop);
        }
    }
}

// A declaration ends within the longest the filter takes or not at all,
// whatever its encoding and wherever the blocks end: one in UTF-16 that
// ends beyond it stops the part as in UTF-8, even where it would be short
// enough without its encoding (seen whole, the part once passed; in blocks
// it stopped). Fed whole, in blocks, and in two pieces split at every byte.
TEST(ExcelXmlFilter, LongDeclarationsStopAlikeInAnyBlocks)
{
    const QString padding(1100, QLatin1Char('x'));
    const QString blanks(1100, QLatin1Char(' '));
    const struct {
        const char* what;
        QString text;
        Stop stop;
        QByteArray out; // all that comes out
    } cases[] = {
        {"a long encoding", QStringLiteral("<?xml version=\"1.0\" encoding=\"") + padding + QStringLiteral("\"?><a/>"),
         Stop::Malformed,
         QByteArray("<?xml version=\"1.0\" encoding=\"") + QByteArray(1024 - 30, 'x')},
        {"blanks after the encoding", QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"") + blanks
         + QStringLiteral("?><a/>"),
         Stop::Malformed, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"") + QByteArray(1024 - 37, ' ')},
        {"a short declaration", QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>"), Stop::None,
         "<?xml version=\"1.0\"?><a/>"},
    };
    const auto pieces = [](const QByteArray& in, qsizetype split) {
        XmlPartFilter filter(20, 4);
        QByteArray out;
        if (filter.Take(in.constData(), split, out) && filter.Take(in.constData() + split, in.size() - split, out))
            filter.Finish(out);
        return std::make_pair(out, filter.Stopped());
    };
    for (const auto& c : cases) {
        // The same part in UTF-8 stops alike (a long declaration before its
        // encoding is looked at).
        if (c.stop != Stop::None) {
            SCOPED_TRACE(std::string(c.what) + " / UTF-8");
            EXPECT_EQ(Filtered(c.text.toUtf8(), 1000000), std::make_pair(c.out, c.stop));
        }
        for (const bool bom : {true, false}) {
            const QByteArray in = Utf16(c.text, bom);
            for (const qsizetype block : {1, 2, 3, 5, 7, 8, 64, 1000, 1000000}) {
                SCOPED_TRACE(std::string(c.what) + " / blocks of " + std::to_string(block));
                EXPECT_EQ(Filtered(in, block), std::make_pair(c.out, c.stop));
            }
            for (qsizetype split = 0; split <= in.size(); ++split) {
                SCOPED_TRACE(std::string(c.what) + " / split at " + std::to_string(split));
                ASSERT_EQ(pieces(in, split), std::make_pair(c.out, c.stop));
            }
        }
    }
}

} // namespace
} // namespace vq::excel
