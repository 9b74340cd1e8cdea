#pragma once
// Face names as labels carry them (宋体, Arial, ...) resolved to installed font families: an alias
// table, extended by "<data root>/FontAliases.txt", and the private fonts of
// "<data root>/Files/SysFonts". Needs a QGuiApplication.

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class FontResolver {
public:
    // Loads the alias file (UTF-8 lines "face=family"; '#' or ';' starts a comment line; file entries
    // override built-in ones) and adds every .ttf/.otf/.ttc/.otc of Files/SysFonts to the process.
    explicit FontResolver(const QString& dataRoot);

    // The process-wide resolver over DataRoot(), made on first use.
    static const FontResolver& Instance();

    // The installed family for a face (case-insensitive): the face itself when it is installed or a
    // private font, else its alias when that is installed; empty when the face is unknown.
    QString Resolve(const QString& face) const;
    bool IsKnown(const QString& face) const { return !Resolve(face).isEmpty(); }

    // Families of the fonts loaded from Files/SysFonts.
    const QStringList& PrivateFamilies() const { return privateFamilies_; }

    // The family that stands in for an unknown face (GDI+'s generic sans-serif).
    static QString FallbackFamily();
    // Families that supply glyphs a face lacks, in order: Chinese first, as the Chinese system links them.
    static QStringList LinkedFamilies();
    // The installed family whose name equals name case-insensitively; empty when none.
    static QString InstalledFamily(const QString& name);

private:
    void LoadAliasFile(const QString& path);
    void LoadPrivateFonts(const QString& folder);
    QString Lookup(const QString& face) const;

    std::map<QString, QString> aliases_;  // case-folded face -> family
    QStringList privateFamilies_;
    struct Cache;
    std::shared_ptr<Cache> cache_;  // resolved faces, dropped whenever a font is added
};
