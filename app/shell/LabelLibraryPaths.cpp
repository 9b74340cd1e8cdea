/*
 * Builds the user label folder path and renames inside paths by whole components, scanning left to
 * right and resuming after each inserted text.
 */
#include "app/shell/LabelLibraryPaths.h"

#include "platform/DataRoot.h"
#include "ui/LabelLibrary.h"

namespace morvak {

QString UserLabelFolder()
{
    return DataRoot() + QStringLiteral("/Files/") + QLatin1String(kUserLabelsFolder);
}

int32_t ReplacePathComponents(QString& path, const QString& oldText, const QString& newText)
{
    if (oldText.isEmpty()) return 0;
    const QChar slash(QLatin1Char('/'));
    int32_t count = 0;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = path.indexOf(oldText, from);
        if (at < 0) break;
        const qsizetype end = at + oldText.size();
        // A boundary is a path end, a neighbouring "/", or a slash oldText carries itself; e.g.
        // "b" in "a/ab/b" is skipped inside "ab" and replaced at the end, giving "a/ab/c" for
        // newText "c".
        const bool startsAtBoundary = at == 0 || path[at - 1] == slash || oldText.front() == slash;
        const bool endsAtBoundary = end == path.size() || path[end] == slash || oldText.back() == slash;
        if (startsAtBoundary && endsAtBoundary) {
            path.replace(at, oldText.size(), newText);
            // Resuming after newText keeps a newText that contains oldText from being matched
            // again without end.
            from = at + newText.size();
            ++count;
        } else {
            from = at + 1;
        }
    }
    return count;
}

}  // namespace morvak
