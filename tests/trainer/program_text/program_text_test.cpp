// The worked examples and the procedure example in every language: kept as golden files (set
// UPDATE_GOLDEN=1 to write them anew), run where the language has a compiler or interpreter and
// held against the engine; the school language read by a reader of its grammar; renamed keywords;
// a block that does not translate.

#include "program_check.h"

#include "trainer/program_text/program_text.h"
#include "trainer/statements/edit_session.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Name serves twice: as the stem of the golden file's name and as the suffix of the test's name in
// INSTANTIATE_TEST_SUITE_P. GoogleTest accepts just letters, digits and underscores there, and two
// examples with one name would clash in both places.
struct Example {
    const char* Name;
    const char* File;
    const char* TestLine;  // nullptr: the file's own
};

const Example Examples[] = {
    {"linear", "linear_example.txt", "X(цел) = -2; Y(вещ) = 5.5; -> Z(вещ) = 3.5"},
    {"gcd", "gcd_example.txt", "M(цел) = 165; N(цел) = 66; -> NOD(цел) = 33;"},
    {"sort", "sort_example.txt", "$B(цел)[16] = B16.arr; -> X(цел) = 1"},
    {"procedures", "procedures_example.txt", nullptr},
};

const CodeLanguage Languages[] = {CodeLanguage::Python, CodeLanguage::Pascal, CodeLanguage::Cpp, CodeLanguage::School};

QString DataFile(const QString& name) { return QString(SCHEME_DATA_DIR) + "/" + name; }
QString GoldenFile(const Example& example, CodeLanguage language)
{
    return QString(TEST_DATA_DIR) + "/golden/" + example.Name + "." + CodeLanguageSuffix(language);
}

// Returns the document by value, as the session, context and sink end with this function.
// GoogleTest's ASSERT macros need a void function, so a failed open is recorded with EXPECT_TRUE
// and the caller goes on with whatever document the session then holds.
SchemeDocument Open(const QString& file)
{
    RecordingSink sink;
    TrainerContext context(sink);
    EditSession session(context);
    EXPECT_TRUE(session.open(file)) << sink.single().toStdString();
    return session.document();
}

// A folder with the sort example's table file.
struct Arrays {
    // The folder and the copy in it are deleted with this member, so an Arrays object has to
    // outlive the use of the path that Dir() gives.
    QTemporaryDir Folder;
    // The sort example's test line asks for B16.arr while the data folder holds b16.arr; where the
    // file system tells case apart, the copy is found only under the new name.
    Arrays() { QFile::copy(DataFile("b16.arr"), Folder.filePath("B16.arr")); }
    QDir Dir() const { return QDir(Folder.path()); }
};

class WorkedExamples : public ::testing::TestWithParam<Example> {};

// Translates one example into the four languages in turn. A refused translation or a golden file
// that cannot be opened ends the test at once, since ASSERT returns from the body; a differing
// text is just recorded, so the later languages are still compared.
TEST_P(WorkedExamples, EveryLanguageMatchesItsGoldenFile)
{
    const SchemeDocument document = Open(DataFile(GetParam().File));
    for (const CodeLanguage language : Languages) {
        RecordingSink sink;
        const std::optional<QString> text = ProgramText(document, language, sink);
        ASSERT_TRUE(text) << sink.single().toStdString();
        QFile golden(GoldenFile(GetParam(), language));
        // The variable's mere presence counts, even with an empty value or 0: the file is
        // rewritten and continue skips the comparison.
        if (qEnvironmentVariableIsSet("UPDATE_GOLDEN")) {
            ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
            golden.write(text->toUtf8());
            continue;
        }
        // Neither open uses QIODevice::Text, so bytes go in and out as they are, and a golden file
        // whose line ends were converted no longer matches.
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
        EXPECT_EQ(QString::fromUtf8(golden.readAll()).toStdString(), text->toStdString()) << golden.fileName().toStdString();
    }
}

