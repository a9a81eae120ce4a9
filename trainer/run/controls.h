#pragma once
// Which buttons and menu items of the trainer's main window are enabled, shown and how they read,
// and the phases of work that switch them. What each phase does to each control is one table of
// data (controls.cpp); the window only shows the record.

#include "trainer/scheme/scheme_state.h"

#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>

struct ControlState {
    bool Enabled = true;  // controls start enabled and shown; the start-up switches them
    bool Visible = true;
    bool operator==(const ControlState&) const = default;
};

// The block buttons of the palette, top to bottom.
enum BlockButton {
    BeginBl, BegPrBl, VarDeclBl, DimArBl, InputBl, OutputBl, AssignBl, ForkBl, WhileBl, ProcBl,
    BlockButtonCount
};

struct ProcMenuItem {
    ControlState State;
    bool Checked = false;
    QString Caption;
    bool operator==(const ProcMenuItem&) const = default;
};

struct Controls {
    // Tool buttons.
    ControlState DeleteBtn, EditBtn;
    ControlState RunBtn, NextBlBtn, ToEndBtn, AbortBtn;
    ControlState ReadyBtn;
    std::array<ControlState, BlockButtonCount> BlockButtons{};
    QString RunBtnHint = "Исполнить алгоритм";

    // Main menu.
    ControlState StartOpt, DesignOpt, DebugOpt, ProcOpt, HelpOptH;
    ControlState NewProc, FileProc, SaveProc, DeleteProc;
    ControlState ProcSeparator;  // above the procedure items
    std::array<ProcMenuItem, MaxProcs + 1> Procedures{};  // 1..MaxProcs
    ControlState ReturnOpt;
    QString ReturnCaption = " Выход ";

    bool operator==(const Controls&) const = default;
};

// Every control that has a state, by name.
enum class ControlId : std::uint8_t {
    DeleteBtn, EditBtn, RunBtn, NextBlBtn, ToEndBtn, AbortBtn, ReadyBtn,
    BeginBl, BegPrBl, VarDeclBl, DimArBl, InputBl, OutputBl, AssignBl, ForkBl, WhileBl, ProcBl,
    StartOpt, DesignOpt, DebugOpt, ProcOpt, HelpOptH, NewProc, FileProc, SaveProc, DeleteProc, ReturnOpt,
};
ControlState& Control(Controls& controls, ControlId id);

// The phases of work, in the order a pupil meets them.
enum class ControlPhase {
    TaskSetUp,        // a task is set up: what its level does not use is hidden, editing is off
    SchemeOpened,     // a scheme is about to be read in: editing on, nothing to run
    EditingOff,       // the scheme is shown but not edited
    Started,          // " Начать ": the scheme can be run
    Running,          // a run, step by step
    RunningToEnd,     // a run to the end
    InsideProcedure,  // a call runs the procedure's scheme
    BetweenTests,     // the end block loaded the next test; RunBtn starts it
    RunEnded,         // the end block of the last test
    Aborted,          // the run was aborted
    ProcedureOpened,  // a procedure's scheme is open
    MainAlgorithm,    // the main algorithm's menu
    ReturnedToMain,   // " Выход " brought the main algorithm back
    DemoStart,        // the demonstration's window before " Начать демонстрацию ": only that item
    DemoBegun,        // the demonstration's menu shown
    DemoControlTest,  // the demonstration's control test chosen
    DemoRunning,      // the demonstration walks the scheme
    DemoRunDone,      // the demonstration's walk of the scheme is over
    FreeEditing,      // the free build: the pupil builds and changes the scheme, runs it, sets its tests
};

// What the phases need to know of the program.
struct PhaseContext {
    int TaskLevel = 1;  // 1 linear .. 7 procedures
    bool InProcedure = false;
    bool ToEndActive = false;
    bool DemoMode = false;  // the demonstration build: ReadyBtn is live after a run
};

// Sets the controls as the phase has them; controls the phase does not name keep their state.
void EnterPhase(Controls& controls, ControlPhase phase, const PhaseContext& context);

// Enables or disables the named controls.
void SetEnabled(Controls& controls, std::initializer_list<ControlId> ids, bool enabled);

// The procedure items 1..procCount captioned with the names, the others hidden; the item of the
// open procedure checked (none for 0).
void RebuildProcMenu(Controls& controls, const std::array<QString, 5>& names, int procCount);
void CheckProcMenuItem(Controls& controls, int number);
