/*
 * Checks CopyLabelWithNewId and ReadLabelId against a fixture label written into a temporary
 * directory. The first test copies the label twice. It compares each copy byte for byte with the
 * source outside the id field, reads back the new ids and has an outside Python reader confirm the
 * same result. Then it checks that an existing destination is refused and left as it was. The
 * second test feeds longer, altered and truncated labels, an unwritable destination and a missing
 * source, and requires each call to fail without creating files or touching the id argument.
 */
#include "model/design/LabelFileCopy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace label_file_copy_test {

using namespace morvak;

namespace {

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions returning
// void; if the open fails, the path is still returned and the later read or copy fails instead.
QString WriteFile(const QTemporaryDir& dir, const char* name, const std::vector<uint8_t>& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}

std::vector<uint8_t> Label()
{
    return qdktest::ReadFileBytes(qdktest::FixturePath("label-v7.vrl"));
}

}  // namespace

TEST(LabelFileCopy, NewIdChangesOnlyTheIdField)
{
    QTemporaryDir dir;
    const std::vector<uint8_t> original = Label();
    const QString source = WriteFile(dir, "source.vrl", original);

    QString ids[2];
    for (QString& id : ids) {
        // &id - ids is the loop index, so the copies are named copy0.vrl and copy1.vrl, the names
        // used further down.
        const QString copy = dir.filePath(QStringLiteral("copy%1.vrl").arg(&id - ids));
        ASSERT_TRUE(CopyLabelWithNewId(source, copy));
        const std::vector<uint8_t> copied = qdktest::ReadFileBytes(copy.toStdString());
        ASSERT_EQ(copied.size(), original.size());
        // The id text takes 36 bytes, so bytes 108 through 121 of the 50-byte field must be zero
        // padding.
        EXPECT_TRUE(std::all_of(copied.begin() + 72 + 36, copied.begin() + 122, [](uint8_t b) { return b == 0; }));
        std::vector<uint8_t> outsideId = copied;
        // Pasting the source's id field back into the copy must reproduce the source exactly,
        // which proves every other byte came through untouched.
        std::copy(original.begin() + 72, original.begin() + 122, outsideId.begin() + 72);
        EXPECT_EQ(outsideId, original) << "only bytes 72 to 121 change";
        ASSERT_TRUE(ReadLabelId(copy, id));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9a-f]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                        .match(id)
                        .hasMatch())
            << id.toStdString();
    }
    // Two copies of one source must get distinct ids, so the id is generated for each copy rather
    // than derived from the source.
    EXPECT_NE(ids[0], ids[1]);

    // The same as an outside reader sees it: only the 50-byte id field at 72 differs.
    const char* script = R"(import struct, sys
a = open(sys.argv[1], 'rb').read(); b = open(sys.argv[2], 'rb').read()
assert len(a) == len(b) and a[:72] == b[:72] and a[122:] == b[122:]
old, new = (struct.unpack_from('<50s', x, 72)[0] for x in (a, b))
assert old != new and new.rstrip(b'\0').count(b'-') == 4
print('ok'))";
    const qdktest::CommandResult checked =
        qdktest::RunCommand(qdktest::SystemPython(), {"-c", script, source, dir.filePath(QStringLiteral("copy1.vrl"))});
    EXPECT_EQ(checked.out, "ok\n") << checked.err;
    QString sourceId;
    ASSERT_TRUE(ReadLabelId(source, sourceId));
    // The fixture's own id, also set by FillEveryKind, shows that both copies left the source
    // unchanged.
    EXPECT_EQ(sourceId, QStringLiteral("6b29fc40-ca47-1067-b31d-00dd010662da"));

    // An existing destination is never replaced, and no temporary file stays beside it.
    EXPECT_FALSE(CopyLabelWithNewId(source, dir.filePath(QStringLiteral("copy0.vrl"))));
    QString kept;
    ASSERT_TRUE(ReadLabelId(dir.filePath(QStringLiteral("copy0.vrl")), kept));
    EXPECT_EQ(kept, ids[0]);
    // Three files means source.vrl, copy0.vrl and copy1.vrl; Hidden is included so that a
    // dot-named temporary file would also be counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST(LabelFileCopy, RefusedFilesLeaveNoCopyAndNoId)
{
    QTemporaryDir dir;
    std::vector<uint8_t> longer = Label();
    longer.push_back(0);  // the header's total length no longer matches
    std::vector<uint8_t> old = Label();
    // Only byte 8 differs from the fixture, yet the label must be refused.
    old[8] = 5;
    const std::vector<uint8_t> label = Label();
    // Truncated to its first 207 bytes.
    const std::vector<uint8_t> short207(label.begin(), label.begin() + 207);

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } refused[] = {{"longer.vrl", longer}, {"old.vrl", old}, {"short.vrl", short207}};
    for (const auto& c : refused) {
        const QString source = WriteFile(dir, c.name, c.bytes);
        const QString copy = dir.filePath(QStringLiteral("copy-") + QString::fromLatin1(c.name));
        EXPECT_FALSE(CopyLabelWithNewId(source, copy)) << c.name;
        EXPECT_FALSE(QFile::exists(copy)) << c.name;
        // A sentinel value shows that a failed ReadLabelId leaves its output argument unchanged.
        QString id = QStringLiteral("kept");
        EXPECT_FALSE(ReadLabelId(source, id)) << c.name;
        EXPECT_EQ(id, QStringLiteral("kept")) << c.name;
    }

    const QString good = WriteFile(dir, "good.vrl", label);
    // The missing subdirectory makes the destination unwritable even though the source is valid.
    const QString unwritable = dir.filePath(QStringLiteral("missing/copy.vrl"));
    EXPECT_FALSE(CopyLabelWithNewId(good, unwritable));
    EXPECT_FALSE(QFile::exists(unwritable));
    // The four files are the three refused sources and good.vrl, so none of the failed copies left
    // a destination or temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4) << "no temporary file is left behind";
    // A source that does not exist fails both the copy and the read.
    EXPECT_FALSE(CopyLabelWithNewId(dir.filePath(QStringLiteral("none.vrl")), dir.filePath(QStringLiteral("x.vrl"))));
    QString id;
    EXPECT_FALSE(ReadLabelId(dir.filePath(QStringLiteral("none.vrl")), id));
}

}  // namespace label_file_copy_test