// Runs the scheme on the engine first, then gives the input recorded there to the translated
// programs. The expected output is thus the engine's own lines, not numbers written in this test.
TEST_P(WorkedExamples, ProgramsGiveTheEnginesResults)
{
    SchemeDocument document = Open(DataFile(GetParam().File));
    // Replaces all test lines of the opened document with the one given; with nullptr, as for the
    // procedures example, the lines read from the file stay.
    if (GetParam().TestLine)
        document.TestLines = QStringList{QString(GetParam().TestLine)};
    const Arrays arrays;
    const std::optional<EngineRun> engine = RunOnEngine(document, arrays.Dir());
    ASSERT_TRUE(engine);
    std::vector<ProgramJob> jobs;
    for (const auto& [language, tool] : {std::pair{CodeLanguage::Python, "python3"}, std::pair{CodeLanguage::Pascal, "fpc"},
                                         std::pair{CodeLanguage::Cpp, "g++"}}) {
        // A language whose tool is not on the path is left out without a message. With none of the
        // three installed, jobs stays empty and the loop at the end has nothing to check.
        if (QStandardPaths::findExecutable(tool).isEmpty())
            continue;
        RecordingSink sink;
        jobs.push_back({language, ProgramText(document, language, sink, true).value_or(QString()), engine->Input, {}, {}});
    }
    // The results come back in the jobs themselves: the loop below reads Fault and Output from the
    // same vector.
    RunPrograms(jobs);
    for (const ProgramJob& job : jobs) {
        SCOPED_TRACE(CodeLanguageTitle(job.Language).toStdString());
        ASSERT_TRUE(job.Fault.isEmpty()) << job.Fault.toStdString();
        const std::optional<QString> difference = Difference(engine->Lines, job.Output);
        EXPECT_FALSE(difference) << difference.value_or(QString()).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, WorkedExamples, ::testing::ValuesIn(Examples),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- the school language read back by its grammar ----

// A reader of the school algorithmic language as the programs are written: алг … нач … кон around
// every algorithm, нц … кц and если … то … иначе … все properly nested, one statement a line, and
// every name an expression reads declared in its algorithm (or one of its functions). The first
// fault found, or nothing.
class SchoolReader {
public:
    // Feeds the text to Statement line by line and stops at the first fault, so the state a faulty
    // line leaves behind does not matter. The fields are not reset here, so a text needs a fresh
    // reader, as both tests below create. Empty lines are dropped before counting: the reported
    // number counts non-empty lines.
    std::optional<QString> Read(const QString& text)
    {
        const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
        for (int n = 0; n < lines.size(); ++n) {
            line_ = n + 1;
            // Cuts the comment that starts at | and the indentation, so a line with nothing but a
            // comment is skipped and indentation is not judged.
            const QString line = lines[n].section('|', 0, 0).trimmed();
            if (!line.isEmpty())
                if (std::optional<QString> fault = Statement(line))
                    return "line " + QString::number(line_) + " «" + line + "»: " + *fault;
        }
        if (!open_.isEmpty())
            return "«" + open_.back() + "» is not closed";
        return std::nullopt;
    }

private:
    static inline const QRegularExpression Name{"^[A-Za-z_А-Яа-я][A-Za-z_0-9А-Яа-я]*$"};

    // Looks at the innermost opener alone, which is what makes overlapping blocks a fault: after
    // если and then нц the last entry is нц, so все is out of place. It changes nothing; the
    // caller removes or renames the entry afterwards.
    std::optional<QString> Expect(const QString& opener)
    {
        if (open_.isEmpty() || open_.back() != opener)
            return "out of place";
        return std::nullopt;
    }

    // An expression: balanced brackets, known words, declared names.
    std::optional<QString> Expression(QString text)
    {
        // Quoted text goes first; otherwise brackets and words inside an output string would be
        // read as code.
        text.remove(QRegularExpression("\"[^\"]*\""));
        int depth = 0;
        for (const QChar c : text) {
            depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            // Tested at each character, because the final count alone would accept )( which goes
            // to -1 and comes back to 0.
            if (depth < 0)
                return "unbalanced brackets";
        }
        if (depth != 0)
            return "unbalanced brackets";
        static const QRegularExpression word("[A-Za-z_А-Яа-я][A-Za-z_0-9А-Яа-я]*");
        static const QStringList known{"и", "или", "не", "нс", "div", "mod", "sin", "cos", "tg", "ln", "exp", "abs",
                                       "iabs", "sqrt", "arcsin", "arccos", "arctg", "int", "rnd", "знач", "E"};
        for (auto match = word.globalMatch(text); match.hasNext();) {
            const QString w = match.next().captured();
            // algorithms_ holds the headers read so far, so a function passes here when its header
            // stands above the call. знач is among the known words, which lets it through as the
            // target of an assignment.
            if (!known.contains(w) && !declared_.contains(w) && !algorithms_.contains(w))
                return "the name " + w + " is not declared";
        }
        static const QRegularExpression allowed(R"(^[A-Za-z_0-9А-Яа-я\s\.\+\-\*/\(\)\[\],<>=]*$)");
        if (!allowed.match(text).hasMatch())
            return "a character the language does not have";
        return std::nullopt;
    }

    // For цел таб A[1:2,1:3], B the bounds are cut out, leaving A, B, and both names enter
    // declared_. The bounds have to go before the split, as the comma inside them would break a
    // name in two. Whether a name is a table is not kept.
    std::optional<QString> Declare(const QString& line)
    {
        static const QRegularExpression declaration(R"(^(цел|вещ)( таб)? (.+)$)");
        const QRegularExpressionMatch m = declaration.match(line);
        if (!m.hasMatch())
            return "not a declaration";
        QString names = m.captured(3);
        names.remove(QRegularExpression(R"(\[[^\]]*\])"));
        for (const QString& name : names.split(',')) {
            if (!Name.match(name.trimmed()).hasMatch())
                return "not a name: " + name;
            declared_ << name.trimmed();
        }
        return std::nullopt;
    }

    // Accepts a header only while no block is open, so an algorithm cannot begin inside another.
    // It clears declared_, which limits names to their own algorithm, but keeps algorithms_, so
    // later algorithms can use earlier ones.
    std::optional<QString> Header(const QString& line)
    {
        static const QRegularExpression header(R"(^алг (?:(цел|вещ) )?([A-Za-z_][A-Za-z_0-9]*|схема)(?:\((.*)\))?$)");
        const QRegularExpressionMatch m = header.match(line);
        if (!m.hasMatch() || !open_.isEmpty())
            return "not an algorithm's header";
        declared_.clear();
        algorithms_ << m.captured(2);
        for (const QString& param : m.captured(3).split(',', Qt::SkipEmptyParts)) {
            // The mode word is cut off and the result compared with the uncut text: аргрез цел K
            // becomes цел K and goes on to Declare, while a plain цел K comes back unchanged,
            // which shows that the mode is missing.
            const QString declaration = param.trimmed().remove(QRegularExpression("^(арг|рез|аргрез) "));
            if (declaration == param.trimmed())
                return "a parameter without арг, рез or аргрез";
            if (std::optional<QString> fault = Declare(declaration))
                return fault;
        }
        // One entry stands for the algorithm throughout: алг here, нач once the body begins,
        // removed at кон. This is how a second нач or a кон without нач is refused.
        open_ << "алг";
        return std::nullopt;
    }

    // Tries the keywords first, then := and last the call, whose pattern takes any plain Latin
    // name. A misspelt Cyrillic keyword such as конец matches none of them and ends as not a
    // statement.
    std::optional<QString> Statement(const QString& line)
    {
        if (line.startsWith("алг "))
            return Header(line);
        if (line == "нач") {
            if (std::optional<QString> fault = Expect("алг"))
                return fault;
            open_.back() = "нач";
            return std::nullopt;
        }
        if (line == "кон") {
            if (std::optional<QString> fault = Expect("нач"))
                return fault;
            open_.removeLast();
            return std::nullopt;
        }
        if (open_.isEmpty())
            return "outside an algorithm";
        if (line.startsWith("цел ") || line.startsWith("вещ "))
            return Declare(line);
        if (line.startsWith("если ")) {
            open_ << "если";
            return Expression(line.mid(5));
        }
        if (line == "то" || line == "иначе")
            return Expect("если");
        if (line == "все") {
            std::optional<QString> fault = Expect("если");
            if (!fault)
                open_.removeLast();
            return fault;
        }
        if (line == "нц" || line.startsWith("нц пока ") || line.startsWith("нц для ")) {
            open_ << "нц";
            // The end value is matched lazily so that an optional шаг is split off: нц для i от 1
            // до 5 шаг 2 gives i, 1, 5 and 2. They are joined into i+1+5+2 so that one call of
            // Expression checks them together.
            static const QRegularExpression counted(R"(^нц для ([A-Za-z_0-9]+) от (.+) до (.+?)(?: шаг (.+))?$)");
            if (line.startsWith("нц для ")) {
                const QRegularExpressionMatch m = counted.match(line);
                if (!m.hasMatch())
                    return "not a counted loop";
                return Expression(m.captured(1) + "+" + m.captured(2) + "+" + m.captured(3) +
                                  (m.captured(4).isEmpty() ? QString() : "+" + m.captured(4)));
            }
            // The condition is taken from position 7 on, its leading space included. A bare нц is
            // shorter than that, so mid gives an empty string, in which Expression finds no fault.
            // кц and кц при below work the same way with position 6.
            return Expression(line.mid(7));
        }
        if (line == "кц" || line.startsWith("кц при ")) {
            std::optional<QString> fault = Expect("нц");
            if (!fault)
                open_.removeLast();
            return fault ? fault : Expression(line.mid(6));
        }
        if (line.startsWith("ввод ") || line.startsWith("вывод "))
            return Expression(line.section(' ', 1));
        if (line.contains(" := ")) {
            // The left side is checked as an expression too, so the assigned name and the names in
            // its index have to be declared; its fault is reported before one on the right.
            const QString target = line.section(" := ", 0, 0);
            return Expression(target).has_value() ? Expression(target) : Expression(line.section(" := ", 1));
        }
        static const QRegularExpression call(R"(^([A-Za-z_][A-Za-z_0-9]*)(?:\((.*)\))?$)");
        const QRegularExpressionMatch m = call.match(line);
        if (m.hasMatch())
            return Expression(m.captured(2));
        return "not a statement";
    }

    int line_ = 0;
    // Openers not yet closed, the innermost last; an entry is one of алг, нач, если and нц.
    QStringList open_;
    QStringList declared_;
    QStringList algorithms_;
};

TEST(SchoolLanguage, EveryWorkedExampleReadsByTheGrammar)
{
    for (const Example& example : Examples) {
        RecordingSink sink;
        const std::optional<QString> text = ProgramText(Open(DataFile(example.File)), CodeLanguage::School, sink);
        ASSERT_TRUE(text);
        const std::optional<QString> fault = SchoolReader().Read(*text);
        EXPECT_FALSE(fault) << example.Name << ": " << fault.value_or(QString()).toStdString();
    }
}

TEST(SchoolLanguage, TheReaderFindsFaults)
{
    // In the first text кон arrives while open_ holds нач and нц, so Expect refuses it there,
    // before the check for unclosed blocks at the end of Read.
    const char* const broken[] = {
        "алг схема\nнач\n  цел X\n  нц пока X < 1\n    X := X + 1\nкон\n",  // the loop is not closed
        "алг схема\nнач\n  цел X\n  Y := X\nкон\n",                        // Y is not declared
        "алг схема\nнач\n  цел X\n  X := (X + 1\nкон\n",                   // a bracket is missing
        "алг схема\nнач\n  все\nкон\n",                                    // все without если
    };
    for (const char* text : broken)
        EXPECT_TRUE(SchoolReader().Read(QString::fromUtf8(text))) << text;
}

// ---- names and faults ----

SchemeProgram Linear(const QStringList& texts, const QList<int>& kinds)
{
    // texts and kinds are read side by side, so kinds needs an entry for each text. The nodes get
    // no branches or bodies: the scheme runs straight down.
    SchemeProgram program = EmptyProgram(false);
    for (qsizetype n = 0; n < texts.size(); ++n)
        program.Blocks.push_back(ProgramNode{std::uint8_t(kinds[n]), texts[n], {}, {}, {}});
    return program;
}

TEST(ProgramNames, KeywordsAndCaseTwinsAreRenamedEverywhereWithANote)
{
    // print, begin and int are reserved or built in for some of the languages, and X and x are one
    // name to Pascal, which ignores case. One declaration thus calls for different renames in each
    // language.
    SchemeDocument document;
    document.Main = Linear({"Цел print, begin, X, x, int;", "print, begin, x", "X := print + begin * x", "int := X", "X, int"},
                           {BkVarDecl, BkInput, BkAssign, BkAssign, BkOutput});
    struct Case {
        CodeLanguage Language;
        QStringList Renamed;  // each must stand in the text, with its note
        QStringList Kept;
    };
    const Case cases[] = {
        {CodeLanguage::Python, {"print_"}, {"begin = ", "x = "}},
        {CodeLanguage::Pascal, {"begin_", "x_"}, {"print"}},
        {CodeLanguage::Cpp, {"int_"}, {"begin = ", "print = "}},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        const QString text = ProgramText(document, c.Language, sink).value_or(QString());
        SCOPED_TRACE(text.toStdString());
        for (const QString& name : c.Renamed) {
            EXPECT_TRUE(text.contains("заменено на " + name)) << name.toStdString();
            const QString bare = name.left(name.size() - 1);
            EXPECT_FALSE(QRegularExpression("[^A-Za-z_\"]" + bare + "[^A-Za-z_]").match(text.section('\n', 3)).hasMatch() &&
                         !text.contains(name))
                << name.toStdString();
        }
        for (const QString& kept : c.Kept)
            EXPECT_TRUE(text.contains(kept)) << kept.toStdString();
    }
}

TEST(ProgramNames, AProcedureNamedByAKeywordIsRenamedInItsHeaderAndItsCalls)
{
    SchemeDocument document;
    document.Main = Linear({"Цел X;", "X := 1", "begin(Вход: Цел X; Выход: Цел X)"}, {BkVarDecl, BkAssign, BkCall});
    // K is input and output at once, so the Pascal text expected below has one var parameter for
    // it, and the call passes X once instead of twice.
    document.Procedures.push_back(EmptyProgram(true, "begin(Вход: Цел K; Выход: Цел K)"));
    document.Procedures.back().Blocks.push_back(ProgramNode{BkAssign, "K := K + 1", {}, {}, {}});
    RecordingSink sink;
    const QString text = ProgramText(document, CodeLanguage::Pascal, sink).value_or(QString());
    EXPECT_TRUE(text.contains("procedure begin_(var K: Int64);")) << text.toStdString();
    EXPECT_TRUE(text.contains("  begin_(X);")) << text.toStdString();
    EXPECT_TRUE(text.contains("Имя begin заменено на begin_: это слово языка.")) << text.toStdString();
}

TEST(ProgramFaults, ABlockThatDoesNotTranslateIsNamedAndNothingIsWritten)
{
    // In each case the first block is sound and the second is not, so the message has to point at
    // the right block, in all four languages.
    struct Case {
        SchemeProgram Program;
        QString Block;
        QString Message;  // the trainer's own
    };
    const Case cases[] = {
        {Linear({"Цел X;", "X := X +"}, {BkVarDecl, BkAssign}), "X := X +", "Ошибка в записи арафметического выражения."},
        {Linear({"Цел X;", "Y := 1"}, {BkVarDecl, BkAssign}), "Y := 1", "Нет описания переменной\rс именем Y."},
        {Linear({"Вещ X;", "Z"}, {BkVarDecl, BkOutput}), "Z", "Нет описания переменной или массива\rс именем Z."},
        {Linear({"Цел X;", "P(Вход: Цел X)"}, {BkVarDecl, BkCall}), "P(Вход: Цел X)", "Отсутствует процедура с именем P."},
    };
    for (const Case& c : cases) {
        SchemeDocument document;
        document.Main = c.Program;
        for (const CodeLanguage language : Languages) {
            RecordingSink sink;
            EXPECT_FALSE(ProgramText(document, language, sink));
            // An ASSERT, since front() below must not be called on an empty list; it also refuses
            // a second message about the same block.
            ASSERT_EQ(sink.messages.size(), 1u);
            const QString message = sink.messages.front().text;
            EXPECT_TRUE(message.startsWith("Блок «" + c.Block + "» схемы алгоритма")) << message.toStdString();
            EXPECT_TRUE(message.contains(c.Message)) << message.toStdString();
        }
    }
}

}  // namespace
