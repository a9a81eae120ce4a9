/*
 * Turns the phase a session has entered into the enabled and visible state of its buttons and menu
 * items. EnterPhase finds the phase's row in a constant table and applies its entries in order;
 * each entry names one control or a group, and the context (task level, procedure, demonstration,
 * run to the end) decides what the change comes to. The caller's Controls is the only state
 * written, and a row touches just the controls it lists, so the result also depends on the phases
 * entered before. SetEnabled and the procedure menu functions write to the same Controls directly,
 * without the table.
 */
#include "trainer/run/controls.h"

#include <algorithm>
#include <vector>

namespace {

// What a phase does to a control.
enum class Change : std::uint8_t {
    On,                   // enabled
    Off,                  // disabled
    Shown,                // enabled and shown
    Hidden,               // disabled and hidden
    Visible,              // shown, enabled or not as it was
    Invisible,            // hidden, enabled or not as it was
    OnWithProcedures,     // enabled at the procedures' task level, else kept
    OffWithProcedures,    // disabled at the procedures' task level, else kept
    OnInMainWithProcedures,  // enabled at the procedures' task level outside a procedure, else kept
    OnUnlessToEnd,        // enabled, but disabled while a run goes to the end
    OnInDemonstration,    // enabled in the demonstration build, disabled in the others
};

// A phase changes one control, or one of these groups.
enum class Group : std::uint8_t {
    One,
    Palette,     // the block buttons of the task's level but the two begin blocks
    BeginBlock,  // the begin block of the scheme that is open: the main one's or a procedure's
    OfLevel,     // the block buttons and the procedures menu a lower level does not use (hidden)
};

// Id is read only when Applies is One; for a group, the controls are worked out from the context
// when the entry is applied.
struct Entry {
    Group Applies = Group::One;
    ControlId Id = ControlId::DeleteBtn;
    Change To = Change::On;
};

Entry Set(ControlId id, Change change) { return {Group::One, id, change}; }
// DeleteBtn only fills the Id field here: a group entry does not change that button.
Entry SetGroup(Group group, Change change) { return {group, ControlId::DeleteBtn, change}; }

// A row that stops after Changes leaves both texts null, and EnterPhase then keeps the texts
// already set. The texts are given by position, so a row with only a hint would need nullptr
// before it.
struct PhaseRow {
    ControlPhase Phase;
    std::vector<Entry> Changes;
    const char* ReturnCaption = nullptr;  // " Выход " reads so, when given
    const char* RunBtnHint = nullptr;
};

constexpr int ProceduresLevel = 7;

using C = ControlId;
using K = Change;

// One row for each phase.
const std::vector<PhaseRow>& PhaseTable()
{
    // Entries run from left to right, and a later one may work on a control an earlier one has
    // changed: DemoBegun first makes ReturnOpt visible, which keeps its enabled flag, then enables
    // it. Palette leaves out the begin blocks, so rows that stop editing, such as Running, switch
    // BeginBl and BegPrBl off with entries of their own. A control missing from a row keeps its
    // state: RunEnded disables ReadyBtn, while BetweenTests leaves it as it was.
    static const std::vector<PhaseRow> table = {
        {ControlPhase::TaskSetUp,
         {Set(C::DeleteBtn, K::Off), Set(C::EditBtn, K::Off), SetGroup(Group::OfLevel, K::Hidden),
          Set(C::NewProc, K::Off), Set(C::FileProc, K::Off), Set(C::SaveProc, K::Off), Set(C::DeleteProc, K::Off),
          Set(C::BegPrBl, K::Hidden), Set(C::HelpOptH, K::On)}},
        {ControlPhase::SchemeOpened,
         {Set(C::ProcOpt, K::OnInMainWithProcedures), Set(C::RunBtn, K::Off), Set(C::NextBlBtn, K::Off),
          Set(C::ToEndBtn, K::Off), Set(C::AbortBtn, K::Off), SetGroup(Group::BeginBlock, K::On),
          SetGroup(Group::Palette, K::On), Set(C::DesignOpt, K::On), Set(C::DebugOpt, K::Off),
          Set(C::ReadyBtn, K::Off)}},
        {ControlPhase::EditingOff,
         {Set(C::DeleteBtn, K::Off), Set(C::EditBtn, K::Off), Set(C::ProcOpt, K::OffWithProcedures),
          Set(C::BeginBl, K::Off), Set(C::BegPrBl, K::Off), SetGroup(Group::Palette, K::Off),
          Set(C::DesignOpt, K::Off)}},
        {ControlPhase::Started,
         {Set(C::RunBtn, K::On), Set(C::ProcOpt, K::OnWithProcedures), Set(C::StartOpt, K::Off),
          Set(C::ReturnOpt, K::On)}},
        {ControlPhase::Running,
         {Set(C::RunBtn, K::Off), Set(C::ReadyBtn, K::Off), Set(C::NextBlBtn, K::On), Set(C::ToEndBtn, K::On),
          Set(C::AbortBtn, K::On), Set(C::BeginBl, K::Off), Set(C::BegPrBl, K::Off), SetGroup(Group::Palette, K::Off),
          Set(C::ProcOpt, K::Off), Set(C::StartOpt, K::Off)}},
        {ControlPhase::RunningToEnd,
         {Set(C::RunBtn, K::Off), Set(C::ReadyBtn, K::Off), Set(C::NextBlBtn, K::Off), Set(C::ToEndBtn, K::Off),
          Set(C::AbortBtn, K::On)}},
        {ControlPhase::InsideProcedure,
         {Set(C::RunBtn, K::Off), Set(C::ReadyBtn, K::Off), Set(C::NextBlBtn, K::OnUnlessToEnd),
          Set(C::ToEndBtn, K::OnUnlessToEnd), Set(C::AbortBtn, K::On), Set(C::DeleteBtn, K::Off),
          Set(C::EditBtn, K::Off), Set(C::ProcOpt, K::OffWithProcedures), Set(C::BeginBl, K::Off),
          Set(C::BegPrBl, K::Off), SetGroup(Group::Palette, K::Off), Set(C::DesignOpt, K::Off),
          Set(C::ReturnOpt, K::Off)}},
        {ControlPhase::BetweenTests,
         {Set(C::NextBlBtn, K::Off), Set(C::ToEndBtn, K::Off), Set(C::AbortBtn, K::Off), Set(C::RunBtn, K::On),
          Set(C::ReturnOpt, K::On)}},
        {ControlPhase::RunEnded,
         {Set(C::NextBlBtn, K::Off), Set(C::ToEndBtn, K::Off), Set(C::AbortBtn, K::Off), Set(C::RunBtn, K::On),
          Set(C::ReadyBtn, K::Off), Set(C::ReturnOpt, K::On)}},
        {ControlPhase::Aborted,
         {Set(C::NextBlBtn, K::Off), Set(C::ToEndBtn, K::Off), Set(C::AbortBtn, K::Off), Set(C::RunBtn, K::On),
          Set(C::ReadyBtn, K::OnInDemonstration), Set(C::ReturnOpt, K::On), Set(C::ProcOpt, K::OnWithProcedures)}},
        {ControlPhase::ProcedureOpened,
         {Set(C::StartOpt, K::Hidden), Set(C::ProcOpt, K::Hidden), Set(C::ReturnOpt, K::On),
          Set(C::BeginBl, K::Hidden), Set(C::BegPrBl, K::Shown)},
         "Возврат в главный алгоритм"},
        {ControlPhase::MainAlgorithm, {Set(C::ProcOpt, K::Shown)}, "Выход", "Исполнить схему алгоритма"},
        {ControlPhase::ReturnedToMain, {Set(C::RunBtn, K::On)}},
        {ControlPhase::DemoStart,
         {Set(C::ReadyBtn, K::Off), Set(C::StartOpt, K::Invisible), Set(C::DesignOpt, K::Invisible),
          Set(C::DebugOpt, K::Invisible), Set(C::ProcOpt, K::Invisible), Set(C::HelpOptH, K::Invisible),
          Set(C::ReturnOpt, K::Invisible)}},
        {ControlPhase::DemoBegun,
         {Set(C::StartOpt, K::Visible), Set(C::DesignOpt, K::Visible), Set(C::DebugOpt, K::Visible),
          Set(C::ProcOpt, K::Visible), Set(C::HelpOptH, K::Visible), Set(C::ReturnOpt, K::Visible),
          Set(C::ReturnOpt, K::On), Set(C::StartOpt, K::Off)}},
        {ControlPhase::DemoControlTest,
         {Set(C::BeginBl, K::Off), Set(C::BegPrBl, K::Off), SetGroup(Group::Palette, K::Off), Set(C::AbortBtn, K::Off),
          Set(C::ReadyBtn, K::Off)}},
        {ControlPhase::DemoRunning,
         {Set(C::BeginBl, K::Off), Set(C::BegPrBl, K::Off), SetGroup(Group::Palette, K::Off), Set(C::RunBtn, K::Off),
          Set(C::ReadyBtn, K::Off), Set(C::NextBlBtn, K::On), Set(C::ToEndBtn, K::On), Set(C::AbortBtn, K::On),
          Set(C::ReturnOpt, K::On)}},
        {ControlPhase::FreeEditing,
         {Set(C::DeleteBtn, K::Off), Set(C::EditBtn, K::Off), Set(C::RunBtn, K::On), Set(C::NextBlBtn, K::Off),
          Set(C::ToEndBtn, K::Off), Set(C::AbortBtn, K::Off), Set(C::ReadyBtn, K::On), Set(C::BeginBl, K::Off),
          Set(C::BegPrBl, K::Hidden), SetGroup(Group::Palette, K::On), Set(C::StartOpt, K::Hidden),
          Set(C::DesignOpt, K::On), Set(C::DebugOpt, K::On), Set(C::ProcOpt, K::Shown), Set(C::NewProc, K::On),
          Set(C::FileProc, K::Hidden), Set(C::SaveProc, K::Hidden), Set(C::DeleteProc, K::On),
          Set(C::ReturnOpt, K::On)},
         " Выход ", "Исполнить алгоритм"},
        {ControlPhase::DemoRunDone,
         {Set(C::RunBtn, K::Off), Set(C::NextBlBtn, K::Off), Set(C::ToEndBtn, K::Off), Set(C::AbortBtn, K::Off),
          Set(C::DesignOpt, K::Off)}},
    };
    return table;
}

// The block buttons with the lowest task level that has them; ProcBl only at the procedures' level.
bool LevelHas(BlockButton button, int level)
{
    // Levels build on each other: level 2 adds ForkBl, level 3 adds DimArBl and WhileBl, and
    // ProcBl comes at level 7. At level 3, then, ProcBl is the only one of these four still
    // missing.
    switch (button) {
    case ForkBl: return level >= 2;
    case DimArBl:
    case WhileBl: return level >= 3;
    case ProcBl: return level >= ProceduresLevel;
    // Both begin blocks end up here, so the OfLevel group never touches them; TaskSetUp hides
    // BegPrBl by a separate entry.
    default: return true;
    }
}

// Works on one control. Changes that set a single flag leave the other alone, so a control can be
// enabled while it is still hidden; Shown and Hidden replace both flags together.
void Apply(ControlState& state, Change change, const PhaseContext& context)
{
    const bool procedures = context.TaskLevel == ProceduresLevel;
    switch (change) {
    case Change::On: state.Enabled = true; break;
    case Change::Off: state.Enabled = false; break;
    case Change::Shown: state = {true, true}; break;
    case Change::Hidden: state = {false, false}; break;
    case Change::Visible: state.Visible = true; break;
    case Change::Invisible: state.Visible = false; break;
    // The OR can only switch the control on: at level 7 the result is true, at level 3 a disabled
    // control stays disabled and an enabled one stays enabled.
    case Change::OnWithProcedures: state.Enabled = state.Enabled || procedures; break;
    // The mirror case: the AND can only switch the control off, at level 7, and keeps the flag at
    // other levels.
    case Change::OffWithProcedures: state.Enabled = state.Enabled && !procedures; break;
    // Inside a procedure the bracket is false even at level 7, so the flag stays as it was and is
    // not cleared.
    case Change::OnInMainWithProcedures: state.Enabled = state.Enabled || (procedures && !context.InProcedure); break;
    // Unlike the procedure changes above, this one and the next overwrite the flag whatever it was
    // before.
    case Change::OnUnlessToEnd: state.Enabled = !context.ToEndActive; break;
    case Change::OnInDemonstration: state.Enabled = context.DemoMode; break;
    }
}

void Apply(Controls& controls, const Entry& entry, const PhaseContext& context)
{
    switch (entry.Applies) {
    case Group::One:
        Apply(Control(controls, entry.Id), entry.To, context);
        return;
    case Group::BeginBlock:
        // Only the begin block of the open scheme changes; the other one keeps its state.
        Apply(controls.BlockButtons[context.InProcedure ? BegPrBl : BeginBl], entry.To, context);
        return;
    case Group::Palette:
        // Starting at VarDeclBl is what leaves out the begin blocks, so the loop relies on their
        // being numbered below it.
        for (int b = VarDeclBl; b < BlockButtonCount; ++b)
            if (LevelHas(BlockButton(b), context.TaskLevel))
                Apply(controls.BlockButtons[b], entry.To, context);
        return;
    case Group::OfLevel:
        // Takes the buttons the Palette group passes over: at level 2 these are DimArBl, WhileBl
        // and ProcBl.
        for (int b = 0; b < BlockButtonCount; ++b)
            if (!LevelHas(BlockButton(b), context.TaskLevel))
                Apply(controls.BlockButtons[b], entry.To, context);
        // The procedures menu is not among the block buttons, so the loop cannot reach it and it
        // needs this test of its own.
        if (context.TaskLevel < ProceduresLevel)
            Apply(controls.ProcOpt, entry.To, context);
        return;
    }
}

}  // namespace

