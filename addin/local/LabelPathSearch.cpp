/*
 * Filters label paths by a case-sensitive substring of their shown names, giving list records in
 * the order of the input.
 */
#include "addin/local/LabelPathSearch.h"

#include "platform/NativeFileName.h"

namespace morvak {

std::vector<std::unique_ptr<ListRecord>> SearchLabelPaths(const QStringList& labelPaths, const QString& word)
{
    constexpr qsizetype kExtensionLength = 4;  // ".vrl"
    std::vector<std::unique_ptr<ListRecord>> found;
    for (const QString& path : labelPaths) {
        const qsizetype slash = path.lastIndexOf(u'/');
        // A path with no slash, or with its only slash at index 0, has no category folder and is
        // skipped.
        if (slash <= 0) continue;
        // The characters after the last slash, less the four-character extension: for "/a/Box.vrl"
        // the slash is at 2 and the size is 10, so 10 - 2 - 1 - 4 = 3 gives "Box".
        const qsizetype nameLength = path.size() - slash - 1 - kExtensionLength;
        if (nameLength <= 0) continue;
        const QString name = ShownFileName(path.mid(slash + 1, nameLength));
        if (!name.contains(word, Qt::CaseSensitive)) continue;
        auto record = std::make_unique<ListRecord>();
        // Numbers count matches, not input positions, so they stay consecutive when paths are
        // skipped.
        record->number = static_cast<int>(found.size()) + 1;
        record->title = name;
        record->path = path;
        record->folder = path.left(slash);
        found.push_back(std::move(record));
    }
    return found;
}

}  // namespace morvak
