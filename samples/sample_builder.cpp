/*
 * Turns sample lessons from nested structures into the lines of task and table files. The short
 * block functions make program nodes, MainScheme and ProcedureScheme wrap them into programs, and
 * TaskFileLines goes down through marks, questions and variants to write them. Each scheme is laid
 * out on a grid on the way, and one that does not fit ends the whole task file with no lines.
 */
#include "samples/sample_builder.h"

#include "trainer/scheme/free_scheme_file.h"
#include "trainer/statements/dialog_texts.h"
#include "trainer/statements/program_layout.h"

namespace {

ProgramNode Block(std::uint8_t kind, const QString& text) { return ProgramNode{kind, text, {}, {}, {}}; }

ProgramNode Loop(const QString& head, NodeList body)
{
    // The head is one text with fields parted by ';', the first being the kind of loop: 1 for
    // While, 2 for Until, 3 for For.
    ProgramNode loop = Block(BkLoopHead, head);
    loop.Body = std::move(body);
    return loop;
}

std::optional<QStringList> VariantLines(const SampleVariant& variant, MessageSink& sink)
{
    std::vector<SchemeGrid> grids;
    for (const SchemeProgram& scheme : variant.Schemes) {
        std::optional<SchemeGrid> grid = LayOutProgram(scheme, sink);
        // One failed scheme drops the whole variant, and the callers pass the empty result up, so
        // no partial file is returned.
        if (!grid)
            return std::nullopt;
        grids.push_back(std::move(*grid));
    }
    // A scheme file as the free editor saves it, without test lines: the schemes and the end line.
    return QStringList{"%"} + variant.Problem + QStringList{"@"} + variant.Tests + QStringList{"@"} +
           FreeSchemeLines(grids, {});
}

std::optional<QStringList> MarkLines(const SampleMark& mark, MessageSink& sink)
{
    const QString digit = QString::number(mark.Mark);
    // The number of questions is counted from the list, while Needed is written as given and has
    // to be kept within that number by whoever fills the mark.
    QStringList lines{"$B" + digit, "#Время = " + mark.Time, "#N = " + QString::number(mark.Questions.size()),
                      "#K = " + QString::number(mark.Needed)};
    for (std::size_t q = 0; q < mark.Questions.size(); ++q) {
        // Questions are numbered from 1. Their variants follow without a heading of their own,
        // each beginning with its "%" line.
        lines << "^SB" + QString::number(q + 1);
        for (const SampleVariant& variant : mark.Questions[q].Variants) {
            const std::optional<QStringList> variantLines = VariantLines(variant, sink);
            if (!variantLines)
                return std::nullopt;
            lines << *variantLines;
        }
    }
    lines << "$E" + digit;
    return lines;
}

}  // namespace

ProgramNode Vars(const QString& intList, const QString& realList)
{
    return Block(BkVarDecl, JoinDeclaration(intList, realList));
}

ProgramNode Tables(const QString& intList, const QString& realList)
{
    return Block(BkTableDecl, JoinDeclaration(intList, realList));
}

ProgramNode Input(const QString& list) { return Block(BkInput, list); }
ProgramNode Output(const QString& list) { return Block(BkOutput, list); }
ProgramNode Set(const QString& assignment) { return Block(BkAssign, assignment); }
ProgramNode Call(const QString& call) { return Block(BkCall, call); }

ProgramNode If(const QString& condition, NodeList yes, NodeList no)
{
    ProgramNode fork = Block(BkFork, condition);
    fork.Yes = std::move(yes);
    fork.No = std::move(no);
    return fork;
}

ProgramNode While(const QString& name, const QString& condition, NodeList body)
{
    return Loop("1;" + name + ";" + condition, std::move(body));
}

ProgramNode Until(const QString& name, const QString& condition, NodeList body)
{
    return Loop("2;" + name + ";" + condition, std::move(body));
}

ProgramNode For(const QString& name, const QString& parameter, const QString& from, const QString& to,
                NodeList body, const QString& step)
{
    // For("C1", "I", "2", "8", body, "2") gives the head "3;C1;I;2;8;2"; the step is written even
    // when it is the default 1.
    return Loop(QStringList{"3", name, parameter, from, to, step}.join(';'), std::move(body));
}

SchemeProgram MainScheme(NodeList blocks)
{
    SchemeProgram scheme = EmptyProgram(false);
    scheme.Blocks = std::move(blocks);
    return scheme;
}

SchemeProgram ProcedureScheme(const QString& header, NodeList blocks)
{
    SchemeProgram scheme = EmptyProgram(true, header);
    scheme.Blocks = std::move(blocks);
    return scheme;
}

std::optional<QStringList> TaskFileLines(const SampleLesson& lesson, MessageSink& sink)
{
    QStringList lines = lesson.Preface;
    for (const SampleMark& mark : lesson.Marks) {
        const std::optional<QStringList> markLines = MarkLines(mark, sink);
        if (!markLines)
            return std::nullopt;
        // The empty line falls between blocks, after the preface or after the "$E" line of the
        // mark before.
        lines << QString() << *markLines;
    }
    return lines;
}

QStringList TableFileLines(const SampleTable& table) { return QStringList{"@"} + table.Lines + QStringList{"@"}; }
