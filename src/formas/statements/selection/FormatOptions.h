#pragma once
// met_mediapagina: what a statement format does to the filter panel's options, as a pure
// function of the format number, the installation and the member parameters' defaults
// (cmuestfian, cmuesdispo). It answers, per option, whether it becomes enabled or
// disabled and checked or cleared (nothing where it stays as it is), the item of the
// certificate status list, and what the click reactions it runs leave; the screen applies
// the answer.
#include "services/Installation.h"

#include <array>
#include <optional>

namespace statements {

enum class FormatOption {
    Fianzas,                // "Mostrar Fianzas (Fiduciarias)"
    Beneficiarios,          // "Mostrar Beneficiarios"
    ImprimirIntereses,      // "Imprimir Intereses"
    FiadoresPorOperacion,   // "Fiadores por operación"
    ResumenDisponibilidad,  // "Resumen de disponibilidad"
    CuentasBancarias,       // "Emite cuentas bancarias"
    SolicitudCredito,       // "Solicitud Crédito"
    StatusCdp,              // "Status del CDP:"
    MostrarCupones,         // "Mostrar Cupones"
    ImprimirFirma,          // "Imprimir Firma"
    AplicarCargos,          // "Aplicar cargos a Productos"
    MostrarBeneficios,      // "Mostrar Beneficios"
    GrupoSeparado,          // "Grupo de credito separado:"
    OrderLists,             // "Orden 1:" and "Orden 2:"
    MovimientosDesde,       // "Movimientos desde"
    OtrasGarantias,         // "Mostrar Otras Garantías."
    ProyeccionesTransito,   // "Considera proyecciones en transito"
    SoloDatosBasicos,       // "Solo datos básicos" (under the availability summary)
    DisponibleCongelado,    // "Disponible congelado" (under the availability summary)
    StatusSolicitud,        // the request status list of "Solicitud Crédito"
};
inline constexpr int kFormatOptions = int(FormatOption::StatusSolicitud) + 1;

// What happens to one option; no value: it stays as it is.
struct OptionState {
    std::optional<bool> enabled;
    std::optional<bool> checked;
};

struct FormatOptions {
    std::array<OptionState, kFormatOptions> options;
    // The certificate status list: 0 no item, 3 the third ("Aplicado"); none: unchanged.
    std::optional<int> cdpItem;
    // vpbc_opcion2 (3 with the availability summary, else 0) and vpbn_imprime (1 when
    // "Imprimir Intereses" is checked, else 2); none: the screen takes them from the box
    // as it stands, since the format leaves it untouched.
    std::optional<int> vpbc_opcion2;
    std::optional<int> vpbn_imprime;

    const OptionState& operator[](FormatOption o) const { return options[size_t(o)]; }
    OptionState& operator[](FormatOption o) { return options[size_t(o)]; }
};

struct FormatDefaults {
    bool cmuestfian = false;   // show guarantors by default
    bool cmuesdispo = false;   // show the availability summary by default
};

FormatOptions met_mediapagina(int format, const Installation& in, const FormatDefaults& defaults);

}  // namespace statements
