#pragma once
// Which buttons and menu items of the trainer's main window are enabled, shown and how they read.
// The phases of work are routines over this record; the window only shows it.

#include <QString>
#include <array>

struct ControlState {
    bool Enabled = true;  // controls start enabled and shown; the start-up switches them
    bool Visible = true;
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
    ControlState Separator4;
    std::array<ProcMenuItem, 5> Procedures{};  // 1..4
    ControlState ReturnOpt;
    QString ReturnCaption = " Выход ";

    bool operator==(const Controls&) const = default;
};

// What the phase routines need to know of the program.
struct PhaseContext {
    int TaskLevel = 1;  // 1 linear .. 7 procedures
    bool InProcedure = false;
    bool ToEndActive = false;
    bool DemoMode = false;  // the demonstration build: ReadyBtn is live after a run
};

void DrawActiv(Controls& controls, const PhaseContext& phase);
void DrawDeactiv(Controls& controls, const PhaseContext& phase);
void EditOptActiv(Controls& controls, const PhaseContext& phase);
void EditOptDeactiv(Controls& controls, const PhaseContext& phase);
void InitRunOpt(Controls& controls, const PhaseContext& phase);
void RunOptActiv(Controls& controls, const PhaseContext& phase);

// Block buttons and the procedures menu as the task level allows them, at start-up.
void ShowControlsOfLevel(Controls& controls, int taskLevel);

// The procedure items 1..procCount captioned with the names, the others hidden.
void RebuildProcMenu(Controls& controls, const std::array<QString, 5>& names, int procCount);
void CheckProcMenuItem(Controls& controls, int number);

// The menu while the main algorithm is open, and while a procedure's scheme is.
void ShowMainMenu(Controls& controls);
void ShowProcedureMenu(Controls& controls, int procNumber);
