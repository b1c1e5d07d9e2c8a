#include "platform/files/TextProject.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace vq::test {

GridStore TextProject(int cols, int rows)
{
    GridStore store(500, 10000);
    std::vector<QString> texts(static_cast<size_t>(cols));
    std::vector<QStringView> views(static_cast<size_t>(cols));
    for (int r = 1; r <= rows; ++r) {
        for (size_t c = 0; c < texts.size(); ++c) {
            texts[c] = QStringLiteral("value %1-%2 xx")
                           .arg(r, 5, 10, QLatin1Char('0'))
                           .arg(int(c) + 1, 3, 10, QLatin1Char('0'));
            // Each view refers to the text in texts, which is rebuilt for the next row only after
            // PasteRow has taken this one.
            views[c] = texts[c];
        }
        store.PasteRow(1, r, views);
    }
    return store;
}

} // namespace vq::test
