/*
 * Finds lists and nodes inside a program by following index paths from the outermost list down.
 * The pointers returned lead into the program's own vectors, so adding or removing nodes in a list
 * on the way can invalidate them.
 */
#include "trainer/statements/scheme_program.h"

namespace {

NodeList* innerList(ProgramNode& node, NodePart part)
{
    switch (part) {
    case NodePart::Yes: return &node.Yes;
    case NodePart::No: return &node.No;
    case NodePart::Body: return &node.Body;
    }
    return nullptr;
}

}  // namespace

NodeList* ListAt(SchemeProgram& program, const ListPath& path)
{
    NodeList* list = &program.Blocks;
    for (const PathStep& step : path) {
        if (step.Index < 0 || step.Index >= int(list->size()))
            return nullptr;
        list = innerList((*list)[std::size_t(step.Index)], step.Part);
    }
    return list;
}

const NodeList* ListAt(const SchemeProgram& program, const ListPath& path)
{
    // The lookup only reads, so the cast merely lets both overloads share one walk.
    return ListAt(const_cast<SchemeProgram&>(program), path);
}

ProgramNode* NodeAt(SchemeProgram& program, const NodeSpot& spot)
{
    NodeList* list = ListAt(program, spot.List);
    // An index equal to the size is a valid gap for inserting but holds no node: in a list of 3,
    // only 0 to 2 pass.
    if (list == nullptr || spot.Index < 0 || spot.Index >= int(list->size()))
        return nullptr;
    return &(*list)[std::size_t(spot.Index)];
}

const ProgramNode* NodeAt(const SchemeProgram& program, const NodeSpot& spot)
{
    return NodeAt(const_cast<SchemeProgram&>(program), spot);
}

ListPath Inside(const NodeSpot& spot, NodePart part)
{
    ListPath path = spot.List;
    path.push_back({spot.Index, part});
    return path;
}

SchemeProgram EmptyProgram(bool procedure, const QString& header)
{
    return SchemeProgram{procedure, procedure ? header : QString(), {}};
}
