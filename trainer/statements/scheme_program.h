#pragma once
// A scheme as a structured program: a list of blocks between its begin and its end, where a block
// is an ordinary block (input, output, assignment, declarations, call), a branch with its "да" and
// "нет" paths, or a loop with its body. The grid of a scheme is laid out from it by the insertion
// rules (program_layout.h) and read back into it (program_reading.h).

#include "trainer/scheme/block_grid.h"

#include <QString>
#include <cstdint>
#include <vector>

struct ProgramNode;
using NodeList = std::vector<ProgramNode>;

struct ProgramNode {
    std::uint8_t Kind = BkAssign;  // BkInput..BkCall, BkFork or BkLoopHead
    QString Text;                  // a loop's text stands in its head and in its end
    NodeList Yes;                  // a branch's "да" path
    NodeList No;                   // a branch's "нет" path
    NodeList Body;                 // a loop's body

    bool operator==(const ProgramNode&) const = default;
};

struct SchemeProgram {
    bool Procedure = false;  // begins with the procedure-begin block, whose text is Header
    QString Header;
    NodeList Blocks;  // between begin and end

    bool operator==(const SchemeProgram&) const = default;
};

// Which list of a node a path goes into.
enum class NodePart : std::uint8_t { Yes, No, Body };

// The way from the scheme's own list down to a list inside it: at each step the node at Index of
// the list reached so far, and which of its lists to go into. An empty way is the scheme's list.
struct PathStep {
    int Index = 0;
    NodePart Part = NodePart::Body;
    bool operator==(const PathStep&) const = default;
};
using ListPath = std::vector<PathStep>;

// A place in a list: the node at Index, or, as a place to insert, the gap before it (Index equal
// to the list's size is its end).
struct NodeSpot {
    ListPath List;
    int Index = 0;
    bool operator==(const NodeSpot&) const = default;
};

// The list a path leads to; nullptr when the path does not fit the program.
NodeList* ListAt(SchemeProgram& program, const ListPath& path);
const NodeList* ListAt(const SchemeProgram& program, const ListPath& path);

// The node at a spot; nullptr when there is none.
ProgramNode* NodeAt(SchemeProgram& program, const NodeSpot& spot);
const ProgramNode* NodeAt(const SchemeProgram& program, const NodeSpot& spot);

// The path into one list of the node at `spot`.
ListPath Inside(const NodeSpot& spot, NodePart part);

// A scheme of begin and end only: the main algorithm's, or a procedure's with its header.
SchemeProgram EmptyProgram(bool procedure, const QString& header = QString());

// Calls `visit` for every node of the list (a NodeList, const or not), each before the nodes inside
// it, in the order of the lists.
template <typename List, typename Visit>
void ForEachNode(List& list, const Visit& visit)
{
    for (auto& node : list) {
        visit(node);
        ForEachNode(node.Yes, visit);
        ForEachNode(node.No, visit);
        ForEachNode(node.Body, visit);
    }
}
