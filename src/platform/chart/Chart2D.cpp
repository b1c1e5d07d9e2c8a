// The chart control: the view rebuilt from the model after each batch of
// changes, the pictures of the chart (clipboard, files) and its own menu.
#include "platform/chart/Chart2D.h"

#include "platform/chart/ChartPlot.h"
#include "platform/chart/ChartPoints.h"
#include "platform/files/ReplacingFile.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Dialogs.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace vq {

Chart2D::Chart2D(QWidget* parent) : QWidget(parent)
{
    // The view fills the control with no margin or spacing; the menu's two actions copy the chart
    // as a picture and open the save dialog.
    setObjectName(QStringLiteral("Chart2D1"));
    view_ = new ChartPlot(this);
    view_->setObjectName(QStringLiteral("Chart2D1_view"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("Chart2D1_menu"));
    QAction* copy = menu_->addAction(QStringLiteral("Copy"));
    copy->setObjectName(QStringLiteral("Chart2D1_copy"));
    QAction* save = menu_->addAction(QStringLiteral("Save..."));
    save->setObjectName(QStringLiteral("Chart2D1_save"));
    connect(copy, &QAction::triggered, this, [this] { ChartCopy(1); });
    connect(save, &QAction::triggered, this, [this] { SaveFromMenu(); });
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    // popup, not exec: the menu never holds up the caller.
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(view_->mapToGlobal(at)); });

    // A change to the model only schedules a refresh. The build here draws the model as it starts,
    // so builtRevision_ holds a revision from the outset.
    model_.SetChangedHandler([this] { ScheduleRefresh(); });
    Rebuild();
}

// The handler captures this. model_ is a member destroyed after this body runs, so the handler is
// cleared first, and the model cannot call back into a control being torn down.
Chart2D::~Chart2D() { model_.SetChangedHandler(nullptr); }

void Chart2D::OpenContextMenuByKeys()
{
    // A request made while the menu is showing is ignored; making the first action active lets the
    // keys choose it at once.
    if (menu_->isVisible())
        return;
    menu_->popup(view_->mapToGlobal(view_->rect().center()));
    if (!menu_->actions().isEmpty())
        menu_->setActiveAction(menu_->actions().constFirst());
}

QWidget* Chart2D::View() const { return view_; }

void Chart2D::SetWidth(float twips)
{
    // Negative twips are kept as 0. 15 twips make a pixel, so 1500 twips resize the control to 100
    // pixels wide.
    widthTwips_ = std::max(0.0f, twips);
    resize(std::max(0, static_cast<int>(std::lround(widthTwips_ / 15.0))), height());
}

void Chart2D::SetHeight(float twips)
{
    heightTwips_ = std::max(0.0f, twips);
    resize(width(), std::max(0, static_cast<int>(std::lround(heightTwips_ / 15.0))));
}

QSize Chart2D::PixelSize() const
{
    // The size comes from the stored twips, not from the widget's current size.
    return QSize(static_cast<int>(std::lround(widthTwips_ / 15.0)), static_cast<int>(std::lround(heightTwips_ / 15.0)));
}

void Chart2D::ScheduleRefresh()
{
    // Many changes in one batch set one timer: pending_ stays set until Refresh runs from the
    // event loop. A Refresh called sooner, by Render or PictureBytes, clears pending_, and the
    // timer then does nothing.
    if (pending_)
        return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (pending_)
            Refresh();
    });
}

void Chart2D::Refresh()
{
    pending_ = false;
    // Nothing is rebuilt when the view already shows the model's current revision.
    if (builtRevision_ == model_.Revision())
        return;
    Rebuild();
}

void Chart2D::Rebuild()
{
    view_->Build(model_);
    view_->Redraw();
    builtRevision_ = model_.Revision();
    ++rebuilds_;
}

QImage Chart2D::Render(QSize size) const
{
    // Render and Drawing are const but first bring the view up to date with any pending change,
    // hence the cast.
    const_cast<Chart2D*>(this)->Refresh();
    // An invalid or empty size falls back to PixelSize; if that is empty too, a null image is
    // returned.
    if (!size.isValid() || size.isEmpty())
        size = PixelSize();
    if (size.isEmpty())
        return QImage();
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    if (!view_->PaintOn(img, size))
        return QImage();
    return img;
}

QPicture Chart2D::Drawing(QSize size) const
{
    const_cast<Chart2D*>(this)->Refresh();
    QPicture drawing;
    // Unlike Render, an empty size does not fall back to PixelSize: it gives an empty picture.
    if (size.isEmpty() || !view_->PaintOn(drawing, size))
        return QPicture();
    return drawing;
}

int Chart2D::DrawingResolution() { return QPicture().logicalDpiX(); }

bool Chart2D::ChartCopy(int /*format*/)
{
    // The format argument is ignored; the clipboard always gets the rendered image.
    const QImage img = Render();
    if (img.isNull())
        return false;
    QClipboard* cb = QApplication::clipboard();
    if (!cb)
        return false;
    cb->setImage(img);
    return true;
}

