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
// The rate ranges and the time increments of a credit line (LineRangeScreens.cpp).
inline constexpr const char* kOptionTiposTasa = "0502003";
inline constexpr const char* kOptionIncrementoTiempo = "0502004";
// The options of a line's availability by product and of the items attached to a line
// (LineItemMenu.cpp registers them).
inline constexpr const char* kOptionDisponibilidadProducto = "0502005";
inline constexpr const char* kOptionCargosLinea = "0502006";
inline constexpr const char* kOptionConceptosLinea = "0502007";
inline constexpr const char* kOptionGarantiasLinea = "0502008";
inline constexpr const char* kOptionFuentesLinea = "0502009";
inline constexpr const char* kOptionReferenciasLinea = "0502010";
inline constexpr const char* kOptionRequisitosLinea = "0502011";
// The ledger accounts of a line, the custody entities, the guarantee documents of loans
// and the external guarantee documents.
inline constexpr const char* kOptionCuentasLinea = "0502012";
inline constexpr const char* kOptionLocalidades = "0503003";
inline constexpr const char* kOptionDocumentos = "0503004";
inline constexpr const char* kOptionDocumentosExternos = "0503005";
}  // namespace credit

void registerCreditScreens(ScreenRegistry& registry);
// The rate ranges and time increments of a line, in "Líneas de Crédito".
void registerLineRangeScreens(ScreenRegistry& registry);
// The screens of a line's availability by product and attached items, in "Líneas de Crédito".
void registerLineItemScreens(ScreenRegistry& registry);
// The ledger accounts of a line and the custody screens (CustodyDocumentScreens.cpp).
void registerCustodyDocumentScreens(ScreenRegistry& registry);
