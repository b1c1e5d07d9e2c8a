// The chart control: the view rebuilt from the model after each batch of
// changes, the pictures of the chart (clipboard, files) and its own menu.
#include "platform/chart/Chart2D.h"

#include "platform/chart/ChartPlot.h"
#include "platform/chart/ChartPoints.h"
#include "platform/runtime/Dialogs.h"

#include <QApplication>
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

namespace vq {

Chart2D::Chart2D(QWidget* parent) : QWidget(parent)
{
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

    model_.SetChangedHandler([this] { ScheduleRefresh(); });
    Rebuild();
}

Chart2D::~Chart2D() { model_.SetChangedHandler(nullptr); }

QWidget* Chart2D::View() const { return view_; }

void Chart2D::SetWidth(float twips)
{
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
    return QSize(static_cast<int>(std::lround(widthTwips_ / 15.0)), static_cast<int>(std::lround(heightTwips_ / 15.0)));
}

void Chart2D::ScheduleRefresh()
{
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
    const_cast<Chart2D*>(this)->Refresh();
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
    if (size.isEmpty() || !view_->PaintOn(drawing, size))
        return QPicture();
    return drawing;
}

int Chart2D::DrawingResolution() { return QPicture().logicalDpiX(); }

bool Chart2D::ChartCopy(int /*format*/)
{
    const QImage img = Render();
    if (img.isNull())
        return false;
    QClipboard* cb = QApplication::clipboard();
    if (!cb)
        return false;
    cb->setImage(img);
    return true;
}

bool Chart2D::ChartSaveBitmap(const QString& path, int /*format*/)
{
    if (path.isEmpty())
        return false;
    const QSize size = PixelSize();
    if (size.isEmpty())
        return false;
    Refresh();
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == "svg") {
        QSvgGenerator gen;
        gen.setFileName(path);
        gen.setSize(size);
        gen.setViewBox(QRect(QPoint(0, 0), size));
        gen.setResolution(96);
        gen.setTitle(model_.Header().Text());
        return view_->PaintOn(gen, size) && QFileInfo(path).size() > 0;
    }
    if (ext == "pdf") {
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
            return false;
        QPdfWriter pdf(path);
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / 96, size.height() * 72.0 / 96), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(model_.Header().Text());
        return view_->PaintOn(pdf, size) && QFileInfo(path).size() > 0;
    }
    const QImage img = Render(size);
    if (img.isNull())
        return false;
    const char* fmt = ext == "png" ? "PNG" : (ext == "jpg" || ext == "jpeg") ? "JPG" : "BMP";
    return img.convertToFormat(QImage::Format_RGB32).save(path, fmt);
}

bool Chart2D::SaveFromMenu()
{
    FileDialogOptions dialog;
    dialog.title = QStringLiteral("Save Chart");
    dialog.filter = QStringLiteral("PNG picture (*.png)|*.png|SVG picture (*.svg)|*.svg|PDF document (*.pdf)|*.pdf");
    dialog.defaultExt = QStringLiteral("png");
    QString path = ShowSaveDialog(dialog);
    if (path.isEmpty())
        return false;
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext != "png" && ext != "svg" && ext != "pdf")
        path += QStringLiteral(".png");
    if (!ChartSaveBitmap(path, 1)) {
        MsgBox(QStringLiteral("The chart could not be saved as ") + path, vbExclamation);
        return false;
    }
    if (!model_.ChartGroups(1).Data().ChartDataSaved())
        return true;
    QString error;
    const QString points = ChartPointsPath(path);
    if (!WriteChartPoints(model_, points, &error)) {
        MsgBox(QStringLiteral("The points of the chart could not be saved as ") + points + QStringLiteral(": ")
                   + error,
               vbExclamation);
        return false;
    }
    return true;
}

} // namespace vq