// Returns a reference into the caller's Controls, so writing through it changes the control
// itself. ReturnOpt leaves the switch by break and is served by the last return, which gives every
// path a result; a new ControlId without a case would also get ReturnOpt.
ControlState& Control(Controls& controls, ControlId id)
{
    switch (id) {
    case ControlId::DeleteBtn: return controls.DeleteBtn;
    case ControlId::EditBtn: return controls.EditBtn;
    case ControlId::RunBtn: return controls.RunBtn;
    case ControlId::NextBlBtn: return controls.NextBlBtn;
    case ControlId::ToEndBtn: return controls.ToEndBtn;
    case ControlId::AbortBtn: return controls.AbortBtn;
    case ControlId::ReadyBtn: return controls.ReadyBtn;
    case ControlId::BeginBl: return controls.BlockButtons[BeginBl];
    case ControlId::BegPrBl: return controls.BlockButtons[BegPrBl];
    case ControlId::VarDeclBl: return controls.BlockButtons[VarDeclBl];
    case ControlId::DimArBl: return controls.BlockButtons[DimArBl];
    case ControlId::InputBl: return controls.BlockButtons[InputBl];
    case ControlId::OutputBl: return controls.BlockButtons[OutputBl];
    case ControlId::AssignBl: return controls.BlockButtons[AssignBl];
    case ControlId::ForkBl: return controls.BlockButtons[ForkBl];
    case ControlId::WhileBl: return controls.BlockButtons[WhileBl];
    case ControlId::ProcBl: return controls.BlockButtons[ProcBl];
    case ControlId::StartOpt: return controls.StartOpt;
    case ControlId::DesignOpt: return controls.DesignOpt;
    case ControlId::DebugOpt: return controls.DebugOpt;
    case ControlId::ProcOpt: return controls.ProcOpt;
    case ControlId::HelpOptH: return controls.HelpOptH;
    case ControlId::NewProc: return controls.NewProc;
    case ControlId::FileProc: return controls.FileProc;
    case ControlId::SaveProc: return controls.SaveProc;
    case ControlId::DeleteProc: return controls.DeleteProc;
    case ControlId::ReturnOpt: break;
    }
    return controls.ReturnOpt;
}

