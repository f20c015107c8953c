#pragma once
// The menus and screens of the payroll area: "Planillas" (1000000) and its
// "Mantenimientos" menu (1001000) with the budget items of an employer (plpartidas,
// also opened as plpartida1 to plpartida3 by the employer screen); its "Procesos" menu
// (1002000) with the payroll run (plcalcinte); and "Consultas y Reportes" (1003000):
// the historic payroll, a member's commitments, the payroll sent.
class ScreenRegistry;

namespace payroll {
inline constexpr const char* kMenuPlanillas = "1000000";
inline constexpr const char* kMenuMantenimientos = "1001000";
inline constexpr const char* kMenuProcesos = "1002000";
// "Consultas y Reportes": the historic payroll, a member's commitments, the payroll sent.
inline constexpr const char* kMenuConsultas = "1003000";
}  // namespace payroll

void registerPayrollScreens(ScreenRegistry& registry);