QByteArray Chart2D::PictureBytes(const QString& path, QString* why)
{
    const QSize size = PixelSize();
    // For example, "640 × 480 pixels", named in each failure below.
    const QString pixels = QStringLiteral("%1 \u00D7 %2 pixels").arg(size.width()).arg(size.height());
    // An empty array signals failure; the cause goes to `why` when the caller gave one.
    const auto failed = [why](const QString& cause) {
        if (why)
            *why = cause;
        return QByteArray();
    };
    if (size.isEmpty())
        return failed(QStringLiteral("The chart has no size (%1)").arg(pixels));
    // Without a font the picture would hold its lines and no word: refused
    // as a print is.
    if (const QString why = App::NoFontRefusal(); !why.isEmpty())
        return failed(why);
    Refresh();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format follows the suffix, case aside: svg and pdf are drawn as vectors, png and jpg or
    // jpeg are encoded as such, and any other suffix gives BMP.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == "svg") {
        QSvgGenerator gen;
        gen.setOutputDevice(&buffer);
        gen.setSize(size);
        gen.setViewBox(QRect(QPoint(0, 0), size));
        // At 96 dots per inch the view box is measured in the same pixels as the chart.
        gen.setResolution(96);
        gen.setTitle(model_.Header().Text());
        if (!view_->PaintOn(gen, size))
            return failed(QStringLiteral("The chart could not be drawn as SVG (%1)").arg(pixels));
        return bytes;
    }
    if (ext == "pdf") {
        {
            QPdfWriter pdf(&buffer);
            pdf.setResolution(96);
            // 96 pixels make 72 points, so a chart 960 pixels wide gets a page 720 points wide.
            pdf.setPageSize(
                QPageSize(QSizeF(size.width() * 72.0 / 96, size.height() * 72.0 / 96), QPageSize::Point));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf.setTitle(model_.Header().Text());
            if (!view_->PaintOn(pdf, size))
                return failed(QStringLiteral("The chart could not be drawn as PDF (%1)").arg(pixels));
        }
        return bytes;
    }
    const QImage img = Render(size);
    if (img.isNull())
        return failed(QStringLiteral("The chart could not be drawn as a picture of %1").arg(pixels));
    const char* fmt = ext == "png" ? "PNG" : (ext == "jpg" || ext == "jpeg") ? "JPG" : "BMP";
    // The conversion to RGB32 drops the alpha channel before encoding.
    if (!img.convertToFormat(QImage::Format_RGB32).save(&buffer, fmt))
        return failed(QStringLiteral("The picture of %1 could not be encoded as %2").arg(pixels, QLatin1String(fmt)));
    return bytes;
}

bool Chart2D::ChartSaveBitmap(const QString& path, int /*format*/, QString* error, bool* made)
{
    // The outputs are cleared first. `made` reports whether the picture bytes were formed, even
    // when the write then fails; an empty path returns false with no error text.
    if (error)
        error->clear();
    if (made)
        *made = false;
    if (path.isEmpty())
        return false;
    // Made whole in memory, then written as a save writes: all of it or,
    // on a full disk, nothing (an old file stays as it was).
    const QByteArray picture = PictureBytes(path, error);
    if (picture.isEmpty())
        return false;
    if (made)
        *made = true;
    return WriteWholeFile(path, picture, error);
}

bool Chart2D::SaveFromMenu()
{
    // Refused before its dialog where no font is, as a print is.
    if (const QString why = App::NoFontRefusal(); !why.isEmpty()) {
        MsgBox(QStringLiteral("The chart could not be saved.\n") + why, vbExclamation);
        return false;
    }
    FileDialogOptions dialog;
    dialog.title = QStringLiteral("Save Chart");
    dialog.filter = QStringLiteral("PNG picture (*.png)|*.png|SVG picture (*.svg)|*.svg|PDF document (*.pdf)|*.pdf");
    dialog.defaultExt = QStringLiteral("png");
    QString path = ShowSaveDialog(dialog);
    if (path.isEmpty())
        return false;
    const QString ext = QFileInfo(path).suffix().toLower();
    // A suffix other than the three offered gets ".png" appended: "chart" becomes "chart.png", and
    // "chart.txt" becomes "chart.txt.png".
    if (ext != "png" && ext != "svg" && ext != "pdf")
        path += QStringLiteral(".png");
    // Reason is optional: with none, the message names only the path.
    const auto pictureFailed = [&path](const QString& reason) {
        const QString text = QStringLiteral("The chart could not be saved as ") + path;
        MsgBox(reason.isEmpty() ? text : text + QStringLiteral(": ") + reason, vbExclamation);
        return false;
    };
    QString why;
    const QByteArray picture = PictureBytes(path, &why);
    if (picture.isEmpty())
        return pictureFailed(why);
    // The picture and its points file are both written before either
    // replaces an old file, so that a full disk keeps both old files.
    ReplacingFile pictureFile(path);
    if (!pictureFile.Open() || !pictureFile.Write(picture.constData(), picture.size()))
        return pictureFailed(pictureFile.Reason());
    std::unique_ptr<ReplacingFile> pointsFile;
    // Beside the file the picture goes to (through a link, the file it
    // names), so that a picture and its points file stay together.
    const QString points = ChartPointsPath(pictureFile.Target());
    const auto pointsFailed = [&points](const QString& reason) {
        MsgBox(QStringLiteral("The points of the chart could not be saved as ") + points + QStringLiteral(": ")
                   + reason,
               vbExclamation);
        return false;
    };
    // A points file is written only when the first chart group's data asks for it; otherwise
    // pointsFile stays null and only the picture is committed.
    if (model_.ChartGroups(1).Data().ChartDataSaved()) {
        const QByteArray text = ChartPointsBytes(model_);
        pointsFile = std::make_unique<ReplacingFile>(points);
        if (!pointsFile->Open() || !pointsFile->Write(text.constData(), text.size()))
            return pointsFailed(pointsFile->Reason());
    }
    // The picture is committed first. A points commit that fails after it is reported on its own,
    // with the new picture already in place.
    if (!pictureFile.Commit())
        return pictureFailed(pictureFile.Reason());
    if (pointsFile && !pointsFile->Commit())
        return pointsFailed(pointsFile->Reason());
    return true;
}

} // namespace vq

#include "moc_Chart2D.cpp"
