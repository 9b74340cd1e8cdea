#include "platform/FontResolver.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QSet>
#include <QTextStream>
#include <mutex>

#include "platform/DataRoot.h"

namespace {

struct Alias {
    const char16_t* face;
    const char16_t* family;
};

const Alias kBuiltInAliases[] = {
    {u"宋体", u"AR PL UMing CN"},
    {u"新宋体", u"AR PL UMing CN"},
    {u"SimSun", u"AR PL UMing CN"},
    {u"NSimSun", u"AR PL UMing CN"},
    {u"仿宋", u"AR PL UMing CN"},
    {u"黑体", u"WenQuanYi Zen Hei"},
    {u"SimHei", u"WenQuanYi Zen Hei"},
    {u"微软雅黑", u"WenQuanYi Zen Hei"},
    {u"msyh", u"WenQuanYi Zen Hei"},
    {u"Microsoft YaHei", u"WenQuanYi Zen Hei"},
    {u"楷体", u"AR PL UKai CN"},
    {u"KaiTi", u"AR PL UKai CN"},
    {u"Arial", u"Liberation Sans"},
    {u"Times New Roman", u"Liberation Serif"},
    {u"Courier New", u"Liberation Mono"},
};

QString Key(const QString& face)
{
    return face.trimmed().toCaseFolded();
}

// Font files already added to the process, so that two resolvers never add one twice; the
// generation counts additions.
std::mutex gLoadedMutex;
std::map<QString, QStringList> gLoadedFonts;
int gFontGeneration = 0;

int FontGeneration()
{
    std::lock_guard lock(gLoadedMutex);
    return gFontGeneration;
}

QStringList AddApplicationFont(const QString& path)
{
    std::lock_guard lock(gLoadedMutex);
    auto it = gLoadedFonts.find(path);
    if (it != gLoadedFonts.end()) return it->second;
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    gLoadedFonts.emplace(path, families);
    ++gFontGeneration;
    return families;
}

}  // namespace

struct FontResolver::Cache {
    std::mutex mutex;
    int generation = -1;
    std::map<QString, QString> resolved;  // case-folded face -> family or empty
};

FontResolver::FontResolver(const QString& dataRoot) : cache_(std::make_shared<Cache>())
{
    for (const Alias& a : kBuiltInAliases) aliases_[Key(QString::fromUtf16(a.face))] = QString::fromUtf16(a.family);
    LoadAliasFile(dataRoot + "/FontAliases.txt");
    LoadPrivateFonts(dataRoot + "/Files/SysFonts");
}

const FontResolver& FontResolver::Instance()
{
    static const FontResolver instance(DataRoot());
    return instance;
}

void FontResolver::LoadAliasFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';')) continue;
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0) continue;
        const QString family = line.mid(eq + 1).trimmed();
        if (!family.isEmpty()) aliases_[Key(line.left(eq))] = family;
    }
}

void FontResolver::LoadPrivateFonts(const QString& folder)
{
    const QStringList filters = {"*.ttf", "*.otf", "*.ttc", "*.otc"};
    const QFileInfoList files =
        QDir(folder).entryInfoList(filters, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : files) {
        for (const QString& family : AddApplicationFont(info.absoluteFilePath()))
            if (!privateFamilies_.contains(family)) privateFamilies_.append(family);
    }
}

QString FontResolver::InstalledFamily(const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) return {};
    for (const QString& family : QFontDatabase::families())
        if (family.compare(wanted, Qt::CaseInsensitive) == 0) return family;
    return {};
}

QString FontResolver::Resolve(const QString& face) const
{
    const QString key = Key(face);
    const int generation = FontGeneration();
    std::lock_guard lock(cache_->mutex);
    if (cache_->generation != generation) {
        cache_->resolved.clear();
        cache_->generation = generation;
    }
    auto it = cache_->resolved.find(key);
    if (it == cache_->resolved.end()) it = cache_->resolved.emplace(key, Lookup(face)).first;
    return it->second;
}

QString FontResolver::Lookup(const QString& face) const
{
    const QString installed = InstalledFamily(face);
    if (!installed.isEmpty()) return installed;
    const auto alias = aliases_.find(Key(face));
    return alias == aliases_.end() ? QString() : InstalledFamily(alias->second);
}

QString FontResolver::FallbackFamily()
{
    return QStringLiteral("Liberation Sans");
}

QStringList FontResolver::LinkedFamilies()
{
    return {QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("DejaVu Sans")};
}
