/*
 * Prints a scheme as program text in a chosen language. The language is looked up first, then the
 * file is judged fit and opened in an edit session, and the session's document is translated; each
 * stage that fails ends the work with its own message and status. One recording sink collects the
 * messages of both opening and translating.
 */
#include "trainer/tools/program_code.h"

#include "trainer/program_text/program_text.h"
#include "trainer/statements/edit_session.h"
#include "trainer/tools/tool_faults.h"
#include "trainer/tools/tool_sink.h"
#include "trainer/base/tool_text.h"

namespace {

// A message box's text on one line, as the tools write it.
QString Flattened(const RecordingSink& sink)
{
    // Several messages are joined with " / ", so the fault stays on one line of the error stream.
    QStringList texts;
    for (const RecordedMessage& message : sink.messages)
        texts << OneLine(message.text);
    return texts.join(" / ");
}

}  // namespace

int PrintProgramCode(const QString& schemeFile, const QString& languageName, QTextStream& out, QTextStream& err)
{
    const std::optional<CodeLanguage> language = CodeLanguageNamed(languageName);
    if (!language) {
        err << "flowrun: " << ToolText::tr("--code takes one of %1, not \"%2\"").arg(CodeLanguageNames().join(", "), languageName)
            << '\n';
        return 2;
    }
    if (const QString unfit = FileUnfit(schemeFile); !unfit.isEmpty()) {
        err << "flowrun: " << schemeFile << ": " << unfit << '\n';
        return 2;
    }
    RecordingSink sink;
    TrainerContext context(sink);
    EditSession session(context);
    if (!session.open(schemeFile)) {
        err << "flowrun: " << schemeFile << ": " << ToolText::tr("could not be read: %1").arg(Flattened(sink)) << '\n';
        return 2;
    }
    // Messages from a successful opening are dropped, so a failed translation reports only its
    // own.
    sink.clear();
    const std::optional<QString> text = ProgramText(session.document(), *language, sink);
    if (!text) {
        err << "flowrun: " << schemeFile << ": " << Flattened(sink) << '\n';
        return 1;
    }
    out << *text;
    return 0;
}
