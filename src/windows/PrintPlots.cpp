#include "windows/PrintPlots.h"

#include "platform/chart/Chart2D.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Forms.h"
#include "platform/print/GridPrint.h"
#include "platform/grid/VaSpread.h"
#include "windows/PlotWindow.h"
#include "windows/PrintPlotsWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace vq {

namespace {

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Unloads the print window when the print ends, however it ends, so the
// next print starts from an empty grid.
struct PrintWindowGuard {
    ~PrintWindowGuard() { Forms::Unload(QString::fromLatin1(PrintPlotsWindow::kWindowName)); }
};

// The picture files written for a print are removed when it ends: the grid
// holds the pictures themselves, nothing is left in the data folder.
struct PictureFilesGuard {
    QStringList paths;
    ~PictureFilesGuard()
    {
        for (const QString& p : paths)
            QFile::remove(p);
    }
};

// A chart's drawing asked for by the print's thread and made on the
// windows' thread, where charts draw themselves.
struct DrawingRequest {
    QString window;
    QSize size;
    QPicture drawing;
    bool taken = false; // by the windows' thread, which is drawing it
    bool done = false;
};

// The requests handed from the print's thread to the windows' thread and
// back, under a lock that orders both threads in each direction as a
// thread sanitizer sees it (Qt's queued call orders them as well, but in
// code the sanitizer does not watch).
std::mutex& RequestsLock()
{
    static std::mutex lock;
    return lock;
}
std::condition_variable& RequestDone()
{
    static std::condition_variable done;
    return done;
}
std::deque<DrawingRequest*>& PendingRequests()
{
    static std::deque<DrawingRequest*> pending;
    return pending;
}

// On the windows' thread: draws every chart asked for.
void DrawPendingCharts()
{
    for (;;) {
        DrawingRequest* request = nullptr;
        {
            const std::lock_guard<std::mutex> hold(RequestsLock());
            if (PendingRequests().empty())
                return;
            request = PendingRequests().front();
            PendingRequests().pop_front();
            request->taken = true;
        }
        QPicture drawing;
        if (Forms::IsLoaded(request->window))
            drawing = PlotChart(request->window).Drawing(request->size);
        {
            const std::lock_guard<std::mutex> hold(RequestsLock());
            request->drawing = drawing;
            request->done = true;
        }
        RequestDone().notify_all();
    }
}

// The chart of `window` drawn at `size`, made on the windows' thread while
// the calling thread waits; a null QPicture where it could not be made (the
// window closed, the program ending).
QPicture DrawnOnWindowsThread(const QString& window, const QSize& size)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return Forms::IsLoaded(window) ? PlotChart(window).Drawing(size) : QPicture();
    DrawingRequest request{window, size, QPicture()};
    {
        const std::lock_guard<std::mutex> hold(RequestsLock());
        PendingRequests().push_back(&request);
    }
    // The call carries nothing: the request goes through the lock. It
    // returns once the windows' thread has run it, or once it was dropped
    // unrun (the program ending).
    QMetaObject::invokeMethod(app, [] { DrawPendingCharts(); }, Qt::BlockingQueuedConnection);
    std::unique_lock<std::mutex> hold(RequestsLock());
    if (!request.taken) {
        auto& pending = PendingRequests();
        pending.erase(std::remove(pending.begin(), pending.end(), &request), pending.end());
        return QPicture();
    }
    // Taken by a call of another print's: drawn before the request ends.
    RequestDone().wait(hold, [&request] { return request.done; });
    return request.drawing;
}

// The print grid with each chart printed as a drawing laid out at the size
// it prints: its picture's shape fitted into its cell's room, its text at
// the size it has on screen, sharp at the printer's resolution.
class PlotPrintSheet : public GridSheetSource {
public:
    PlotPrintSheet(const VaSpread& grid, const std::vector<PlotPicture>& pictures)
        : GridSheetSource(grid), pictures_(pictures)
    {
    }
    // The print paints its pages away from the windows; a chart draws
    // itself on the windows' thread, the print waiting meanwhile.
    QPicture Drawing(int col, int row, const QSizeF& room) const override
    {
        if (col != 1 || row < 1 || row > static_cast<int>(pictures_.size()))
            return QPicture();
        const QImage picture = grid_.CellPicture(col, row);
        if (picture.isNull())
            return QPicture();
        const QSize size = QSizeF(picture.size()).scaled(room, Qt::KeepAspectRatio).toSize();
        return DrawnOnWindowsThread(pictures_[static_cast<size_t>(row - 1)].window, size);
    }
    int DrawingResolution() const override { return Chart2D::DrawingResolution(); }

private:
    const std::vector<PlotPicture>& pictures_;
};

} // namespace

