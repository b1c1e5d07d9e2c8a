#include "app/ProjectNoteWindow.h"

#include "app/AppState.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/PaneKeys.h"
#include "platform/print/PrintTarget.h"
#include "platform/runtime/Progress.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

namespace vq {

ProjectNoteWindow::ProjectNoteWindow() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    AddLabel(area, "Label2", "Project Name:", 120, 120, 1600, 285);
    Text1 = AddTextBox(area, kProjectTitleBox, "", 1800, 120, 3135, 285);
    AddLabel(area, "Label3", "Project File Name:", 120, 480, 1650, 285);
    Text2 = AddTextBox(area, kProjectFileBox, "", 1800, 480, 3135, 285);
    AddLabel(area, "Label1", "Enter text:", 120, 840, 1600, 285);
    QLabel* hint =
        AddLabel(area, "Label4", "(Use manual line shift (press enter) to get a suitable printout)", 120, 1200, 5415, 285);
    // The hint on one line: wrapped, its second line would hide behind the
    // note box.
    KeepLabelOnOneLine(hint);
    // What is typed into the title and file boxes would never be stored:
    // they are read only, on the window's own colour.
    for (QLineEdit* shown : {Text1, Text2}) {
        shown->setReadOnly(true);
        QPalette look = shown->palette();
        look.setBrush(QPalette::Base, look.brush(QPalette::Window));
        shown->setPalette(look);
    }
    Text3 = AddMultiLineTextBox(area, kNoteBox, "", 120, 1560, 5415, 4935);
    QFont noteFont = Text3->font();
    noteFont.setPointSizeF(9.75);
    noteFont.setBold(false);
    noteFont.setItalic(false);
    Text3->setFont(noteFont);
    // Lines break where the user breaks them, as on paper.
    Text3->setLineWrapMode(QTextEdit::NoWrap);
    // Tab types a tab in the note; Ctrl+Tab leaves it, and Esc closes the
    // page as its close box does.
    LeaveByPaneKeys(Text3);
    SetEscCloses(true);
    // The focus starts in the note.
    Text3->setFocus(Qt::OtherFocusReason);

    QMenu* file = AddMenu(this, ArrayName("mnuNote", 0), "&File");
    const char* fileItems[] = {"&Print Note Page", "Save and &Exit"};
    for (int i = 0; i < 2; ++i) {
        QAction* a = AddMenuItem(file, ArrayName("mnuFile", i), fileItems[i]);
        connect(a, &QAction::triggered, this, [this, i] { mnuFile_Click(i); });
    }
    QMenu* edit = AddMenu(this, ArrayName("mnuNote", 1), "&Edit");
    const char* editItems[] = {"Cu&t", "&Copy", "&Paste", "Clear &Text"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = AddMenuItem(edit, ArrayName("mnuEdit", i), editItems[i]);
        connect(a, &QAction::triggered, this, [this, i] { mnuEdit_Click(i); });
    }
    resize(std::max(TwipsToPixels(5800), hint->geometry().right() + TwipsToPixels(240)), TwipsToPixels(7300));
}

void ProjectNoteWindow::Form_Load()
{
    Move(200, 75);
    SetCaption(QStringLiteral("Note Page "));
    Text3->setPlainText(State().projectNote);
    keptNote_ = Text3->toPlainText();
    SetControlText(this, kProjectTitleBox, State().projectTitle);
    SetControlText(this, kProjectFileBox, State().projectPath);
}

void ProjectNoteWindow::StoreNote()
{
    State().projectNote = Text3->toPlainText();
    keptNote_ = State().projectNote;
}

