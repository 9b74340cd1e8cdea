#pragma once
// What a dialog built round a web page shows when the page cannot be shown: a page that fails to
// load, or whose renderer crashes or is killed, is replaced by its text (rich text, read-only)
// above a "确定" button that accepts the dialog. The view stays (hidden) until the dialog deletes
// it.

#include <QString>
#include <functional>

class QDialog;
class QTextBrowser;
class QWebEngineView;

namespace morvak {

// From now on, a failed load or a crashed or killed renderer of view puts text() in its place.
void FallBackToPageText(QDialog& dialog, QWebEngineView& view, std::function<QString()> text);
// Puts html in place of view at once (once per dialog; a second call only refreshes the text).
QTextBrowser* ShowPageText(QDialog& dialog, QWebEngineView& view, const QString& html);

}  // namespace morvak