bool FillPlotPrintGrid(VaSpread& grid, const std::vector<PlotPicture>& pictures, int dotRow, QString* error)
{
    grid.SetCol(1);
    grid.SetColWidth(1, kPlotPrintColWidth);
    int row = 0;
    for (const PlotPicture& p : pictures) {
        ++row;
        const QString path = ChartPicturePath(p.bitmap);
        QImageReader reader(path);
        const QImage picture = reader.read();
        if (picture.isNull()) {
            SetError(error, QStringLiteral("Cannot read the picture ") + path + QStringLiteral(": ")
                                + reader.errorString());
            return false;
        }
        grid.SetCol(1);
        grid.SetRow(row);
        grid.SetRowHeight(row, p.rowHeight);
        grid.SetCellType(kCellPicture);
        grid.SetTypePictPicture(picture);
    }
    grid.SetRow(dotRow > 0 ? dotRow : row + 1);
    grid.SetText(QStringLiteral("."));
    return true;
}

PrintStatus PrintPlotPictures(const std::vector<PlotPicture>& pictures, int dotRow, QString* error)
{
    // Without a font the pictures would be made without a word: refused
    // as every print is, before anything is written.
    if (const QString why = App::NoFontRefusal(); !why.isEmpty()) {
        SetError(error, why);
        return PrintStatus::Failed;
    }
    // A print window left over by anything else is discarded first.
    Forms::Unload(QString::fromLatin1(PrintPlotsWindow::kWindowName));
    PrintWindowGuard guard;
    auto* form = qobject_cast<PrintPlotsWindow*>(Forms::Load(QString::fromLatin1(PrintPlotsWindow::kWindowName)));
    if (!form || !form->vaSpread1) {
        SetError(error, QStringLiteral("The print window could not be opened."));
        return PrintStatus::Failed;
    }
    // Every picture is written before the grid is touched.
    // A picture that cannot be written is told by its window, the folder
    // and the system's reason: its file's name is the program's own; a
    // picture that cannot be made, by its window and what failed.
    PictureFilesGuard files;
    for (const PlotPicture& p : pictures) {
        const QString path = ChartPicturePath(p.bitmap);
        files.paths << path;
        if (!Forms::IsLoaded(p.window)) {
            SetError(error, QStringLiteral("Cannot make the picture of %1: the window is not open").arg(p.window));
            return PrintStatus::Failed;
        }
        // A window just shown may be caught in the middle of its
        // placement, its size not yet carried out: its chart is pictured
        // at the window's designed size rather than refused.
        if (auto* plot = qobject_cast<PlotWindow*>(Forms::Find(p.window)))
            plot->SizeChartForPicture();
        QString reason;
        bool made = false;
        if (!SavePlotPicture(p.window, p.bitmap, &reason, &made)) {
            const QString text =
                made ? QStringLiteral("Cannot write the picture of %1 in the folder %2")
                           .arg(p.window, QDir::toNativeSeparators(QFileInfo(path).absolutePath()))
                     : QStringLiteral("Cannot make the picture of %1").arg(p.window);
            SetError(error, reason.isEmpty() ? text : text + QStringLiteral(": ") + reason);
            return PrintStatus::Failed;
        }
    }
    VaSpread& grid = *form->vaSpread1;
    if (!FillPlotPrintGrid(grid, pictures, dotRow, error))
        return PrintStatus::Failed;
    grid.PrintSettings() = PlotPrintSettings();
    return PrintSheet(PlotPrintSheet(grid, pictures), grid.PrintSettings(), error);
}

} // namespace vq
