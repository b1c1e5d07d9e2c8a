#include "platform/runtime/HelpViewer.h"

#include "platform/runtime/App.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>

namespace vq {

namespace {
QString& FolderOverride()
{
    static QString path;
    return path;
}

QString IndexDocument()
{
    const QString path = HelpFolder() + QStringLiteral("/index.html");
    return QFileInfo::exists(path) ? path : QString();
}

// Plain text of an HTML fragment.
QString PlainText(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}
} // namespace

QString HelpFolder()
{
    return FolderOverride().isEmpty() ? App::HelpPath() : FolderOverride();
}

void SetHelpFolder(const QString& path) { FolderOverride() = path; }

QString HelpDocument(const QString& helpFile)
{
    QString name = helpFile;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    name = name.trimmed().toLower();
    if (name.isEmpty())
        return {};
    const QString path = HelpFolder() + QLatin1Char('/') + name + QStringLiteral(".html");
    return QFileInfo::exists(path) ? QFileInfo(path).absoluteFilePath() : QString();
}

bool ShowHelp(const QString& helpFile, int command)
{
    const QString document = HelpDocument(helpFile);
    if (document.isEmpty())
        return false;
    QUrl url = QUrl::fromLocalFile(document);
    if (command == kHelpPartialKey) {
        const QString index = IndexDocument();
        if (index.isEmpty())
            return false;
        url = QUrl::fromLocalFile(QFileInfo(index).absoluteFilePath());
    } else if (command == kHelpContents) {
        url.setFragment(QStringLiteral("contents"));
    }
    HelpViewer* viewer = HelpViewer::Instance();
    // The default topic of a file the window already shows: it stays where
    // the reader is.
    const bool showing = viewer->isVisible() && viewer->Source().adjusted(QUrl::RemoveFragment) == url;
    if (!(command == kHelpFinder && showing))
        viewer->Open(url);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    // The cursor in the search box once the window shows (a window shown
    // for the first time gives the focus to its first control).
    if (command == kHelpPartialKey)
        viewer->FocusSearch();
    return true;
}

HelpViewer* HelpViewer::Instance(bool create)
{
    static QPointer<HelpViewer> viewer;
    if (!viewer && create)
        viewer = new HelpViewer;
    return viewer;
}

HelpViewer::HelpViewer()
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Vorqel Help"));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setOpenExternalLinks(true);
    setCentralWidget(browser_);

    QToolBar* bar = addToolBar(QStringLiteral("Help"));
    bar->setMovable(false);
    QAction* contents = bar->addAction(QStringLiteral("Contents"));
    connect(contents, &QAction::triggered, this, [this] {
        const QString doc = HelpDocument(QLatin1String(kAppHelpFile));
        if (!doc.isEmpty()) {
            QUrl url = QUrl::fromLocalFile(doc);
            url.setFragment(QStringLiteral("contents"));
            Open(url);
        }
    });
    QAction* index = bar->addAction(QStringLiteral("Index"));
    connect(index, &QAction::triggered, this, [this] {
        const QString doc = IndexDocument();
        if (!doc.isEmpty())
            Open(QUrl::fromLocalFile(doc));
    });
    QAction* back = bar->addAction(QStringLiteral("Back"));
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction* forward = bar->addAction(QStringLiteral("Forward"));
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    back->setEnabled(false);
    forward->setEnabled(false);
    bar->addSeparator();
    bar->addWidget(new QLabel(QStringLiteral(" Search: "), bar));
    search_ = new QLineEdit(bar);
    search_->setObjectName(QStringLiteral("helpSearch"));
    search_->setPlaceholderText(QStringLiteral("words to find"));
    bar->addWidget(search_);
    connect(search_, &QLineEdit::returnPressed, this, [this] { Search(search_->text()); });

    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Vorqel Help") : title);
    });
    resize(760, 640);
}

void HelpViewer::Open(const QUrl& url)
{
    browser_->setSource(url);
    if (url.hasFragment())
        browser_->scrollToAnchor(url.fragment());
    if (url.fileName() == QLatin1String("index.html"))
        FocusSearch();
}

void HelpViewer::FocusSearch() { search_->setFocus(Qt::OtherFocusReason); }

QUrl HelpViewer::Source() const { return browser_->source(); }

void HelpViewer::Search(const QString& words)
{
    browser_->setHtml(SearchResults(HelpFolder(), words));
    setWindowTitle(QStringLiteral("Vorqel Help - Search"));
}

QString HelpViewer::SearchResults(const QString& folder, const QString& words)
{
    const QStringList terms = words.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString list;
    int hits = 0;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    // A section runs from a heading with an id to the next such heading.
    static const QRegularExpression heading(QStringLiteral(R"re(<h([1-3])[^>]*\bid="([^"]+)"[^>]*>(.*?)</h\1>)re"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    for (const QString& name : files) {
        if (name == QLatin1String("index.html"))
            continue;
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(file.readAll());
        std::vector<QRegularExpressionMatch> heads;
        for (auto it = heading.globalMatch(html); it.hasNext();)
            heads.push_back(it.next());
        for (size_t i = 0; i < heads.size(); ++i) {
            const int from = heads[i].capturedStart();
            const int to = i + 1 < heads.size() ? heads[i + 1].capturedStart() : html.size();
            const QString text = PlainText(html.mid(from, to - from));
            bool all = !terms.isEmpty();
            for (const QString& term : terms)
                all = all && text.contains(term, Qt::CaseInsensitive);
            if (!all)
                continue;
            ++hits;
            list += QStringLiteral("<li><a href=\"%1#%2\">%3</a></li>\n")
                        .arg(name, heads[i].captured(2), PlainText(heads[i].captured(3)).toHtmlEscaped());
        }
    }
    QString out = QStringLiteral("<html><head><title>Search</title></head><body><h2>Search: %1</h2>\n")
                      .arg(words.toHtmlEscaped());
    if (hits == 0)
        out += QStringLiteral("<p>No topic holds these words.</p>");
    else
        out += QStringLiteral("<ul>\n") + list + QStringLiteral("</ul>");
    out += QStringLiteral("</body></html>");
    return out;
}

} // namespace vq

#include "moc_HelpViewer.cpp"
