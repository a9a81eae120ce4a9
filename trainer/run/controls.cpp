#include "trainer/run/controls.h"

namespace {

void Enable(ControlState& state, bool enabled) { state.Enabled = enabled; }

void Show(ControlState& state, bool shown)
{
    state.Enabled = shown;
    state.Visible = shown;
}

// The palette's buttons with the lowest task level that has them; ProcBl only at level 7.
bool LevelHas(BlockButton button, int level)
{
    switch (button) {
    case ForkBl: return level >= 2;
    case DimArBl:
    case WhileBl: return level >= 3;
    case ProcBl: return level > 6;
    default: return true;
    }
}

void SetPalette(Controls& controls, const PhaseContext& phase, bool enabled)
{
    for (int b = 0; b < BlockButtonCount; ++b) {
        const auto button = BlockButton(b);
        if (button == BeginBl || button == BegPrBl)
            continue;
        if (LevelHas(button, phase.TaskLevel))
            Enable(controls.BlockButtons[b], enabled);
    }
}

}  // namespace

void DrawActiv(Controls& controls, const PhaseContext& phase)
{
    Enable(controls.BlockButtons[phase.InProcedure ? BegPrBl : BeginBl], true);
    SetPalette(controls, phase, true);
}

void DrawDeactiv(Controls& controls, const PhaseContext& phase)
{
    Enable(controls.BlockButtons[BeginBl], false);
    Enable(controls.BlockButtons[BegPrBl], false);
    SetPalette(controls, phase, false);
}

void EditOptActiv(Controls& controls, const PhaseContext& phase)
{
    if (phase.TaskLevel == 7 && !phase.InProcedure)
        Enable(controls.ProcOpt, true);
    for (ControlState* button : {&controls.RunBtn, &controls.NextBlBtn, &controls.ToEndBtn, &controls.AbortBtn})
        Enable(*button, false);
    DrawActiv(controls, phase);
}

void EditOptDeactiv(Controls& controls, const PhaseContext& phase)
{
    Enable(controls.DeleteBtn, false);
    Enable(controls.EditBtn, false);
    if (phase.TaskLevel == 7)
        Enable(controls.ProcOpt, false);
    DrawDeactiv(controls, phase);
}

void InitRunOpt(Controls& controls, const PhaseContext& phase)
{
    Enable(controls.NextBlBtn, false);
    Enable(controls.ToEndBtn, false);
    Enable(controls.AbortBtn, false);
    Enable(controls.RunBtn, true);
    Enable(controls.ReadyBtn, phase.DemoMode);
    Enable(controls.ReturnOpt, true);
}

void RunOptActiv(Controls& controls, const PhaseContext& phase)
{
    Enable(controls.RunBtn, false);
    Enable(controls.ReadyBtn, false);
    Enable(controls.NextBlBtn, !phase.ToEndActive);
    Enable(controls.ToEndBtn, !phase.ToEndActive);
    Enable(controls.AbortBtn, true);
}

void ShowControlsOfLevel(Controls& controls, int taskLevel)
{
    if (taskLevel <= 1)
        Show(controls.BlockButtons[ForkBl], false);
    if (taskLevel <= 2) {
        Show(controls.BlockButtons[DimArBl], false);
        Show(controls.BlockButtons[WhileBl], false);
    }
    if (taskLevel <= 6) {
        Show(controls.BlockButtons[ProcBl], false);
        Show(controls.ProcOpt, false);
    }
}

void RebuildProcMenu(Controls& controls, const std::array<QString, 5>& names, int procCount)
{
    Show(controls.Separator4, procCount > 0);
    for (int n = 1; n <= 4; ++n) {
        ProcMenuItem& item = controls.Procedures[n];
        Show(item.State, n <= procCount);
        if (n <= procCount)
            item.Caption = names[n];
    }
}

void CheckProcMenuItem(Controls& controls, int number)
{
    for (int n = 1; n <= 4; ++n)
        controls.Procedures[n].Checked = n == number;
}

void ShowMainMenu(Controls& controls)
{
    Show(controls.ProcOpt, true);
    controls.ReturnCaption = "Выход";
    controls.RunBtnHint = "Исполнить схему алгоритма";
}

void ShowProcedureMenu(Controls& controls, int procNumber)
{
    CheckProcMenuItem(controls, procNumber);
    Show(controls.StartOpt, false);
    Show(controls.ProcOpt, false);
    controls.ReturnCaption = "Возврат в главный алгоритм";
    Enable(controls.ReturnOpt, true);
    Show(controls.BlockButtons[BeginBl], false);
    Show(controls.BlockButtons[BegPrBl], true);
}
