#pragma once
// The commands a label document answers (menus, toolbars, the edit menu): for each its id, its
// string (status prompt, "\n", tooltip; or the menu text), what it does to the document, and the
// rule that says whether its button is enabled, checked or carries the radio mark.
//
// The rules are pure functions of a CommandContext, read from the surface once per refresh.

#include <cstdint>
#include <optional>
#include <span>

#include "ui/SelectionStats.h"

namespace morvak {

class CommandTable;
class CQDKClientDoc;
class UIBaseCanvas;

// The text format the marks follow: the one selected text (word art for the font marks), else the
// defaults for new text.
struct TextMarks {
    int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool inverse = false;
    int32_t hAlign = 0;
    int32_t vAlign = 0;
};

// What the update rules read.
struct CommandContext {
    SelectionStats stats;
    bool rulers = false;
    bool grid = false;
    bool painter = false;  // the format painter is armed
    bool canPaste = false;
    int32_t tool = 0;
    TextMarks text;
};

// What a rule sets; a field left empty stays as the button has it.
struct CommandUpdate {
    std::optional<bool> enabled;
    std::optional<bool> checked;

    bool operator==(const CommandUpdate&) const = default;
};

using CommandRule = CommandUpdate (*)(int32_t id, const CommandContext& context);
using CommandHandler = void (*)(CQDKClientDoc& doc);

struct DocumentCommand {
    int32_t id;
    const char16_t* text;
    CommandHandler handler;  // null: the view answers it (quick entry)
    CommandRule rule;        // null: enabled
};

// Every command of the label document, in menu order.
std::span<const DocumentCommand> DocumentCommands();
// Null for an id the document does not answer.
const DocumentCommand* FindDocumentCommand(int32_t id);

// Reads the context from the surface (CanPaste asks the clipboard).
CommandContext ReadCommandContext(UIBaseCanvas& canvas);
// The command's rule applied to the context; enabled for a command without a rule, nothing for an
// unknown id.
CommandUpdate UpdateCommand(int32_t id, const CommandContext& context);

// Gives the table a handler and an update rule for every document command; both act on the table's
// active document, and without one the command is disabled. Commands the view answers get no
// handler.
void RegisterDocumentCommands(CommandTable& table);

// The buttons that carry the radio mark for a tool; empty for a tool without a button.
std::span<const int32_t> ToolButtons(int32_t tool);

}  // namespace morvak
