#pragma once
// An options dialog whose analysis is still to come: its window with its
// caption and top edge, the boxes that other code reads by name with their
// design texts (each beside its label), OK, which does nothing yet, and
// Cancel, which unloads the dialog.
#include "platform/runtime/Forms.h"

#include <QList>
#include <QString>

namespace vq {

struct BoxDesign {
    QString name;  // "Text1"
    QString label; // the caption beside the box
    QString text;  // the design text
};

// The column boxes of the method-comparison dialogs: Text9 (identifiers,
// "1"), Text10 (x or x1, "2"), Text11 (y or x2, "3"), Text12 (y1, "4"),
// Text13 (y2, "5").
QList<BoxDesign> XYColumnBoxes(const QString& idLabel);

class PendingOptionsDialog : public VbForm {
    Q_OBJECT
public:
    // `top` < 0: the load leaves the top edge as it is.
    PendingOptionsDialog(const QString& name, const QString& caption, double top, const QList<BoxDesign>& boxes,
                         const QString& okName = QStringLiteral("Command1"),
                         const QString& cancelName = QStringLiteral("Command2"));

    // Sets the caption and the top edge.
    void Form_Load() override;
    virtual void OkClick() {}
    virtual void CancelClick() { Forms::Unload(this); }

protected:
    // Where a further button of a subclass may go: left of Cancel.
    double ButtonRowTop() const { return buttonTop_; }

private:
    QString caption_;
    double top_;
    double buttonTop_ = 0;
};

} // namespace vq
