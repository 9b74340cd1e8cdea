/*
 * Hands a label and its fields to a quick-entry plug-in loaded from a shared library. Loading
 * resolves one entry point, and the library is freed again when the entry point is missing, so a
 * non-null function pointer means the library is loaded and usable. Each call converts the three
 * texts to the ANSI code page and refuses the call with a message rather than pass text that would
 * come back different. The plug-in's answer of 0 becomes 1 for the caller, and any failure is
 * reported to the user once and returns 0.
 */
#include "app/shell/CQDKClientApp.h"

#include "foundation/TextConversion.h"
#include "ui/UserFeedback.h"

#include <string>
#include <vector>

namespace morvak {

namespace {

// The text in the ANSI code page with a closing NUL. False, with the first character that does
// not survive the trip (a NUL included), when the code page cannot hold the text.
bool ToAnsiExact(const QString& text, std::string& out, QString& refused)
{
    out.clear();
    // Empty text gives an empty string, which later reaches the plug-in as a bare NUL-terminated
    // "".
    if (text.isEmpty()) return true;
    std::vector<uint8_t> bytes;
    const auto* wide = reinterpret_cast<const char16_t*>(text.utf16());
    // A NUL is refused because the bytes go out as C strings, where it would cut the text short.
    // Converting back and comparing with the original is what proves the bytes stand for the same
    // text, since a conversion that reports success is not enough on its own.
    if (!text.contains(QChar(0)) && WideToAnsi(wide, text.size(), bytes)) {
        const auto* chars = reinterpret_cast<const char*>(bytes.data());
        if (AnsiToWide(chars, static_cast<int64_t>(bytes.size())) == text) {
            out.assign(chars, bytes.size());
            return true;
        }
    }
    // Slow path, taken only after the whole text failed. Characters are tried one by one to find
    // the first that fails.
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate with a unit after it is tried together with that unit, so a character
        // outside the BMP is named whole instead of as half a pair.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, length);
        std::vector<uint8_t> piece;
        const bool held = one != QString(QChar(0)) &&
                          WideToAnsi(reinterpret_cast<const char16_t*>(one.utf16()), one.size(), piece) &&
                          AnsiToWide(reinterpret_cast<const char*>(piece.data()),
                                     static_cast<int64_t>(piece.size())) == one;
        if (!held) {
            refused = one;
            return false;
        }
        i += length;
    }
    refused = text;  // each character held alone but not together: name the whole text
    return false;
}

}  // namespace

bool CQDKClientApp::LoadQuickEntryPlugin(const QString& folder)
{
    if (!TryLoadQuickEntryPlugin(folder)) UserFeedback::Current().message(QStringLiteral("快速录入插件加载失败！"));
    return setDllFormPRec_ != nullptr;
}

bool CQDKClientApp::TryLoadQuickEntryPlugin(const QString& folder)
{
    // Cleared first so that a failed reload cannot leave a pointer into a library that is no
    // longer loaded.
    setDllFormPRec_ = nullptr;
    if (quickEntry_.Load(folder + QLatin1Char('/') + QLatin1String(kQuickEntryFile))) {
        setDllFormPRec_ = reinterpret_cast<SetDllFormPRecFn>(quickEntry_.Symbol(kQuickEntryName));
        // Freed when the entry point is missing, so the library is only kept loaded while the
        // pointer is set.
        if (setDllFormPRec_ == nullptr) quickEntry_.Free();
    }
    return setDllFormPRec_ != nullptr;
}

int32_t CQDKClientApp::CallSetDllFormPRec(int32_t window, const QString& labelPath, const QString& labelName,
                                          const QString& fieldsJson)
{
    // One message when the plug-in is missing, naming the file looked for.
    if (setDllFormPRec_ == nullptr && !quickEntryFolder_.isEmpty()) TryLoadQuickEntryPlugin(quickEntryFolder_);
    // Reached when no folder was set or the retry above also failed.
    if (setDllFormPRec_ == nullptr) {
        UserFeedback::Current().message(quickEntry_.IsLoaded()
                                            ? QStringLiteral("找不到函数指针！")
                                            : QStringLiteral("%1 装载失败！").arg(QLatin1String(kQuickEntryFile)));
        return 0;
    }
    std::string path;
    std::string name;
    std::string fields;
    QString refused;
    // The checks stop at the first text that fails, and refused then holds the character from that
    // text.
    if (!ToAnsiExact(labelPath, path, refused) || !ToAnsiExact(labelName, name, refused) ||
        !ToAnsiExact(fieldsJson, fields, refused)) {
        UserFeedback::Current().message(QStringLiteral("快速录入插件不支持的字符：%1").arg(refused));
        return 0;
    }
    // The entry point takes a non-const pointer, so it gets a local copy and the caller's value
    // cannot be changed through it.
    int32_t windowId = window;
    const int32_t result = setDllFormPRec_(&windowId, path.c_str(), name.c_str(), fields.c_str());
    // The plug-in's 0 is mapped to this method's 1. Any other code, for example 5, is shown as
    // "SetDllFormPRec failed with code 5." and gives 0.
    if (result == 0) return 1;
    UserFeedback::Current().message(QStringLiteral("SetDllFormPRec failed with code %1.").arg(result));
    return 0;
}

int CQDKClientApp::ExitInstance()
{
    // The pointer is cleared before the library is freed, so nothing can call into code that has
    // been unloaded.
    setDllFormPRec_ = nullptr;
    quickEntry_.Free();
    return 0;
}

}  // namespace morvak
