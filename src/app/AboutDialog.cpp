#include "app/AboutDialog.h"

#include "platform/runtime/App.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace vq {

bool GetKeyValue(uint32_t keyRoot, const QString& keyName, const QString& subKeyRef, QString& keyVal)
{
    (void)keyRoot;
    (void)keyName;
    (void)subKeyRef;
    keyVal.clear();
    return false;
}

AboutDialog::AboutDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    SetCaption(QStringLiteral("About MyApp"));
    QWidget* area = DesignArea(this);
    QLabel* icon = AddLabel(area, QStringLiteral("picIcon"), QString(), 240, 240, 480, 480);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    AddHeading(area, QStringLiteral("lblTitle"), QStringLiteral("Application Title"), 1050, 240, 3885, 480);
    AddLabel(area, QStringLiteral("lblVersion"), QStringLiteral("Version"), 1050, 780, 3885, 225);
    AddLabel(area, QStringLiteral("lblDescription"),
             QStringLiteral("A program for statistical analysis in clinical biochemistry"), 1050, 1125, 3885, 570);
    AddLabel(area, QStringLiteral("lblDisclaimer"),
             QStringLiteral("The results of this program are an aid to the laboratory scientist's judgement, "
                            "not a replacement for it."),
             255, 2625, 3870, 825);
    QPushButton* ok = AddButton(area, QStringLiteral("cmdOK"), QStringLiteral("OK"), 4245, 2625, 1260, 345);
    ok->setDefault(true);
    QPushButton* sys =
        AddButton(area, QStringLiteral("cmdSysInfo"), QStringLiteral("&System Info..."), 4260, 3075, 1245, 345);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(sys, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
    resize(TwipsToPixels(5730), TwipsToPixels(3900));
}

void AboutDialog::Form_Load()
{
    SetCaption(QStringLiteral("About ") + App::Title());
    SetControlText(this, QStringLiteral("lblVersion"),
                   QStringLiteral("Version %1.%2.%3").arg(App::Major()).arg(App::Minor()).arg(App::Revision()));
    SetControlText(this, QStringLiteral("lblTitle"), App::Title());
}

void AboutDialog::cmdOK_Click() { Forms::Unload(this); }

void AboutDialog::cmdSysInfo_Click() { StartSysInfo(); }

void AboutDialog::StartSysInfo()
{
    // The tool would be found through the registry, which this platform does
    // not keep (GetKeyValue finds nothing); no program is started from here.
    MsgBox(QStringLiteral("System Information Is Unavailable At This Time"));
}

} // namespace vq

#include "moc_AboutDialog.cpp"
