#include "windows/PrintPlots.h"

#include "platform/chart/Chart2D.h"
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

#include <atomic>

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
    // itself on the windows' thread, the print waiting meanwhile. The
    // drawing is handed over through `drawn`, whose release and acquire
    // the thread sanitizer sees (it does not see Qt's own wait, which
    // orders the two threads as well).
    QPicture Drawing(int col, int row, const QSizeF& room) const override
    {
        if (col != 1 || row < 1 || row > static_cast<int>(pictures_.size()))
            return QPicture();
        const QString& window = pictures_[static_cast<size_t>(row - 1)].window;
        const QImage picture = grid_.CellPicture(col, row);
        if (picture.isNull())
            return QPicture();
        const QSize size = QSizeF(picture.size()).scaled(room, Qt::KeepAspectRatio).toSize();
        QPicture drawing;
        std::atomic<bool> drawn{false};
        const auto draw = [&] {
            if (Forms::IsLoaded(window))
                drawing = PlotChart(window).Drawing(size);
            drawn.store(true, std::memory_order_release);
        };
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() == app->thread())
            draw();
        else
            QMetaObject::invokeMethod(app, draw, Qt::BlockingQueuedConnection);
        return drawn.load(std::memory_order_acquire) ? drawing : QPicture();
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
