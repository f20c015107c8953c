#pragma once
// The menus and screens of the members area: "Asociados" (0300000) and its
// "Configuración" menu (0301000) with the member catalogues, payroll types and member
// conditions (0301001 to 0301012), employers and labour conditions (0301013, 0301014), the
// member parameters (0301015), the members' bank accounts (0301016) and vehicles (0301017);
// the "Consultas" menu (0302000) with the member inquiry (0302001); the "Procesos" menu
// (0303000) with the resignation (0303001), the resignation letters (0303002) and the
// liquidation (0303003).
class ScreenRegistry;

namespace members {
inline constexpr const char* kMenuAsociados = "0300000";
inline constexpr const char* kMenuConfiguracion = "0301000";
inline constexpr const char* kMenuConsultas = "0302000";
inline constexpr const char* kOptionMemberInquiry = "0302001";
inline constexpr const char* kOptionQuickCalculator = "0302002";
inline constexpr const char* kMenuProcesos = "0303000";
inline constexpr const char* kOptionResignation = "0303001";
inline constexpr const char* kOptionResignationLetters = "0303002";
inline constexpr const char* kOptionLiquidation = "0303003";
inline constexpr const char* kMenuReportes = "0309000";
inline constexpr const char* kOptionMemberListing = "0309001";
inline constexpr const char* kOptionMeetingLetters = "0309002";
inline constexpr const char* kOptionFamilyReport = "0309003";
}  // namespace members

void registerMembersScreens(ScreenRegistry& registry);
