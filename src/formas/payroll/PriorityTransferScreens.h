#pragma once
// The payroll's priority screens ("Mantenimientos": plpriorida 1001002 per employer,
// plprioraso 1001003 per member) and the capture of a member's bank transfer
// ("Procesos" 1002000: cbfptransf 1002002, which from the menu first asks for the member;
// other screens open it with the member's id).
class ScreenRegistry;

namespace payroll {
inline constexpr const char* kMenuProcesosPlanilla = "1002000";
inline constexpr const char* kOptionPrioridadesInstitucion = "1001002";
inline constexpr const char* kOptionPrioridadesAsociado = "1001003";
inline constexpr const char* kOptionTransferencias = "1002002";

void registerPriorityTransferScreens(ScreenRegistry& registry);
}  // namespace payroll
