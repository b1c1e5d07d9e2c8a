// The access keys of the results windows' File menus: every item has one,
// no two items of a menu share it, and the same command has the same key in
// every results window (Alt+F, E is Exit everywhere, Alt+F, X Export), so
// that keys learnt in one window do the same in the next. The windows come
// from the window registry: a results window added later is checked too.
#include "platform/runtime/Forms.h"
#include "support/TestEnv.h"
#include "windows/ResultsWindow.h"

#include <QAction>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace vq {
namespace {

// The key after the one "&" of a caption ("E&xport": x), lower case; none
// for a caption without one ("&&" is an ampersand shown).
QChar AccessKey(const QString& caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

// The command an item runs, as its caption names it: the options dialog's
// item whatever it names ("Select Options for ...", "Selection of ...
// options"), the others by their words ("Print Results" and "Print " are
// Print, "Print Plot" and "Print Plots" one command).
QString Command(QString caption)
{
    caption.remove(QLatin1Char('&'));
    caption = caption.simplified().toLower();
    if (caption.startsWith(QLatin1String("select")))
        return QStringLiteral("options");
    if (caption == QLatin1String("print results"))
        return QStringLiteral("print");
    if (caption == QLatin1String("print plots"))
        return QStringLiteral("print plot");
    return caption;
}

TEST(ResultsFileMenuKeys, OneKeyPerItemTheSameInEveryResultsWindow)
{
    // The keys of the commands every analysis's window has.
    const QMap<QString, QChar> expected = {{"options", 'o'}, {"print", 'p'},      {"save as", 's'},
                                           {"export", 'x'},  {"print plot", 'r'}, {"exit", 'e'}};
    QMap<QString, QChar> seen;
    QMap<QString, QString> seenIn;
    QStringList faults, checked;
    test::UnloadAllForms();
    for (const QString& name : Forms::FactoryNames()) {
        auto* results = qobject_cast<ResultsWindow*>(Forms::Load(name));
        auto* bar = results ? qobject_cast<QMenuBar*>(results->menuWidget()) : nullptr;
        if (!bar || bar->actions().isEmpty() || !bar->actions().first()->menu())
            continue;
        QMenu* file = bar->actions().first()->menu();
        EXPECT_EQ(AccessKey(bar->actions().first()->text()), QLatin1Char('f')) << name.toStdString();
        checked << name;
        QMap<QChar, QString> keys;
        for (QAction* item : file->actions()) {
            if (item->isSeparator() || !item->isVisible())
                continue;
            const QString caption = item->text();
            const QChar key = AccessKey(caption);
            const QString command = Command(caption);
            if (key.isNull()) {
                faults << QStringLiteral("%1: \"%2\" has no access key").arg(name, caption);
                continue;
            }
            if (keys.contains(key))
                faults << QStringLiteral("%1: \"%2\" and \"%3\" share the key %4").arg(name, keys[key], caption, key);
            keys[key] = caption;
            if (expected.contains(command) && expected[command] != key)
                faults << QStringLiteral("%1: \"%2\" has the key %3, not %4").arg(name, caption, key,
                                                                                  expected[command]);
            if (seen.contains(command) && seen[command] != key)
                faults << QStringLiteral("%1: \"%2\" has the key %3, in %4 %5").arg(name, caption, key,
                                                                                    seenIn[command], seen[command]);
            seen.insert(command, key);
            seenIn.insert(command, name);
        }
    }
    test::UnloadAllForms();
    // Those of every family of analyses among them.
    for (const char* name : {"ZelmarF1s", "ZelmarF5s", "frmBAs", "frmBAd", "frmPolynReg", "frmLinPolynReg",
                             "frmMethLinearity", "frmMethDetLim", "frmControlChart", "frmGenSDisplay",
                             "frmGenDDisplay", "frmRefDisplay", "frmDiaDisplay"})
        EXPECT_TRUE(checked.contains(name)) << name;
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

} // namespace
} // namespace vq
