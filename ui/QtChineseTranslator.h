#pragma once
// Qt's own Chinese texts (its "qt" catalogue), with the few that Qt's file icon provider asks under
// a context of its own while the catalogue holds them under QFileDialog's: the type column of the
// file dialog says "文件夹", not "Folder".

#include <QTranslator>

namespace morvak {

class QtChineseTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
};

}  // namespace morvak
