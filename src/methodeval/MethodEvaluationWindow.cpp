#include "methodeval/MethodEvaluationWindow.h"
#include "methodeval/TruenessDialog.h"
#include "methodeval/PrecisionProfileDialog.h"
#include "methodeval/PrecisionDialog.h"
#include "methodeval/LinearityDialog.h"
#include "methodeval/DetectionLimitDialog.h"

#include "platform/runtime/Controls.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace vq {

MethodEvaluationWindow::MethodEvaluationWindow() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    AddLabel(area, QStringLiteral("Label1"),
             QStringLiteral("Method Performance:  Detection Limit (DL), Lower Limit of Quantitation (LOQ), Precision, "
                            "Precision Profile, Trueness Profile, and Linearity. "),
             240, 120, 6615, 615);

    struct Evaluation {
        const char* frame;
        const char* caption;
        const char* button;
        const char* dialog;
    };
    const Evaluation evaluations[] = {
        {"Frame1", "Detection Limit (DL) and LOQ:", "Command1", DetectionLimitDialog::kWindowName},
        {"Frame3", "Precision (Single Level):", "Command2", PrecisionDialog::kWindowName},
        {"Frame4", "Precision Profile:", "Command5", PrecisionProfileDialog::kWindowName},
        {"Frame5", "Trueness (Accuracy) Profile:", "command7", TruenessDialog::kWindowName},
        {"Frame6", "Linearity:", "Command6", LinearityDialog::kWindowName},
    };
    double top = 840;
    for (const Evaluation& e : evaluations) {
        QGroupBox* frame = AddFrame(area, QString::fromLatin1(e.frame), QString::fromLatin1(e.caption), 240, top, 6615, 615);
        // A caption with its button beside it: no box, which would look
        // like an empty text field with the button across its edge.
        frame->setFlat(true);
        frame->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin-top: 0; padding-top: 0; }"
                                            "QGroupBox::title { subcontrol-origin: padding; left: 0; top: 4px; }"));
        QPushButton* enter = AddButton(frame, QString::fromLatin1(e.button), QStringLiteral("Enter"), 5160, 180, 1215, 375);
        const QString dialog = QString::fromLatin1(e.dialog);
        // The dialog is created on first use (its load runs) and shown, not
        // modal; one already loaded is shown again as it stands.
        connect(enter, &QPushButton::clicked, this, [dialog] {
            if (VbForm* f = Forms::Load(dialog))
                f->Show();
        });
        top += 735;
    }
    auto* line = new QFrame(area);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(TwipsToPixels(240), TwipsToPixels(top), TwipsToPixels(6615), 2);
    QPushButton* exitButton =
        AddButton(area, QStringLiteral("Command4"), QStringLiteral("Exit"), 5640, top + 120, 1215, 375);
    connect(exitButton, &QPushButton::clicked, this, [this] { Command4_Click(); });
    // A window of buttons only: Esc closes it, as its close box does.
    SetEscCloses(true);
    resize(TwipsToPixels(7095), TwipsToPixels(top + 735));
}

void MethodEvaluationWindow::Form_Load()
{
    SetCaption(QStringLiteral("Method Evaluation"));
    Move(1000, 2000);
}

} // namespace vq

#include "moc_MethodEvaluationWindow.cpp"
