#pragma once
// The menus and screens of the credit area: the menu "Crédito" with its "Mantenimientos"
// (option 0501001 is the credit parameters', 0501002 and 0501003 the credit charges and
// the collection actions; the catalogues follow).
class ScreenRegistry;

namespace credit {
inline constexpr const char* kMenuCredito = "0500000";
inline constexpr const char* kMenuMantenimientos = "0501000";
inline constexpr const char* kMenuLineas = "0502000";
inline constexpr const char* kMenuCustodia = "0503000";
inline constexpr const char* kMenuReportes = "0509000";
// The options of the credit lines, global availability, custody locations, financial
// operations and the report of loan requests by status.
inline constexpr const char* kOptionLineas = "0502001";
inline constexpr const char* kOptionDisponibilidad = "0502002";
inline constexpr const char* kOptionUbicaciones = "0503001";
inline constexpr const char* kOptionOperaciones = "0503002";
inline constexpr const char* kOptionSolicitudes = "0509001";
// The ledger accounts of a line, the custody entities, the guarantee documents of loans
// and the external guarantee documents.
inline constexpr const char* kOptionCuentasLinea = "0502012";
inline constexpr const char* kOptionLocalidades = "0503003";
inline constexpr const char* kOptionDocumentos = "0503004";
inline constexpr const char* kOptionDocumentosExternos = "0503005";
}  // namespace credit

void registerCreditScreens(ScreenRegistry& registry);
// The screens of those four options (CustodyDocumentScreens.cpp).
void registerCustodyDocumentScreens(ScreenRegistry& registry);
