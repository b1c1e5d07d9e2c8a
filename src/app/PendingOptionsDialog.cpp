/*
 * Lays out an options dialog in twips: a label and text box for each BoxDesign, one row apart,
 * then Cancel and OK right-aligned beneath them, with the window sized to fit. OK is the default
 * button, and both buttons forward to virtual handlers that subclasses may override. The load
 * applies the stored caption and, unless top is negative, the top edge.
 */
#include "app/PendingOptionsDialog.h"

#include "platform/runtime/Controls.h"

#include <QPushButton>

namespace vq {

namespace {
constexpr double kRow = 405;
constexpr double kMargin = 240;
constexpr double kLabelWidth = 5400;
// Boxes sit 120 twips right of the labels: 240 + 5400 + 120 = 5760, and the window is 5760 + 735 +
// 240 = 6735 wide.
constexpr double kBoxLeft = kMargin + kLabelWidth + 120;
constexpr double kBoxWidth = 735;
constexpr double kWindowWidth = kBoxLeft + kBoxWidth + kMargin;
} // namespace

QList<BoxDesign> XYColumnBoxes(const QString& idLabel)
{
    return {
        {QStringLiteral("Text9"), idLabel, QStringLiteral("1")},
        {QStringLiteral("Text10"), QStringLiteral("x:"), QStringLiteral("2")},
        {QStringLiteral("Text11"), QStringLiteral("y:"), QStringLiteral("3")},
        {QStringLiteral("Text12"), QStringLiteral("y1:"), QStringLiteral("4")},
        {QStringLiteral("Text13"), QStringLiteral("y2:"), QStringLiteral("5")},
    };
}

PendingOptionsDialog::PendingOptionsDialog(const QString& name, const QString& caption, double top,
                                           const QList<BoxDesign>& boxes, const QString& okName,
                                           const QString& cancelName)
    : VbForm(name), caption_(caption), top_(top)
{
    QWidget* area = DesignArea(this);
    double y = kMargin;
    for (const BoxDesign& b : boxes) {
        AddLabel(area, QStringLiteral("lbl") + b.name, b.label, kMargin, y, kLabelWidth, kRow - 30);
        AddTextBox(area, b.name, b.text, kBoxLeft, y, kBoxWidth, 285);
        y += kRow;
    }
    // With three boxes, y ends at 240 + 3 × 405 = 1455, so the buttons sit at 1695 and the window
    // is 1695 + 375 + 240 = 2310 tall.
    buttonTop_ = y + kMargin;
    QPushButton* cancel =
        AddButton(area, cancelName, QStringLiteral("Cancel"), kWindowWidth - kMargin - 2430, buttonTop_, 1095, 375);
    QPushButton* ok = AddButton(area, okName, QStringLiteral("OK"), kWindowWidth - kMargin - 1215, buttonTop_, 1215, 375);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    resize(TwipsToPixels(kWindowWidth), TwipsToPixels(buttonTop_ + 375 + kMargin));
}

void PendingOptionsDialog::Form_Load()
{
    if (top_ >= 0)
        SetTop(top_);
    SetCaption(caption_);
}

} // namespace vq