void ProjectNoteWindow::Form_Unload(int& cancel)
{
    cancel = 0;
    if (Text3->toPlainText() == keptNote_)
        return;
    switch (MsgBox(QStringLiteral("The note has changed since it was last stored. Store the changes?"),
                   vbYesNoCancel + vbExclamation)) {
    case vbYes: StoreNote(); return;
    case vbNo: return;
    default:
        cancel = 1;
        Text3->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void ProjectNoteWindow::mnuEdit_Click(int index)
{
    QClipboard* clipboard = QApplication::clipboard();
    QTextCursor cursor = Text3->textCursor();
    switch (index) {
    case 0: // Cut
    case 1: // Copy
        // Nothing selected: the clipboard keeps what it holds.
        if (!cursor.hasSelection())
            return;
        clipboard->clear();
        clipboard->setText(cursor.selection().toPlainText());
        if (index == 0) {
            cursor.removeSelectedText();
            Text3->setTextCursor(cursor);
        }
        return;
    case 2: // Paste
        cursor.insertText(clipboard->text());
        Text3->setTextCursor(cursor);
        return;
    case 3: // Clear Text
        Text3->clear();
        return;
    default:
        return;
    }
}

void ProjectNoteWindow::mnuFile_Click(int index)
{
    switch (index) {
    case 0:
        PrintNotePage();
        return;
    case 1:
        StoreNote();
        Forms::Unload(this);
        return;
    default:
        return;
    }
}

namespace {

// The old printer's page model: a current position in centimetres from the
// top-left corner of the printable area; printing a line writes at the
// current position and moves to the left edge of the next line.
class NotePrinter {
public:
    NotePrinter(QPainter& painter, QPrinter& printer)
        : painter_(painter), printer_(printer), perCm_(printer.resolution() / 2.54)
    {
    }
    void SetFont(double points, bool bold)
    {
        QFont font(App::FontFamily());
        font.setPointSizeF(points);
        font.setBold(bold);
        painter_.setFont(App::WithoutLigatures(font));
    }
    double TextWidth(const QString& text) const
    {
        return QFontMetricsF(painter_.font(), &printer_).horizontalAdvance(text) / perCm_;
    }
    double PageWidth() const { return printer_.pageRect(QPrinter::DevicePixel).width() / perCm_; }
    double PageHeight() const { return printer_.pageRect(QPrinter::DevicePixel).height() / perCm_; }
    double LineHeight() const { return QFontMetricsF(painter_.font(), &printer_).height() / perCm_; }
    void Print(const QString& text = QString())
    {
        if (!text.isEmpty()) {
            const QFontMetricsF fm(painter_.font(), &printer_);
            // A right-to-left line as its font has it (App::WithoutLigatures).
            const QFont font = painter_.font();
            painter_.setFont(App::WithoutLigatures(font, text));
            painter_.drawText(QPointF(x * perCm_, y * perCm_ + fm.ascent()), text);
            painter_.setFont(font);
        }
        x = 0;
        y += LineHeight();
    }

    double x = 0, y = 0;

private:
    QPainter& painter_;
    QPrinter& printer_;
    double perCm_;
};

} // namespace

void ProjectNoteWindow::PrintNotePage()
{
    PrintJob job;
    PrintStatus status = job.Begin(QStringLiteral("Vorqel"));
    if (status != PrintStatus::Printed) {
        MsgBox(status == PrintStatus::Failed ? WithReason(QStringLiteral("Print error"), job.Error())
                                             : QStringLiteral("Print error"));
        return;
    }
    // What is printed is read from the window first: the pages are painted
    // away from it.
    const QString title = QStringLiteral("Vorqel:  Project Notes");
    const QStringList noteLines = Text3->toPlainText().split(QLatin1Char('\n'));
    const QString project = Text1->text();
    const QString file = Text2->text();
    QPrinter& printer = job.Printer();
    status = job.Paint(QStringLiteral("Printing"), [&](QPainter& painter, WorkProgress& progress, QString& failure) {
        const auto newPage = [&] {
            if (printer.newPage())
                return true;
            failure = QStringLiteral("The printer did not take a new page.");
            return false;
        };
        for (int copy = 1; copy <= job.SelfCopies(); ++copy) {
            if (copy > 1 && !newPage())
                return false;
            NotePrinter page(painter, printer);
            page.SetFont(12, true);
            // The title's width is taken in whole centimetres (half to even).
            const double w = std::nearbyint(page.TextWidth(title));
            page.Print();
            page.x = (page.PageWidth() - w) / 2;
            page.Print(title);
            page.Print(QStringLiteral("  "));
            page.SetFont(11, false);
            for (int i = 0; i < 5; ++i)
                page.Print();
            page.x = 1.5;
            page.Print(QStringLiteral("    Project:    ") + project);
            page.Print();
            page.Print();
            page.x = 1.5;
            page.Print(QStringLiteral("    Project File:    ") + file);
            page.Print();
            page.Print();
            // The note from 10 cm down; each of its lines starts at 1.5 cm,
            // and a note longer than the page goes on at the top of the
            // next page.
            page.y = 10;
            if (noteLines.size() == 1 && noteLines[0].isEmpty())
                continue;
            for (int i = 0; i < noteLines.size(); ++i) {
                if (page.y + page.LineHeight() > page.PageHeight()) {
                    if (!newPage())
                        return false;
                    page.y = 1.5;
                }
                page.x = 1.5;
                page.Print(noteLines[i]);
                if (!progress.Report(qint64(copy - 1) * noteLines.size() + i + 1,
                                     qint64(job.SelfCopies()) * noteLines.size()))
                    return false;
            }
        }
        return true;
    });
    // A PDF file is written only once all of it is made.
    if (status == PrintStatus::Failed)
        MsgBox(WithReason(QStringLiteral("Print error"), job.Error()));
}

} // namespace vq

#include "moc_ProjectNoteWindow.cpp"
