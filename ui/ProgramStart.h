#pragma once
// What each of our programs (the designer, the add-in's sheet window) does round making its
// QApplication.

class QTranslator;

namespace morvak {

// Before the QApplication: web pages share the widgets' GL context, and they run without
// Chromium's sandbox when the process runs as root, since Chromium refuses its sandbox to root by
// ending the whole program when the first page opens. A QTWEBENGINE_DISABLE_SANDBOX set from
// outside is left as it is.
void PrepareWebPages();

// After it: Qt's own dialogs in Chinese (Qt's zh_CN translations) and the Chinese locale for the
// dates and numbers that widgets show. The translator installed (owned by the application), or
// null when the translations are not installed.
QTranslator* UseChineseInterface();

}  // namespace morvak