void EnterPhase(Controls& controls, ControlPhase phase, const PhaseContext& context)
{
    const std::vector<PhaseRow>& table = PhaseTable();
    const auto found = std::find_if(table.begin(), table.end(), [phase](const PhaseRow& row) { return row.Phase == phase; });
    // A phase without a row changes nothing, neither controls nor texts.
    if (found == table.end())
        return;
    const PhaseRow& row = *found;
    for (const Entry& entry : row.Changes)
        Apply(controls, entry, context);
    // The caption outlasts the phase: the one set by ProcedureOpened stays until a row with a
    // caption, such as MainAlgorithm, is entered.
    if (row.ReturnCaption)
        controls.ReturnCaption = row.ReturnCaption;
    if (row.RunBtnHint)
        controls.RunBtnHint = row.RunBtnHint;
}

// Sets the enabled flag alone, so a hidden control stays hidden. The next phase that lists the
// control may overwrite the flag.
void SetEnabled(Controls& controls, std::initializer_list<ControlId> ids, bool enabled)
{
    for (const ControlId id : ids)
        Control(controls, id).Enabled = enabled;
}

// Names are read from index 1, so names[0] is not used. With procCount 2, items 1 and 2 are shown
// and enabled and the later ones hidden; with 0 the separator goes too. Check marks are not
// touched here, CheckProcMenuItem sets them.
void RebuildProcMenu(Controls& controls, const std::array<QString, 5>& names, int procCount)
{
    controls.ProcSeparator = {procCount > 0, procCount > 0};
    for (int n = 1; n <= MaxProcs; ++n) {
        ProcMenuItem& item = controls.Procedures[n];
        item.State = {n <= procCount, n <= procCount};
        // A hidden item keeps its old caption, and names past procCount are not read.
        if (n <= procCount)
            item.Caption = names[n];
    }
}

// Marks one item and clears the others in the same pass. A number outside 1..MaxProcs, such as 0,
// matches no item and so clears every mark.
void CheckProcMenuItem(Controls& controls, int number)
{
    for (int n = 1; n <= MaxProcs; ++n)
        controls.Procedures[n].Checked = n == number;
}
