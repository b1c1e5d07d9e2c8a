#pragma once
// Reading printed PDF files back in tests with the poppler tools
// (pdfinfo, pdftotext from poppler-utils), which know nothing of the
// program. Tests skip when the tools are missing.
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "platform/basic/Sanitizers.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vq::test {

// Runs a tool of poppler-utils; its standard output in `out`. Under
// ThreadSanitizer the tool is started with fork(), which the sanitizer
// follows, and not as QProcess or posix_spawn start a program (a child that
// runs in the parent's memory until it starts its program): the sanitizer
// takes that child's steps for the parent's, and ends the test at the next
// thread the program starts (every print starts one). Elsewhere with
// posix_spawn: a fork copies the test program's page tables and makes every
// page it writes afterwards a copy, which cost more than the tool itself
// where a test reads back dozens of prints.
inline bool RunPdfTool(const QString& tool, const QStringList& args, QString* out)
{
    out->clear();
    const QByteArray program = QFile::encodeName(QStandardPaths::findExecutable(tool));
    if (program.isEmpty())
        return false;
    std::vector<QByteArray> words{program};
    for (const QString& a : args)
        words.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
#if defined(VQ_THREAD_SANITIZER)
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only what is safe after a fork: the output into the pipe, the
        // errors away, the program.
        ::dup2(pipeFds[1], STDOUT_FILENO);
        if (devNull >= 0)
            ::dup2(devNull, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
#else
    // The output into the pipe, the errors away (dup2 leaves the copies
    // open across the exec).
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) == 0) {
        ::posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        if (devNull >= 0)
            ::posix_spawn_file_actions_adddup2(&actions, devNull, STDERR_FILENO);
        if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        ::posix_spawn_file_actions_destroy(&actions);
    }
#endif
    ::close(pipeFds[1]);
    if (devNull >= 0)
        ::close(devNull);
    QByteArray bytes;
    if (pid > 0) {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            bytes.append(buffer, n);
        }
    }
    ::close(pipeFds[0]);
    if (pid < 0)
        return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    *out = QString::fromUtf8(bytes);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// poppler-utils' tools the print tests read their files with (pdfunite joins
// the files a test reads back in one run of pdftotext).
inline bool HavePdfTools()
{
    return !QStandardPaths::findExecutable("pdfinfo").isEmpty()
           && !QStandardPaths::findExecutable("pdftotext").isEmpty()
           && !QStandardPaths::findExecutable("pdfunite").isEmpty();
}

// The number of pages, -1 when unreadable.
inline int PdfPages(const QString& pdf)
{
    QString info;
    if (!RunPdfTool("pdfinfo", {pdf}, &info))
        return -1;
    const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of each page, laid out as on paper.
inline QStringList PdfPageTexts(const QString& pdf)
{
    QString text;
    if (!RunPdfTool("pdftotext", {"-layout", pdf, "-"}, &text))
        return {};
    QStringList pages = text.split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Words with their boxes in points from the page's top-left corner.
struct PdfWord {
    int page = 0; // 1-based
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};
struct PdfWords {
    double pageWidth = 0, pageHeight = 0;
    std::vector<PdfWord> words;
};

inline PdfWords PdfWordBoxes(const QString& pdf)
{
    PdfWords out;
    QString html;
    if (!RunPdfTool("pdftotext", {"-bbox", pdf, "-"}, &html))
        return out;
    int page = 0;
    static const QRegularExpression tag(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    auto it = tag.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++page;
            out.pageWidth = m.captured(1).toDouble();
            out.pageHeight = m.captured(2).toDouble();
            continue;
        }
        // The word as it prints: the file's markup escapes "<", ">" and "&".
        QString text = m.captured(7);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        out.words.push_back({page, m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5).toDouble(),
                             m.captured(6).toDouble(), text});
    }
    return out;
}

