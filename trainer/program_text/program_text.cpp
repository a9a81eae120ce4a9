/*
 * Turns a scheme into program text in a chosen language, and maps each language to its
 * command-line name, its title and its file suffix. ProgramText first has the whole scheme
 * translated into a model and picks a language writer only when that succeeded, so a failed
 * translation yields no partial text.
 */
#include "trainer/program_text/program_text.h"

#include "trainer/program_text/language_writers.h"
#include "trainer/program_text/program_model.h"

std::optional<CodeLanguage> CodeLanguageNamed(const QString& name)
{
    const QStringList names = CodeLanguageNames();
    const qsizetype at = names.indexOf(name);
    // The list position is cast straight to the enum, so CodeLanguageNames must keep the order of
    // CodeLanguage: "pascal" is at 1 and gives Pascal. The match is case-sensitive.
    return at < 0 ? std::nullopt : std::optional<CodeLanguage>(CodeLanguage(at));
}

QStringList CodeLanguageNames() { return {"python", "pascal", "cpp", "school"}; }

QString CodeLanguageTitle(CodeLanguage language)
{
    switch (language) {
    case CodeLanguage::Python: return "Python";
    case CodeLanguage::Pascal: return "Pascal";
    case CodeLanguage::Cpp: return "C++";
    case CodeLanguage::School: return "Школьный алгоритмический язык";
    }
    return {};
}

QString CodeLanguageSuffix(CodeLanguage language)
{
    switch (language) {
    case CodeLanguage::Python: return "py";
    case CodeLanguage::Pascal: return "pas";
    case CodeLanguage::Cpp: return "cpp";
    case CodeLanguage::School: return "kum";
    }
    return {};
}

std::optional<QString> ProgramText(const SchemeDocument& document, CodeLanguage language, MessageSink& sink,
                                   bool finalValues)
{
    const std::optional<CodeDocument> doc = ReadCodeDocument(document, sink);
    if (!doc)
        return std::nullopt;
    switch (language) {
    case CodeLanguage::Python: return PythonProgramText(*doc, finalValues);
    case CodeLanguage::Pascal: return PascalProgramText(*doc, finalValues);
    case CodeLanguage::Cpp: return CppProgramText(*doc, finalValues);
    case CodeLanguage::School: return SchoolProgramText(*doc);
    }
    return std::nullopt;
}