// The words of each of `pdfs`, as PdfWordBoxes gives them, read with one
// run of pdftotext for all: the files are joined (pdfunite) into
// `joined`, each followed by a page of its own that bears only `kEndMark`,
// so that each page goes back to the file it came from whatever the number
// of pages of each. A tool's start costs more than reading a page; tests
// that read dozens of small prints read them so. Empty when the tools fail
// or the marks are not where they belong. The pages' sizes are not given
// (left 0).
inline std::vector<PdfWords> PdfWordBoxesOfEach(const QStringList& pdfs, const QString& joined)
{
    static const QString kEndMark = QStringLiteral("ENDOFFILEMARK");
    const QString markPdf = joined + QStringLiteral(".mark.pdf");
    {
        QPdfWriter writer(markPdf);
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), kEndMark);
    }
    QStringList args;
    for (const QString& pdf : pdfs)
        args << pdf << markPdf;
    args << joined;
    QString ignored;
    if (!RunPdfTool("pdfunite", args, &ignored))
        return {};
    const PdfWords all = PdfWordBoxes(joined);
    std::vector<PdfWords> each(1);
    int pageOfJoined = 0; // the page of the joined file that began the current file
    for (const PdfWord& w : all.words) {
        if (w.text == kEndMark) {
            if (each.size() > size_t(pdfs.size()))
                return {};
            pageOfJoined = w.page;
            each.emplace_back();
            continue;
        }
        PdfWord kept = w;
        kept.page = w.page - pageOfJoined;
        each.back().words.push_back(kept);
    }
    // After the last mark: nothing.
    if (each.size() != size_t(pdfs.size()) + 1 || !each.back().words.empty())
        return {};
    each.pop_back();
    return each;
}

// The images on each page of a PDF, as (page, width, height), read with
// pdfimages -list.
struct PdfImage {
    int page = 0;
    int width = 0;
    int height = 0;
};
inline std::vector<PdfImage> PdfImages(const QString& pdf)
{
    std::vector<PdfImage> images;
    QString out;
    if (!RunPdfTool("pdfimages", {"-list", pdf}, &out))
        return images;
    const QStringList lines = out.split('\n');
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].simplified().split(' ');
        if (f.size() < 5 || f[2] != "image")
            continue; // soft masks and the like are not pictures of their own
        images.push_back({f[0].toInt(), f[3].toInt(), f[4].toInt()});
    }
    return images;
}

// A page as pdftoppm renders it at 72 dpi (one pixel a point); null when it
// cannot be rendered. The last page rendered is kept for the next question
// about the same file as it stands.
inline QImage RenderedPage(const QString& pdf, int page)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    static QString keptPdf;
    static QByteArray keptDigest;
    static int keptPage = 0;
    static QImage kept;
    if (pdf == keptPdf && digest == keptDigest && page == keptPage)
        return kept;
    const QString base = pdf + QStringLiteral(".page");
    QString out;
    const QString p = QString::number(page);
    if (!RunPdfTool("pdftoppm", {"-r", "72", "-f", p, "-l", p, "-singlefile", "-png", pdf, base}, &out))
        return QImage();
    kept = QImage(base + QStringLiteral(".png"));
    keptPdf = pdf;
    keptDigest = digest;
    keptPage = page;
    return kept;
}

// The share (0..1) of the pixel columns of a box (points from the page's
// top-left corner) that carry ink, as pdftoppm renders the page; a column
// dark from top to bottom is a ruled line, not ink of a text. Text that the
// page holds but clips away leaves its box blank. -1 when the page cannot be
// rendered.
inline double PdfInkShare(const QString& pdf, int page, double xMin, double yMin, double xMax, double yMax)
{
    const QImage image = RenderedPage(pdf, page);
    if (image.isNull())
        return -1;
    const int y0 = static_cast<int>(yMin) + 1, y1 = std::min(static_cast<int>(yMax) - 1, image.height() - 1);
    const int x0 = static_cast<int>(xMin), x1 = std::min(static_cast<int>(xMax), image.width() - 1);
    if (y1 < y0 || x1 < x0)
        return 0;
    int inked = 0;
    for (int x = x0; x <= x1; ++x) {
        int dark = 0;
        for (int y = y0; y <= y1; ++y)
            dark += qGray(image.pixel(x, y)) < 160;
        inked += dark > 0 && dark < (y1 - y0 + 1);
    }
    return static_cast<double>(inked) / (x1 - x0 + 1);
}

// The x (points from the page's left edge) of the rightmost ruled vertical
// line of a page, a table's frame: a pixel column dark over at least
// `minLength` points, as pdftoppm renders the page at 72 dpi. -1 when
// there is none or the page cannot be rendered.
inline int PdfFrameRight(const QString& pdf, int page, int minLength = 30)
{
    const QImage image = RenderedPage(pdf, page);
    for (int x = image.width() - 1; x >= 0; --x) {
        int run = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = qGray(image.pixel(x, y)) < 160 ? run + 1 : 0;
            if (run >= minLength)
                return x;
        }
    }
    return -1;
}

} // namespace vq::test
